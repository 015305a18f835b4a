/*
 * Reads the headless host's command line by hand, using two tables. One table holds options that
 * take a value, each paired with a function that checks the value and stores it. The other maps
 * flag names onto bool members of HostCommandLine. parseHostOptions walks the arguments and splits
 * "--name=value", then looks the name up in both tables. The first failure ends parsing, with
 * result.error set and every later argument left unread. hostUsage fills the help text with the
 * same limits and defaults the setters use.
 */
#include "app/host_options.h"

#include <QHostAddress>
#include <QLatin1StringView>
#include <limits>

namespace kivane {

namespace {

QString quoted(const QString& text) {
  return u'\'' + text + u'\'';
}

// Stores an option's value, or returns why it cannot be taken.
using Setter = QString (*)(HostCommandLine&, const QString&);

struct ValueOption {
  QLatin1StringView name;
  Setter set;
};

// Each setter checks its value and writes the field only when the value is good. A rejected value
// therefore leaves the earlier one in place, although parsing stops anyway.
const ValueOption kValueOptions[] = {
    {QLatin1StringView("--port"),
     [](HostCommandLine& options, const QString& value) -> QString {
       const auto port = decimalArgument(value, std::numeric_limits<quint16>::max());
       // Zero passes decimalArgument, so it is refused here, which leaves 1 to 65535.
       if (!port || *port == 0)
         return QStringLiteral("--port takes a number from 1 to 65535, not ") + quoted(value);
       options.port = static_cast<quint16>(*port);
       return {};
     }},
    {QLatin1StringView("--seed"),
     [](HostCommandLine& options, const QString& value) -> QString {
       // Every value from 0 up to the full 64-bit maximum is accepted, 0 included, as a replayable
       // seed.
       const auto seed = decimalArgument(value, std::numeric_limits<std::uint64_t>::max());
       if (!seed)
         return QStringLiteral("--seed takes a number from 0 to 18446744073709551615, not ") +
                quoted(value);
       options.seed = *seed;
       return {};
     }},
    {QLatin1StringView("--bot-speed"),
     [](HostCommandLine& options, const QString& value) -> QString {
       const auto ms = decimalArgument(value, kMaxBotSpeedMs);
       if (!ms)
         return QStringLiteral("--bot-speed takes milliseconds from 0 to %1, not ")
                    .arg(kMaxBotSpeedMs) +
                quoted(value);
       // The limit of kMaxBotSpeedMs keeps the value within int, so the cast cannot overflow.
       options.botSpeedMs = static_cast<int>(*ms);
       return {};
     }},
    {QLatin1StringView("--bot-level"),
     [](HostCommandLine& options, const QString& value) -> QString {
       // parseLevel takes a std::string, so the QString is converted first. Its answer decides
       // which names are accepted.
       const auto level = parseLevel(value.toStdString());
       if (!level)
         return QStringLiteral("--bot-level takes classic or strong, not ") + quoted(value);
       options.botLevel = *level;
       return {};
     }},
    {QLatin1StringView("--think-ms"),
     [](HostCommandLine& options, const QString& value) -> QString {
       const auto ms = decimalArgument(value, kMaxThinkMs);
       if (!ms)
         return QStringLiteral("--think-ms takes milliseconds from 0 to %1, not ")
                    .arg(kMaxThinkMs) +
                quoted(value);
       options.thinkMs = static_cast<int>(*ms);
       return {};
     }},
    {QLatin1StringView("--players"),
     [](HostCommandLine& options, const QString& value) -> QString {
       const auto players = decimalArgument(value, 4);
       // decimalArgument caps the value at 4, and this check refuses 0 and 1, which leaves 2, 3 or
       // 4.
       if (!players || *players < 2)
         return QStringLiteral("--players takes 2, 3 or 4, not ") + quoted(value);
       options.players = static_cast<int>(*players);
       return {};
     }},
    {QLatin1StringView("--playto"),
     [](HostCommandLine& options, const QString& value) -> QString {
       const auto playto = decimalArgument(value, 10);
       // Capped at 10 by decimalArgument, with 0 refused here, so 1 to 10.
       if (!playto || *playto < 1)
         return QStringLiteral("--playto takes a number from 1 to 10, not ") + quoted(value);
       options.playto = static_cast<int>(*playto);
       return {};
     }},
    {QLatin1StringView("--board"),
     [](HostCommandLine& options, const QString& value) -> QString {
       if (value != u"fixed" && value != u"random")
         return QStringLiteral("--board takes fixed or random, not ") + quoted(value);
       // Only the two exact, case-sensitive words pass the check above. "random" is stored as 1
       // and "fixed" as 0, the values HostCommandLine documents for boardtype.
       options.boardtype = value == u"random" ? 1 : 0;
       return {};
     }},
    {QLatin1StringView("--games"),
     [](HostCommandLine& options, const QString& value) -> QString {
       // The limit of 1,000,000,000 fits a 32-bit long, so the cast below keeps the number. Zero
       // is refused, because 0 in games means "never stop".
       const auto games = decimalArgument(value, 1'000'000'000);
       if (!games || *games < 1)
         return QStringLiteral("--games takes a number from 1, not ") + quoted(value);
       options.games = static_cast<long>(*games);
       return {};
     }},
    {QLatin1StringView("--listen"),
     [](HostCommandLine& options, const QString& value) -> QString {
       // A QHostAddress built from text is null when the text is not a numeric IPv4 or IPv6
       // address, so host names such as "localhost" are refused.
       if (QHostAddress(value).isNull())
         return QStringLiteral("--listen takes an IP address, not ") + quoted(value);
       options.address = value;
       return {};
     }},
};

struct FlagOption {
  QLatin1StringView name;
  bool HostCommandLine::*flag;
};

// -h and -v set the same members as --help and --version. Giving a flag twice only sets it true
// again.
const FlagOption kFlagOptions[] = {
    {QLatin1StringView("--log"), &HostCommandLine::log},
    {QLatin1StringView("--autostart"), &HostCommandLine::autostart},
    {QLatin1StringView("--help"), &HostCommandLine::help},
    {QLatin1StringView("-h"), &HostCommandLine::help},
    {QLatin1StringView("--version"), &HostCommandLine::version},
    {QLatin1StringView("-v"), &HostCommandLine::version},
};

}  // namespace

ParsedHostCommandLine parseHostOptions(const QStringList& arguments) {
  ParsedHostCommandLine result;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    // Only arguments starting with "--" are split at '='. "--port=7772" gives the name "--port"
    // and the value "7772", while "-h=1" stays whole and so matches no option.
    const qsizetype equals = argument.startsWith(u"--") ? argument.indexOf(u'=') : -1;
    const QString name = equals > 0 ? argument.left(equals) : argument;

    bool known = false;
    for (const FlagOption& option : kFlagOptions) {
      if (name != option.name) continue;
      // A flag written with '=' is an error, not a flag with its value ignored.
      if (equals > 0) {
        result.error = name + QStringLiteral(" takes no value");
        return result;
      }
      // The member pointer from the table picks which bool to set.
      result.options.*option.flag = true;
      known = true;
    }
    // No name appears in both tables or twice in one, so at most one entry of either loop matches
    // an argument.
    for (const ValueOption& option : kValueOptions) {
      if (name != option.name) continue;
      QString value;
      if (equals > 0) {
        value = argument.mid(equals + 1);
      } else if (i + 1 < arguments.size()) {
        value = arguments[++i];
      } else {
        result.error = name + QStringLiteral(" needs a value");
        return result;
      }
      // Each occurrence calls the setter again, so a repeated option keeps its last value. An
      // empty error keeps the result good.
      result.error = option.set(result.options, value);
      if (!result.ok()) return result;
      known = true;
    }
    // Positional arguments are never accepted. "7772" is an "unexpected argument", while "-x" or
    // "--portt" is an "unknown option".
    if (!known) {
      result.error = (argument.startsWith(u'-') ? QStringLiteral("unknown option ")
                                                : QStringLiteral("unexpected argument ")) +
                     quoted(argument) + QStringLiteral(" (see --help)");
      return result;
    }
  }
  // The parser does not tie --players, --playto, --board or --games to --autostart; they are
  // stored whether or not --autostart is given.
  return result;
}

QString hostUsage() {
  static constexpr char kUsage[] =
      "Usage: kivane-host [--port N] [--listen ADDRESS] [--seed N] [--bot-speed MS] [--log]\n"
      "                   [--bot-level classic|strong] [--think-ms MS]\n"
      "                   [--autostart [--players 2|3|4] [--playto N] [--board fixed|random]\n"
      "                    [--games N]]\n"
      "Runs a Kivane game host without a window.\n"
      "\n"
      "  --port N        TCP port to listen on (1-65535, default %1)\n"
      "  --listen ADDRESS  listen on this address only (default: every local address)\n"
      "  --seed N        seed of the random source, to replay a game (default: from the clock)\n"
      "  --bot-speed MS  the computer player's delay in milliseconds (0-%2, default %3)\n"
      "  --bot-level LEVEL  how the computer plays: classic, by its fixed rules (default), or\n"
      "                  strong, looking ahead over the cards it cannot see\n"
      "  --think-ms MS   the strong level's thinking time per move (0-%2, default %4), never\n"
      "                  more than the bot speed plus %5\n"
      "  --log           print one line per event: connections, logins, chat, kicks, moves,\n"
      "                  and the board after every Zodezazi or draw\n"
      "  --autostart     start a game at once, and a new one after each game ends; seats\n"
      "                  without a client are played by the computer\n"
      "  --players N     players of an autostarted game: 2, 3 or 4 for partners (default 2)\n"
      "  --playto N      points that win an autostarted game, 1-10 (default 3)\n"
      "  --board TYPE    fixed or random layout (default random)\n"
      "  --games N       with --autostart: exit after N finished games\n"
      "  --help          print this help and exit\n"
      "  --version       print the version and exit\n";
  // The usage text has one %2 for both maxima, so the build stops if the two limits ever differ.
  static_assert(kMaxThinkMs == kMaxBotSpeedMs, "the usage names one maximum for both");
  // QString::arg replaces every copy of the lowest-numbered placeholder. The %2 that appears twice
  // is therefore filled by the one kMaxBotSpeedMs call, and the five calls fill %1 to %5 in order.
  return QString::fromLatin1(kUsage)
      .arg(kDefaultPort)
      .arg(kMaxBotSpeedMs)
      .arg(kDefaultBotDelayMs)
      .arg(kDefaultThinkMs)
      .arg(kThinkPastDelayMs);
}

}  // namespace kivane
