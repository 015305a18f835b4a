// The game program as a desktop starts and ends it.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <string>
#include <string_view>

#include "protocol/version.h"

namespace kivane {
namespace {

// One bound for every start, wait and exit below. A program that hangs fails its test after 30
// seconds instead of blocking it.
constexpr int kProcessMs = 30000;

// Each run gets its own runtime folder, so it is the only copy there.
QProcessEnvironment isolated(const QTemporaryDir& runtime) {
  // The offscreen platform lets the window open without a display. The private XDG_RUNTIME_DIR
  // places the single-instance socket file inside the temporary folder, where the tests look for
  // it.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
  return env;
}

TEST(GameProgram, TerminationSignalsCloseTheWindowAndEndCleanly) {
  // Each signal gets a fresh process. Both must end in a normal exit with status 0, so the program
  // has to turn the signal into an orderly close rather than being ended by it.
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    QTemporaryDir runtime;
    QProcess game;
    game.setProcessEnvironment(isolated(runtime));
    // One launch parameter: the window opens but neither hosts nor joins.
    game.start(QStringLiteral(KIVANE_BINARY), {QStringLiteral("Ann")});
    ASSERT_TRUE(game.waitForStarted(kProcessMs));
    // The socket file appears once the instance is claimed. Waiting for it means the signal
    // reaches a program that is already up, not one still starting.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return QFile::exists(runtime.filePath("pelzor")); }, kProcessMs));
    // ::kill sends the chosen signal by process id. QProcess::terminate would only cover SIGTERM.
    ASSERT_EQ(::kill(static_cast<pid_t>(game.processId()), signal), 0);
    ASSERT_TRUE(game.waitForFinished(kProcessMs));
    EXPECT_EQ(game.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(game.exitCode(), 0) << game.readAllStandardError().toStdString();
  }
}

TEST(GameProgram, ASecondStartEndsAtOnceAndLeavesTheFirstRunning) {
  QTemporaryDir runtime;
  QProcess first;
  first.setProcessEnvironment(isolated(runtime));
  first.start(QStringLiteral(KIVANE_BINARY), {QStringLiteral("Ann")});
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return QFile::exists(runtime.filePath("pelzor")); }, kProcessMs));

  QProcess second;
  second.setProcessEnvironment(isolated(runtime));
  // Same runtime folder as the first, so this start finds the first's socket, asks it to come
  // forward and exits with 0 while the first keeps running.
  second.start(QStringLiteral(KIVANE_BINARY), {QStringLiteral("Bob")});
  ASSERT_TRUE(second.waitForFinished(kProcessMs));
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_EQ(first.state(), QProcess::Running);

  // terminate sends SIGTERM, which the first test shows the program handles cleanly.
  first.terminate();
  EXPECT_TRUE(first.waitForFinished(kProcessMs));
}

// A bad port, or an unknown option that is not to be taken for a player's name: one line, status
// 2, and no window (so no instance either).
TEST(GameProgram, ABadCommandLineIsRefusedWithOneLine) {
  // The message is the program name, a colon and the text, ending in exactly one newline. An
  // unknown option is quoted without its dashes ('name'), unlike the --port message.
  const struct {
    QStringList arguments;
    const char* error;
  } cases[] = {
      {{"--port", "0"}, "kivane: --port takes a number from 1 to 65535, not '0'\n"},
      {{"--name", "Ann"}, "kivane: unknown option 'name' (see --help)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    QProcess game;
    QTemporaryDir runtime;
    game.setProcessEnvironment(isolated(runtime));
    game.start(QStringLiteral(KIVANE_BINARY), c.arguments);
    ASSERT_TRUE(game.waitForFinished(kProcessMs));
    EXPECT_EQ(game.exitCode(), 2);
    EXPECT_EQ(game.readAllStandardError().toStdString(), c.error);
    // No socket file means no instance was claimed, so a refused command line stops before the
    // single-instance step.
    EXPECT_FALSE(QFile::exists(runtime.filePath("pelzor")));
  }
}

// A terminal without a display: the window system is never asked for.
TEST(GameProgram, HelpAndVersionAnswerWithoutADisplay) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Removing these three variables leaves no display or platform choice. Exit code 0 with an empty
  // standard error therefore shows that --help and --version are answered before any window system
  // is needed.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
  const struct {
    const char* binary;
    const char* program;
  } programs[] = {{KIVANE_BINARY, "kivane"},
                  {KIVANE_HOST_BINARY, "kivane-host"},
                  {KIVANE_SIM_BINARY, "kivane-sim"}};
  for (const auto& p : programs) {
    for (const char* option : {"--version", "--help"}) {
      SCOPED_TRACE(std::string(p.program) + " " + option);
      QProcess program;
      program.setProcessEnvironment(env);
      program.start(QString::fromUtf8(p.binary), {QString::fromLatin1(option)});
      ASSERT_TRUE(program.waitForFinished(kProcessMs));
      EXPECT_EQ(program.exitCode(), 0);
      EXPECT_EQ(program.readAllStandardError().toStdString(), "");
      const std::string out = program.readAllStandardOutput().toStdString();
      // --version must print exactly the program name, a space, kVersion and a newline. For --help
      // only the opening "Usage: <program> " is checked.
      if (option == std::string_view("--version"))
        EXPECT_EQ(out, std::string(p.program) + " " + std::string(kVersion) + "\n");
      else
        EXPECT_TRUE(out.starts_with("Usage: " + std::string(p.program) + " ")) << out;
    }
  }
}

}  // namespace
}  // namespace kivane
