#pragma once
// The command line of kivane-soak: a soak of the in-process host, or a storm against a host
// program.

#include <QString>
#include <QStringList>
#include <optional>

#include "app/command_line.h"
#include "app/soak/soak_run.h"
#include "app/soak/storm.h"

namespace kivane::soak {

struct SoakCommandLine {
  bool help = false;
  bool storm = false;   // --attack was given
  bool seeded = false;  // --seed was given; otherwise the soak takes one from the clock
  SoakOptions soak;
  StormOptions attack;
};

using ParsedSoakCommandLine = ParsedCommandLine<SoakCommandLine>;

ParsedSoakCommandLine parseSoakOptions(const QStringList& arguments);

QString soakUsage();

}  // namespace kivane::soak
