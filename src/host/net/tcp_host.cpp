#include "host/net/tcp_host.h"

#include <QByteArray>
#include <QMetaObject>
#include <QTime>
#include <cstdio>
#include <string>
#include <utility>

#include "host/strong_bot.h"

namespace kivane {

TcpHost::TcpHost(std::uint64_t seed, HostOptions options, QObject* parent)
    : QObject(parent), core_(*this, seed, std::move(options)) {
  thinkers_.setMaxThreadCount(1);
  server_.setMaxPendingConnections(kBacklog);
  server_.setListenBacklogSize(kBacklog);
  connect(&server_, &QTcpServer::newConnection, this, &TcpHost::acceptPending);
  connect(&server_, &QTcpServer::acceptError, this, [this](QAbstractSocket::SocketError) {
    log("could not accept a connection: " + server_.errorString().toStdString());
  });

  // Dispatch runs one message per tick, so its tick is the host's pace: keep it exact.
  timer(HostTimer::Sock).setTimerType(Qt::PreciseTimer);
  for (const HostTimer which : {HostTimer::Sock, HostTimer::Step, HostTimer::Computer})
    connect(&timer(which), &QTimer::timeout, this, [this, which] { core_.timerFired(which); });
  core_.start();
}

TcpHost::~TcpHost() {
  // A worker still thinking posts to this object when done: it must be done before we go.
  stopThinking();
  thinkers_.waitForDone();
  for (QTimer& t : timers_) t.stop();
  server_.close();
  // The core goes away with us, so it is not told; the sockets themselves are children of the
  // server and are freed with it.
  for (int slot = 1; slot <= kTableSlots; ++slot)
    if (QTcpSocket* socket = unbind(slot)) socket->abort();
}

bool TcpHost::listen(const QHostAddress& address, quint16 port, QString* error) {
  if (server_.listen(address, port)) return true;
  if (error) {
    *error =
        server_.serverError() == QAbstractSocket::AddressInUseError
            ? QStringLiteral("port %1 is in use").arg(port)
            : QStringLiteral("cannot listen on port %1: %2").arg(port).arg(server_.errorString());
  }
  return false;
}

QTcpSocket* TcpHost::bound(int slot) const {
  return validSlot(slot) ? sockets_[static_cast<std::size_t>(slot)].data() : nullptr;
}

void TcpHost::acceptPending() {
  while (QTcpSocket* socket = server_.nextPendingConnection()) {
    const int slot = core_.assignSlot();
    bind(slot, socket);
    core_.admit(slot);
  }
}

void TcpHost::bind(int slot, QTcpSocket* socket) {
  // The core only hands out a slot it considers free, and it closes a slot before freeing it, so
  // a socket still here is stale; it must not receive the newcomer's messages.
  if (bound(slot)) closeSlot(slot);
  sockets_[static_cast<std::size_t>(slot)] = socket;
  connect(socket, &QTcpSocket::readyRead, this, [this, slot, socket] { readFrom(slot, socket); });
  connect(socket, &QTcpSocket::disconnected, this,
          [this, slot, socket] { peerGone(slot, socket); });
  connect(socket, &QTcpSocket::errorOccurred, this,
          [this, slot, socket](QAbstractSocket::SocketError) {
            // Most errors are followed by `disconnected`; this catches those that only leave the
            // socket unconnected.
            if (socket->state() == QAbstractSocket::UnconnectedState) peerGone(slot, socket);
          });
}

QTcpSocket* TcpHost::unbind(int slot) {
  if (!validSlot(slot)) return nullptr;
  QTcpSocket* socket = std::exchange(sockets_[static_cast<std::size_t>(slot)], nullptr);
  if (socket) socket->disconnect(this);
  return socket;
}

void TcpHost::readFrom(int slot, QTcpSocket* socket) {
  if (bound(slot) != socket) return;
  // Raw bytes: names and chat text travel in the sender's own encoding and are relayed as such.
  const QByteArray bytes = socket->readAll();
  if (!bytes.isEmpty())
    core_.received(slot,
                   std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

void TcpHost::peerGone(int slot, QTcpSocket* socket) {
  if (bound(slot) != socket) return;
  // Messages that came in together with the close still count: they are queued before the slot
  // is freed, as the core expects.
  readFrom(slot, socket);
  if (!unbind(slot)) return;  // the core dropped the connection over what it just read
  core_.connectionClosed(slot);
  socket->deleteLater();
}

void TcpHost::send(int slot, std::string_view bytes) {
  if (QTcpSocket* socket = bound(slot))
    socket->write(bytes.data(), static_cast<qint64>(bytes.size()));
}

std::size_t TcpHost::unsent(int slot) const {
  const QTcpSocket* socket = bound(slot);
  return socket ? static_cast<std::size_t>(socket->bytesToWrite()) : 0;
}

void TcpHost::closeSlot(int slot) {
  QTcpSocket* socket = unbind(slot);
  if (!socket) return;
  // Waits for what is still queued for the peer (a CMD_full, say) to go out before closing.
  socket->disconnectFromHost();
  if (socket->state() == QAbstractSocket::UnconnectedState) {
    socket->deleteLater();
    return;
  }
  connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  // A peer that stops reading would hold the closing socket open for ever.
  QTimer::singleShot(closeGraceMs_, socket, [socket] {
    socket->abort();
    socket->deleteLater();
  });
}

void TcpHost::startTimer(HostTimer which, int intervalMs) {
  timer(which).start(intervalMs);
}

void TcpHost::stopTimer(HostTimer which) {
  timer(which).stop();
}

void TcpHost::log(std::string_view line) {
  if (!logging_) return;
  const QByteArray stamp = QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz")).toLatin1();
  std::fwrite(stamp.constData(), 1, static_cast<std::size_t>(stamp.size()), stdout);
  std::fputc(' ', stdout);
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

std::optional<BotMove> TcpHost::think(const ThinkRequest& request) {
  stopThinking();
  auto stop = std::make_shared<std::atomic<bool>>(false);
  stop_ = stop;
  thinkers_.start([this, request, stop] {
    const BotMove move = strongplay(request, stop.get());
    if (stop->load()) return;
    // Queued: the core is touched on the event loop's thread only, and an answer that arrives
    // after its turn is over is dropped there by its ticket.
    QMetaObject::invokeMethod(
        this, [this, ticket = request.ticket, move] { core_.computerMoved(ticket, move); },
        Qt::QueuedConnection);
  });
  return std::nullopt;
}

void TcpHost::stopThinking() {
  if (stop_) stop_->store(true);
  stop_.reset();
}

}  // namespace kivane
