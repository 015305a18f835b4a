/*
 * Tests parseGameOptions table by table: accepted argument lists must give ok() and exactly the
 * expected GameCommandLine, refused ones exactly the expected one-line error and no parameters.
 * SCOPED_TRACE names each failing case by its arguments joined with spaces. The last test checks
 * that gameUsage mentions each option and the launch parameters, and that versionLine prints the
 * given name, kVersion and a newline.
 */
#include "app/game_options.h"

#include <gtest/gtest.h>

#include "protocol/version.h"

namespace kivane {
namespace {

std::string joined(const QStringList& arguments) {
  return arguments.join(u' ').toStdString();
}

TEST(GameOptions, ReadsTheLaunchersParametersAndTheOptionsAnywhereAmongThem) {
  // Builds the expected result; port, help and version default to what the empty argument list
  // gives.
  const auto options = [](std::vector<std::string> parameters, quint16 port = kDefaultPort,
                          bool help = false, bool version = false) {
    return GameCommandLine{std::move(parameters), port, help, version};
  };
  // Options may come before, between or after the launcher's parameters; for a repeated --port the
  // last one wins, and single- and double-dash spellings, with a space or '=', are read.
  const struct {
    QStringList arguments;
    GameCommandLine expected;
  } cases[] = {
      {{}, options({})},
      {{"Ann"}, options({"Ann"})},
      {{"Ann", "127.0.0.1", "host"}, options({"Ann", "127.0.0.1", "host"})},
      {{"Bob", "192.0.2.7:7800", "true"}, options({"Bob", "192.0.2.7:7800", "true"})},
      {{"--port", "7800", "Ann", "127.0.0.1", "host"}, options({"Ann", "127.0.0.1", "host"}, 7800)},
      {{"Ann", "--port=1", "127.0.0.1", "host"}, options({"Ann", "127.0.0.1", "host"}, 1)},
      {{"Bob", "192.0.2.7", "true", "--port", "65535"},
       options({"Bob", "192.0.2.7", "true"}, 65535)},
      {{"--port", "1", "--port", "2"}, options({}, 2)},
      // What the launcher passes on is the player's, even when it looks like an option.
      {{"--", "--help", "192.0.2.7", "true"}, options({"--help", "192.0.2.7", "true"})},
      {{"Zoë", "-", "true"}, options({"Zoë", "-", "true"})},
      {{"--help"}, options({}, kDefaultPort, true)},
      {{"-h", "Ann"}, options({"Ann"}, kDefaultPort, true)},
      {{"--version"}, options({}, kDefaultPort, false, true)},
      {{"-v"}, options({}, kDefaultPort, false, true)},
      {{"-help"}, options({}, kDefaultPort, true)},
      {{"-port", "80"}, options({}, 80)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(joined(c.arguments));
    const ParsedGameCommandLine parsed = parseGameOptions(c.arguments);
    EXPECT_TRUE(parsed.ok()) << parsed.error.toStdString();
    // ok() alone is not enough: the parameters must keep their order and the options their values.
    EXPECT_EQ(parsed.options, c.expected);
  }
}

TEST(GameOptions, RefusesWhatIsNoOptionOfItsOwnWithOneLine) {
  // Bounds of --port: 1 and 65535 pass in the test above, 0 and 65536 fail here; the value must be
  // the number alone, so '+80' and ' 80' fail too.
  const struct {
    QStringList arguments;
    const char* error;
  } cases[] = {
      {{"--name", "Ann"}, "unknown option 'name' (see --help)"},
      {{"Ann", "127.0.0.1", "true", "-x"}, "unknown option 'x' (see --help)"},
      // One option named "hv", not -h and -v.
      {{"-hv"}, "unknown option 'hv' (see --help)"},
      {{"--version=2"}, "Unexpected value after '--version'."},
      {{"--port"}, "Missing value after '--port'."},
      {{"--port", "0"}, "--port takes a number from 1 to 65535, not '0'"},
      {{"--port", "65536"}, "--port takes a number from 1 to 65535, not '65536'"},
      {{"--port=+80"}, "--port takes a number from 1 to 65535, not '+80'"},
      {{"--port", " 80"}, "--port takes a number from 1 to 65535, not ' 80'"},
      {{"--port", "80", "--port", "x"}, "--port takes a number from 1 to 65535, not 'x'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(joined(c.arguments));
    const ParsedGameCommandLine parsed = parseGameOptions(c.arguments);
    EXPECT_EQ(parsed.error.toStdString(), c.error);
    // A refused command line keeps no parameters, so nothing half-read reaches the game.
    EXPECT_TRUE(parsed.options.parameters.empty());
  }
}

TEST(GameOptions, UsageAndVersionNameWhatTheProgramTakes) {
  const QString usage = gameUsage();
  for (const char* word : {"Usage: kivane", "NAME ADDRESS[:PORT] true", "--port N", "default 7772",
                           "--help", "--version"})
    EXPECT_TRUE(usage.contains(QString::fromUtf8(word))) << word;
  // The version line is the name given, a space, kVersion and a newline.
  EXPECT_EQ(versionLine("kivane-host").toStdString(),
            "kivane-host " + std::string(kVersion) + "\n");
}

}  // namespace
}  // namespace kivane
