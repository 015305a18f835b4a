// Runs the built kivane-host program as a user would, and talks to it over 127.0.0.1.

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <csignal>
#include <string>

#include "host/net/loopback_client.h"
#include "protocol/catalogue.h"

namespace kivane::testing {
namespace {

// Upper bound in milliseconds for every wait on the host process or its output.
constexpr int kProcessMs = 90000;

struct Finished {
  int exitCode = -1;
  QByteArray out;
  QByteArray err;
};

// Runs the built program to its end and returns its exit code and both output streams; a hang past
// kProcessMs or a crash fails the calling test without stopping it.
Finished runHost(const QStringList& arguments) {
  QProcess process;
  process.start(QStringLiteral(KIVANE_HOST_BINARY), arguments);
  EXPECT_TRUE(process.waitForFinished(kProcessMs)) << arguments.join(u' ').toStdString();
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
  return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

TEST(HostProgram, HelpPrintsUsageAndExitsZero) {
  const Finished run = runHost({"--help"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.out.startsWith("Usage: kivane-host")) << run.out.toStdString();
  EXPECT_TRUE(run.out.contains("--bot-speed"));
  EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
}

TEST(HostProgram, BadCommandLineExitsTwoWithOneLine) {
  for (const QStringList& arguments : {QStringList{"--bogus"}, QStringList{"--port", "99999"}}) {
    SCOPED_TRACE(arguments.join(u' ').toStdString());
    const Finished run = runHost(arguments);
    // Exit code 2 marks a refused command line: nothing on standard output and exactly one line on
    // standard error, prefixed with the program's name.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    EXPECT_TRUE(run.err.startsWith("kivane-host: ")) << run.err.toStdString();
    EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.endsWith('\n'));
  }
}

TEST(HostProgram, PortInUseExitsTwoWithOneLine) {
  QTcpServer holder;
  // Port 0 lets the system choose a free port; holder keeps it bound while the host tries the same
  // one.
  ASSERT_TRUE(holder.listen(QHostAddress::LocalHost, 0));
  const QString port = QString::number(holder.serverPort());
  const Finished run = runHost({"--port", port});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.err, "kivane-host: port " + port.toLatin1() + " is in use\n");
}

// Ends the host with a signal while a client is logged in, after checking what it logged.
class HostProgramSignal : public ::testing::TestWithParam<int> {};

TEST_P(HostProgramSignal, EndsCleanlyWithExitZero) {
  const quint16 port = freePort();
  QProcess process;
  process.start(QStringLiteral(KIVANE_HOST_BINARY), {"--port", QString::number(port), "--listen",
                                                     "127.0.0.1", "--seed", "42", "--log"});
  QByteArray out;
  // Polls until the accumulated standard output matches; readAllStandardOutput drains the buffer,
  // so earlier reads are kept in out.
  const auto printed = [&](const QRegularExpression& line) {
    return QTest::qWaitFor(
        [&] {
          out += process.readAllStandardOutput();
          return line.match(QString::fromLatin1(out)).hasMatch();
        },
        kProcessMs);
  };
  // Each log line starts with a time of day to the millisecond and a space; MultilineOption lets ^
  // and $ match at every line of out.
  const QString stamp = QStringLiteral(R"(^\d\d:\d\d:\d\d\.\d\d\d )");
  const auto logLine = [&](const QString& text) {
    // The text is escaped, so quotes and dots in it match literally.
    return QRegularExpression(stamp + QRegularExpression::escape(text) + u'$',
                              QRegularExpression::MultilineOption);
  };
  ASSERT_TRUE(
      printed(logLine(QStringLiteral("listening on 127.0.0.1, port %1, seed 42").arg(port))))
      << out.toStdString();

  LoopbackClient ann(port);
  // Ann waits for sendlogininfo for slot 1, answers with logininfo, then waits for newplayerinfo
  // naming her, so she is logged in before the signal.
  ASSERT_TRUE(ann.waitFor(proto::sendlogininfo(1)));
  ann.send(proto::logininfo({1, kVersion, "Ann"}));
  ASSERT_TRUE(ann.waitFor(proto::newplayerinfo({1, "Ann"})));
  EXPECT_TRUE(printed(logLine(QStringLiteral(R"(login: slot 1 "Ann" version 1.0.2)"))))
      << out.toStdString();

  // The signal arrives while Ann is still connected, so the host must close her connection, log
  // "stopped" and exit normally with code 0.
  ASSERT_EQ(::kill(static_cast<pid_t>(process.processId()), GetParam()), 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, kProcessMs));
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(process.exitCode(), 0);
  EXPECT_TRUE(ann.waitClosed());
  // Output written after the last poll is read before the search.
  out += process.readAllStandardOutput();
  EXPECT_TRUE(logLine(QStringLiteral("stopped")).match(QString::fromLatin1(out)).hasMatch())
      << out.toStdString();
  const QByteArray err = process.readAllStandardError();
  EXPECT_TRUE(err.isEmpty()) << err.toStdString();
}

// A game of computer players to one point runs in real time (about half a second a turn).
TEST(HostProgram, AutostartPlaysGamesToTheirEndAndStops) {
  const Finished run =
      runHost({"--port", QString::number(freePort()), "--listen", "127.0.0.1", "--autostart",
               "--games", "1", "--playto", "1", "--bot-speed", "0", "--seed", "5", "--log"});
  // Exit 0 after one game shows that --games ends the host on its own.
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  const QString out = QString::fromLatin1(run.out);
  EXPECT_TRUE(out.contains(QStringLiteral("game start: \"host\" plays to 1, 2 players")));
  EXPECT_TRUE(out.contains(QStringLiteral("turn: seat 1 (computer)")));
  // A line of four spaces and ten space-separated one-character cells, the first a '*', must
  // appear in the log.
  EXPECT_TRUE(
      QRegularExpression(QStringLiteral(R"(\n {4}[*] [.12*]( [.12*]){8}\n)")).match(out).hasMatch())
      << "no board picture after the round's end";
  EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(winner: seat [12] with 1 point\n)"))
                  .match(out)
                  .hasMatch())
      << run.out.toStdString();
}

// Each instance is named after its signal, so a failure reads as
// Signals/HostProgramSignal.EndsCleanlyWithExitZero/SIGTERM or /SIGINT.
INSTANTIATE_TEST_SUITE_P(Signals, HostProgramSignal, ::testing::Values(SIGTERM, SIGINT),
                         [](const ::testing::TestParamInfo<int>& test) {
                           return std::string(test.param == SIGTERM ? "SIGTERM" : "SIGINT");
                         });

}  // namespace
}  // namespace kivane::testing
