#pragma once
// The command line of the game program.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "protocol/rules.h"

namespace kivane {

// What the command line of kivane asks for: the launcher's positional parameters (name, host
// address, "true" to join) and the port.
struct GameCommandLine {
  std::vector<std::string> parameters;
  quint16 port = kDefaultPort;
  bool help = false;
  bool version = false;
  friend bool operator==(const GameCommandLine&, const GameCommandLine&) = default;
};

using ParsedGameCommandLine = ParsedCommandLine<GameCommandLine>;

// Reads the arguments that follow the program name. Options may stand anywhere among the
// positional parameters; "--" ends the options, so that a name may start with a dash.
ParsedGameCommandLine parseGameOptions(const QStringList& arguments);

// The text that --help prints.
QString gameUsage();

}  // namespace kivane
