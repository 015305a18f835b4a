// kivane-host: the game host without a window, for dedicated servers and for tests.

#include <QCoreApplication>
#include <QHostAddress>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <string>

#include "app/host_options.h"
#include "app/quit_on_signal.h"
#include "host/net/tcp_host.h"

namespace {

// Exit status of a bad command line or of a host that cannot start.
constexpr int kUsageError = 2;
constexpr int kNextGamePauseMs = 21 * kivane::kStepTickMs;

int fail(const QString& why) {
  std::fprintf(stderr, "kivane-host: %s\n", why.toLocal8Bit().constData());
  return kUsageError;
}

std::uint64_t seedFromClock() {
  return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch() /
                                    std::chrono::nanoseconds(1));
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const kivane::ParsedHostCommandLine parsed =
      kivane::parseHostOptions(QCoreApplication::arguments().mid(1));
  if (!parsed.ok()) return fail(parsed.error);
  const kivane::HostCommandLine& options = parsed.options;
  if (options.help || options.version) {
    const QString text = options.help ? kivane::hostUsage() : kivane::versionLine("kivane-host");
    std::fputs(text.toLocal8Bit().constData(), stdout);
    return 0;
  }

  QString error;
  if (!kivane::quitOnTerminationSignals(app, &error)) return fail(error);

  const std::uint64_t seed = options.seed.value_or(seedFromClock());
  kivane::HostOptions hostOptions;
  hostOptions.botSpeedMs = options.botSpeedMs;
  hostOptions.botLevels.fill(options.botLevel);
  hostOptions.thinkMs = options.thinkMs;
  kivane::TcpHost host(seed, hostOptions);
  host.setLogging(options.log);
  const QHostAddress address =
      options.address.isEmpty() ? QHostAddress(QHostAddress::Any) : QHostAddress(options.address);
  if (!host.listen(address, options.port, &error)) return fail(error);
  // The seed is what it takes to play the same game again.
  host.log(
      "listening on " +
      (options.address.isEmpty() ? std::string("all addresses") : options.address.toStdString()) +
      ", port " + std::to_string(host.serverPort()) + ", seed " + std::to_string(seed));

  long finished = 0;
  const auto startGame = [&host, &options] {
    host.core().startGameAsHost(options.playto, options.players - 1, options.boardtype);
  };
  if (options.autostart) {
    QObject::connect(&host, &kivane::TcpHost::gameEnded, &app, [&, startGame] {
      if (options.games > 0 && ++finished >= options.games) {
        QCoreApplication::quit();
        return;
      }
      // The same pause as between rounds, so that watchers see how the game ended.
      QTimer::singleShot(kNextGamePauseMs, &host, startGame);
    });
    startGame();
  }

  const int status = QCoreApplication::exec();
  host.log("stopped");
  return status;
}
