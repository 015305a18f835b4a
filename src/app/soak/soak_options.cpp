/*
 * Turns kivane-soak's arguments into one SoakCommandLine plus an error text, and gives the usage
 * text. Each argument is read in turn, either as "--name=value" or as a name whose value is the
 * next argument. The loop stops at the first error it records, so the error always names the first
 * bad argument. Soak and storm options may be mixed; --seed fills both, and once the loop ends,
 * --attack is checked to have exactly one of --host-binary and --address.
 */
#include "app/soak/soak_options.h"

#include <limits>

#include "host/host.h"

namespace kivane::soak {

namespace {

QString quoted(const QString& text) {
  return u'\'' + text + u'\'';
}

}  // namespace

ParsedSoakCommandLine parseSoakOptions(const QStringList& arguments) {
  ParsedSoakCommandLine result;
  SoakCommandLine& o = result.options;
  QString& error = result.error;
  for (qsizetype i = 0; i < arguments.size() && error.isEmpty(); ++i) {
    QString name = arguments[i];
    QString value;
    bool hasValue = false;
    // Only a "--" option with "=" after its first character is split: "--minutes=2" gives name
    // "--minutes" and value "2", while "-h=x" stays whole and is reported as an unknown option.
    if (const qsizetype equals = name.indexOf(u'='); name.startsWith(u"--") && equals > 0) {
      value = name.mid(equals + 1);
      name = name.left(equals);
      hasValue = true;
    }
    // The value of an option that takes one: after "=" or the next argument.
    const auto take = [&]() -> bool {
      if (hasValue) return true;
      if (i + 1 >= arguments.size()) {
        error = name + QStringLiteral(" needs a value");
        return false;
      }
      value = arguments[++i];
      return true;
    };
    // A value that decimalArgument rejects or that is below min records an error naming the range,
    // e.g. "--seconds 0" gives "--seconds takes a number from 1 to 3600, not '0'".
    const auto number = [&](std::uint64_t min, std::uint64_t max) -> std::optional<std::uint64_t> {
      if (!take()) return std::nullopt;
      const auto n = decimalArgument(value, max);
      if (n && *n >= min) return n;
      error = QStringLiteral("%1 takes a number from %2 to %3, not ").arg(name).arg(min).arg(max) +
              quoted(value);
      return std::nullopt;
    };

    if (name == u"--help" || name == u"-h") {
      o.help = true;
    } else if (name == u"--log") {
      o.soak.log = true;
    } else if (name == u"--minutes") {
      // Breaking here only ends the loop early; take() has already set the error, which would end
      // it anyway.
      if (!take()) break;
      bool ok = false;
      const double minutes = value.toDouble(&ok);
      // Written as !(minutes > 0) so that a value reading as NaN is refused too, since every
      // comparison with NaN is false.
      if (!ok || !(minutes > 0) || minutes > 24 * 60)
        error =
            QStringLiteral("--minutes takes a number above 0, up to 1440, not ") + quoted(value);
      o.soak.minutes = minutes;
    } else if (name == u"--seed") {
      if (const auto n = number(0, std::numeric_limits<std::uint64_t>::max())) {
        // One seed drives both the soak and the storm; seeded lets the caller tell a given seed of
        // 0 from no seed at all.
        o.soak.seed = o.attack.seed = *n;
        o.seeded = true;
      }
    } else if (name == u"--clients") {
      if (const auto n = number(1, kMaxClients)) o.soak.clients = static_cast<int>(*n);
    } else if (name == u"--bot-speed") {
      if (const auto n = number(0, 60000)) o.soak.botSpeedMs = static_cast<int>(*n);
    } else if (name == u"--attack") {
      if (!take()) break;
      o.storm = true;
      // "all" stands for every attack; any other value must be made only of a, b and c, so "ab"
      // passes, and repeats such as "aa" pass the check as well.
      o.attack.attacks = value == u"all" ? std::string("abc") : value.toStdString();
      if (o.attack.attacks.empty() ||
          o.attack.attacks.find_first_not_of("abc") != std::string::npos)
        error =
            QStringLiteral("--attack takes letters of a, b and c, or all, not ") + quoted(value);
    } else if (name == u"--host-binary") {
      if (take()) o.attack.hostBinary = value;
    } else if (name == u"--address") {
      if (take()) o.attack.address = value;
    } else if (name == u"--seconds") {
      if (const auto n = number(1, 3600)) o.attack.seconds = static_cast<int>(*n);
    } else if (name == u"--wait") {
      if (const auto n = number(0, 3600)) o.attack.idleSeconds = static_cast<int>(*n);
    } else {
      // A word without a leading dash is a stray argument rather than an option; the quote shows
      // the argument whole, "=value" included.
      error = (name.startsWith(u'-') ? QStringLiteral("unknown option ")
                                     : QStringLiteral("unexpected argument ")) +
              quoted(arguments[i]) + QStringLiteral(" (see --help)");
    }
  }
  // The two isEmpty() results are equal exactly when both targets or neither were given, and
  // either case is refused.
  if (error.isEmpty() && o.storm && o.attack.hostBinary.isEmpty() == o.attack.address.isEmpty())
    error = QStringLiteral("--attack takes either --host-binary PATH or --address ADDRESS:PORT");
  return result;
}

QString soakUsage() {
  return QStringLiteral(
      "Usage: kivane-soak [--minutes N] [--seed N] [--clients K] [--bot-speed MS] [--log]\n"
      "       kivane-soak --attack a|b|c|all (--host-binary PATH | --address ADDRESS:PORT)\n"
      "                   [--seconds N] [--wait N] [--seed N]\n"
      "\n"
      "Soak: runs a host in this process with games started one after another, and K scripted\n"
      "clients on 127.0.0.1 that join, chat, play, watch, pause, leave and come back at random\n"
      "for N minutes. It fails, with a line saying why and the command to replay it, when the\n"
      "game stops moving, a returning player is not given its seat, board and hand, a client's\n"
      "mirror of the game differs from the host's, or memory or descriptors keep growing.\n"
      "\n"
      "  --minutes N     how long (default 1; 0.1 is six seconds)\n"
      "  --seed N        the random source of the host and the clients (default: the clock)\n"
      "  --clients K     scripted clients, 1-9 (default 6)\n"
      "  --bot-speed MS  the computer player's delay (default 50)\n"
      "  --log           print the host's event lines\n"
      "\n"
      "Storm: attacks a kivane-host started from PATH (one per attack, on a free port of\n"
      "127.0.0.1) or a host listening at ADDRESS:PORT, and prints the host's peak memory and how\n"
      "long an honest player waits for the host's answer.\n"
      "  a  seven connections that never log in nor read, and a player chatting 60 KB lines 90\n"
      "     times a second\n"
      "  b  eight connections sending junk lines about 12 times a second each\n"
      "  c  nine connections that connect and send nothing; then a player tries to get a seat\n"
      "  --seconds N     how long attacks a and b last (default 20)\n"
      "  --wait N        attack c: seconds before the player tries (default 31)\n");
}

}  // namespace kivane::soak
