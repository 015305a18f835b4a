// The game program as a desktop starts and ends it.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

namespace kivane {
namespace {

constexpr int kProcessMs = 30000;

// Each run gets its own runtime folder, so it is the only copy there.
QProcessEnvironment isolated(const QTemporaryDir& runtime) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
  return env;
}

TEST(GameProgram, TerminationSignalsCloseTheWindowAndEndCleanly) {
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    QTemporaryDir runtime;
    QProcess game;
    game.setProcessEnvironment(isolated(runtime));
    // One launch parameter: the window opens but neither hosts nor joins.
    game.start(QStringLiteral(KIVANE_BINARY), {QStringLiteral("Ann")});
    ASSERT_TRUE(game.waitForStarted(kProcessMs));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return QFile::exists(runtime.filePath("pelzor")); }, kProcessMs));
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
  second.start(QStringLiteral(KIVANE_BINARY), {QStringLiteral("Bob")});
  ASSERT_TRUE(second.waitForFinished(kProcessMs));
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_EQ(first.state(), QProcess::Running);

  first.terminate();
  EXPECT_TRUE(first.waitForFinished(kProcessMs));
}

TEST(GameProgram, ABadPortIsRefusedWithOneLine) {
  QProcess game;
  QTemporaryDir runtime;
  game.setProcessEnvironment(isolated(runtime));
  game.start(QStringLiteral(KIVANE_BINARY), {QStringLiteral("--port"), QStringLiteral("0")});
  ASSERT_TRUE(game.waitForFinished(kProcessMs));
  EXPECT_EQ(game.exitCode(), 2);
  EXPECT_TRUE(game.readAllStandardError().startsWith("kivane: --port"));
}

}  // namespace
}  // namespace kivane
