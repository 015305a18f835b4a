/*
 * Checks parseHostOptions against two tables of command lines. An accepted line must give ok() and
 * a HostCommandLine equal to the defaults with only the fields named in its case changed. A
 * refused line must fail with a one-line error that contains a given fragment. Expected options
 * start as a copy of a default-constructed HostCommandLine, so a field a case does not mention
 * must keep its default. SCOPED_TRACE labels every failure with the joined arguments.
 */
#include "app/host_options.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace kivane {
namespace {

// Joins the arguments with single spaces for the failure trace. Arguments that hold spaces, such
// as " 80", are not quoted, so the trace cannot show where they begin.
std::string joined(const QStringList& arguments) {
  return arguments.join(u' ').toStdString();
}

TEST(HostOptions, ReadsGoodCommandLines) {
  // The empty command line must parse to exactly these values. Later cases show that a repeated
  // option keeps its last value ("--port 1 --port 2" gives 2) and that both "--port 80" and
  // "--port=1" are read.
  HostCommandLine defaults;
  // Copies the defaults and applies one change, so each case states only what its arguments alter.
  // The parameter is auto so that every case's lambda, each of a different type, is accepted.
  const auto with = [&](auto change) {
    HostCommandLine options = defaults;
    change(options);
    return options;
  };
  const struct {
    QStringList arguments;
    HostCommandLine expected;
  } cases[] = {
      {{}, defaults},
      {{"--port", "17772", "--log"}, with([](auto& o) {
         o.port = 17772;
         o.log = true;
       })},
      {{"--port=1"}, with([](auto& o) { o.port = 1; })},
      {{"--port", "65535"}, with([](auto& o) { o.port = 65535; })},
      {{"--port", "1", "--port", "2"}, with([](auto& o) { o.port = 2; })},
      {{"--seed", "0"}, with([](auto& o) { o.seed = 0; })},
      {{"--seed=18446744073709551615"},
       with([](auto& o) { o.seed = std::numeric_limits<std::uint64_t>::max(); })},
      {{"--bot-speed", "0"}, with([](auto& o) { o.botSpeedMs = 0; })},
      {{"--bot-speed", "60000", "--seed", "7"}, with([](auto& o) {
         o.botSpeedMs = 60000;
         o.seed = 7;
       })},
      {{"--bot-level", "strong", "--think-ms", "20"}, with([](auto& o) {
         // The "--bot-level=classic" case below changes only thinkMs, so classic must be the
         // default level. Strong is the level that has to be set.
         o.botLevel = BotLevel::Strong;
         o.thinkMs = 20;
       })},
      {{"--bot-level=classic", "--think-ms=0"}, with([](auto& o) { o.thinkMs = 0; })},
      {{"--help"}, with([](auto& o) { o.help = true; })},
      {{"-h", "--log"}, with([](auto& o) { o.help = o.log = true; })},
      {{"--version"}, with([](auto& o) { o.version = true; })},
      {{"-v", "--port", "80"}, with([](auto& o) {
         // -v and -h stand for --version and --help, and other options still parse beside them.
         o.version = true;
         o.port = 80;
       })},
      {{"--autostart", "--players", "4", "--playto", "10", "--board", "fixed", "--games", "3"},
       with([](auto& o) {
         // The "--board=random --players=2 --playto=1" case changes only playto, so random must be
         // the default board and 2 the default player count.
         o.autostart = true;
         o.players = 4;
         o.playto = 10;
         o.boardtype = 0;
         o.games = 3;
       })},
      {{"--board=random", "--players=2", "--playto=1"}, with([](auto& o) { o.playto = 1; })},
      {{"--listen", "127.0.0.1"}, with([](auto& o) { o.address = "127.0.0.1"; })},
      {{"--listen", "::1"}, with([](auto& o) { o.address = "::1"; })},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(joined(c.arguments));
    const ParsedHostCommandLine parsed = parseHostOptions(c.arguments);
    EXPECT_TRUE(parsed.ok()) << parsed.error.toStdString();
    // The whole struct is compared with its operator==, so a field the parser sets by mistake
    // fails the case.
    EXPECT_TRUE(parsed.options == c.expected);
  }
}

// Each fragment names the option or quotes the bad value. The two tables together fix these
// ranges: port 1 to 65535 in plain digits (no sign or space), seed 0 to 2^64-1, bot-speed and
// think-ms 0 to 60000, players 2 to 4, playto 1 to 10, games at least 1. Flags take no value.
TEST(HostOptions, RefusesBadCommandLinesWithOneLineNamingTheFault) {
  const struct {
    QStringList arguments;
    const char* mentions;
  } cases[] = {
      {{"--port", "0"}, "--port"},
      {{"--port", "65536"}, "--port"},
      {{"--port", "-1"}, "--port"},
      {{"--port", "+80"}, "--port"},
      {{"--port", " 80"}, "--port"},
      {{"--port", "80x"}, "'80x'"},
      {{"--port="}, "--port"},
      {{"--port"}, "--port needs a value"},
      {{"--log", "--seed"}, "--seed needs a value"},
      {{"--seed", "18446744073709551616"}, "--seed"},
      {{"--seed", "-1"}, "--seed"},
      {{"--bot-speed", "60001"}, "--bot-speed"},
      {{"--bot-speed", "fast"}, "'fast'"},
      {{"--bot-level", "Strong"}, "--bot-level takes classic or strong"},
      {{"--bot-level", ""}, "--bot-level"},
      {{"--think-ms", "60001"}, "--think-ms"},
      {{"--think-ms", "-5"}, "--think-ms"},
      {{"--log=yes"}, "--log takes no value"},
      {{"--version=1"}, "--version takes no value"},
      {{"--verbose"}, "unknown option '--verbose'"},
      {{"-p", "80"}, "unknown option '-p'"},
      {{"7772"}, "unexpected argument '7772'"},
      {{"--players", "1"}, "--players"},
      {{"--players", "5"}, "--players"},
      {{"--playto", "0"}, "--playto"},
      {{"--playto", "11"}, "--playto"},
      {{"--board", "Fixed"}, "--board"},
      {{"--games", "0"}, "--games"},
      {{"--listen", "localhost"}, "--listen"},
      {{"--listen", "127.0.0.256"}, "--listen"},
      {{"--port", "80", "extra"}, "unexpected argument 'extra'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(joined(c.arguments));
    const ParsedHostCommandLine parsed = parseHostOptions(c.arguments);
    // ASSERT_FALSE returns from the whole test, so a line that wrongly parses also skips the cases
    // after it.
    ASSERT_FALSE(parsed.ok());
    EXPECT_TRUE(parsed.error.contains(QString::fromLatin1(c.mentions)))
        << parsed.error.toStdString();
    // A newline anywhere in the message fails the case, so every refusal stays on one line.
    EXPECT_FALSE(parsed.error.contains(u'\n'));
  }
}

}  // namespace
}  // namespace kivane
