#pragma once
// The Qt shell around the host core: a listening socket, the client sockets and the core's three
// timers, all on the event loop of the thread that owns the TcpHost.

#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThreadPool>
#include <QTimer>
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string_view>

#include "host/host.h"
#include "host/host_io.h"

namespace kivane {

// Connects a HostCore to real TCP connections and QTimers. Used by the headless host program and,
// embedded, by the game window of the hosting player.
class TcpHost : public QObject, public HostIo {
  Q_OBJECT

 public:
  // A client gets this long to take what was sent to it before the host ends its connection;
  // then the connection is cut so that a peer that never reads cannot keep its socket alive.
  static constexpr int kCloseGraceMs = 5000;
  static constexpr int kBacklog = 5;

  explicit TcpHost(std::uint64_t seed, HostOptions options = {}, QObject* parent = nullptr);
  ~TcpHost() override;
  TcpHost(const TcpHost&) = delete;
  TcpHost& operator=(const TcpHost&) = delete;

  // Starts accepting connections on `address` (QHostAddress::Any: every local address); port 0
  // picks a free port (see serverPort()). On failure returns false and, if `error` is given, one
  // line saying why.
  bool listen(const QHostAddress& address, quint16 port, QString* error = nullptr);
  quint16 serverPort() const { return server_.serverPort(); }
  bool isListening() const { return server_.isListening(); }

  HostCore& core() { return core_; }
  const HostCore& core() const { return core_; }
  void setBotSpeed(int ms) { core_.setBotSpeed(ms); }
  void setBotLevel(BotLevel level) { core_.setBotLevel(level); }
  void setThinkMs(int ms) { core_.setThinkMs(ms); }
  // Prints the core's event lines, time-stamped, on stdout.
  void setLogging(bool on) { logging_ = on; }
  void setCloseGraceMs(int ms) { closeGraceMs_ = ms; }
  // The socket bound to a slot, or null; for status displays and tests.
  const QTcpSocket* socketAt(int slot) const { return bound(slot); }

  // HostIo
  void send(int slot, std::string_view bytes) override;
  std::size_t unsent(int slot) const override;
  void closeSlot(int slot) override;
  void startTimer(HostTimer timer, int intervalMs) override;
  void stopTimer(HostTimer timer) override;
  void log(std::string_view line) override;
  void gameOver(int winner, int partner) override { Q_EMIT gameEnded(winner, partner); }
  // Thinks on a worker thread, so that sockets and timers keep going, and hands the move to the
  // core from the event loop.
  std::optional<BotMove> think(const ThinkRequest& request) override;
  void stopThinking() override;

 Q_SIGNALS:
  // A game has ended with this winner (and partner, 0 when none).
  void gameEnded(int winner, int partner);

 private:
  QTcpSocket* bound(int slot) const;
  void acceptPending();
  void bind(int slot, QTcpSocket* socket);
  // Takes the socket out of the table and cuts every signal it sends to us.
  QTcpSocket* unbind(int slot);
  void readFrom(int slot, QTcpSocket* socket);
  void peerGone(int slot, QTcpSocket* socket);
  QTimer& timer(HostTimer which) { return timers_[static_cast<std::size_t>(which)]; }
  static bool validSlot(int slot) { return slot >= 1 && slot <= kTableSlots; }

  QTcpServer server_;
  std::array<QTimer, 3> timers_;
  std::array<QPointer<QTcpSocket>, kTableSlots + 1> sockets_{};  // index 0 unused
  bool logging_ = false;
  int closeGraceMs_ = kCloseGraceMs;
  // One thread: only the seat to move thinks. The stop flag is the current thinking's; each
  // thinking keeps its own, so a stale one is told to stop and stays stopped.
  QThreadPool thinkers_;
  std::shared_ptr<std::atomic<bool>> stop_;
  // Declared last: it arms the timers above, so it is built after them and destroyed first.
  HostCore core_;
};

}  // namespace kivane
