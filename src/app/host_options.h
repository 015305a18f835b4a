#pragma once
// The command line of the headless host program.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <cstdint>
#include <optional>

#include "app/command_line.h"
#include "host/bot_move.h"
#include "host/seat_view.h"
#include "protocol/rules.h"

namespace kivane {

inline constexpr int kMaxBotSpeedMs = 60000;
inline constexpr int kMaxThinkMs = 60000;

// What the command line of kivane-host asks for.
struct HostCommandLine {
  quint16 port = kDefaultPort;
  std::optional<std::uint64_t> seed;  // none: seeded from the clock
  int botSpeedMs = kDefaultBotDelayMs;
  BotLevel botLevel = BotLevel::Classic;  // of every computer seat
  int thinkMs = kDefaultThinkMs;
  bool log = false;
  bool help = false;
  bool version = false;
  // --autostart: a game starts at once and again after each one ends, for the seats' bots.
  bool autostart = false;
  int players = 2;
  int playto = 3;
  int boardtype = 1;  // 0 fixed, 1 random
  long games = 0;     // stop after this many finished games; 0: never
  // Listening address; empty: every local address.
  QString address;
  friend bool operator==(const HostCommandLine&, const HostCommandLine&) = default;
};

using ParsedHostCommandLine = ParsedCommandLine<HostCommandLine>;

// Reads the arguments that follow the program name. An option's value is the next argument or
// follows "=" (--port=7772); an option given twice takes its last value.
ParsedHostCommandLine parseHostOptions(const QStringList& arguments);

// The text that --help prints.
QString hostUsage();

}  // namespace kivane
