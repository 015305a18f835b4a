/*
 * Wraps a TCP socket for one game connection: connectTo splits the address with splitHostAndPort,
 * arms a single-shot timer and starts connecting, and the socket's data, disconnection and errors
 * become the received, closed and failed signals. Errors and the timer count only while
 * connecting_ marks an attempt as pending, and fail, which clears that flag, sends each failure
 * out through the event queue with a reason from failureReason. openLobbyLink opens a second
 * socket to a fixed local port.
 */
#include "client/ui/game_connection.h"

#include <QHostAddress>

namespace kivane::client {

namespace {

constexpr quint16 kLobbyPort = 9001;

}  // namespace

// "host:8080" gives host and port 8080, "[::1]:70000" gives host "::1" with portOk false and
// badPort "70000", and "::1" has several colons and no brackets, so it stays whole with the
// default port.
HostAndPort splitHostAndPort(const QString& address, quint16 defaultPort) {
  HostAndPort target{address, defaultPort};
  QString& host = target.host;
  const qsizetype colon = host.lastIndexOf(u':');
  if (colon > 0 && (host.count(u':') == 1 || host.startsWith(u'['))) {
    // "[v6]" alone has its last colon inside the brackets.
    if (!host.startsWith(u'[') || host.at(colon - 1) == u']') {
      const QString port = host.mid(colon + 1);
      bool ok = false;
      const uint asked = port.toUInt(&ok);
      host = host.left(colon);
      if (ok && asked > 0 && asked <= 65535) {
        target.port = static_cast<quint16>(asked);
      } else {
        target.portOk = false;
        target.badPort = port;
      }
    }
  }
  // Brackets are stripped whether or not a port was split off, so "[::1]" gives "::1".
  if (host.startsWith(u'[') && host.endsWith(u']')) host = host.mid(1, host.size() - 2);
  return target;
}

QString failureReason(QAbstractSocket::SocketError error) {
  switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
      return QStringLiteral("the connection was refused; no game is hosted there");
    case QAbstractSocket::HostNotFoundError:
      return QStringLiteral("no computer of that name was found");
    case QAbstractSocket::SocketTimeoutError:
      return QStringLiteral("there was no answer within %1 seconds").arg(kConnectTimeoutMs / 1000);
    case QAbstractSocket::NetworkError:
      return QStringLiteral("the network cannot reach that computer");
    case QAbstractSocket::RemoteHostClosedError:
      return QStringLiteral("the host closed the connection");
    case QAbstractSocket::SocketAccessError:
      return QStringLiteral("the system does not let the game connect");
    case QAbstractSocket::SocketResourceError:
      return QStringLiteral("the system has no more connections to give");
    default:
      return QStringLiteral("the connection could not be made");
  }
}

GameConnection::GameConnection(QObject* parent) : QObject(parent) {
  connect(&game_, &QTcpSocket::readyRead, this, [this] { Q_EMIT received(game_.readAll()); });
  connect(&game_, &QTcpSocket::disconnected, this, &GameConnection::closed);
  connect(&game_, &QTcpSocket::connected, this, [this] {
    connecting_ = false;
    timeout_.stop();
  });
  // An error of a connection that stood is followed by `disconnected`; only an attempt fails.
  connect(&game_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
    if (connecting_) fail(failureReason(error));
  });
  timeout_.setSingleShot(true);
  timeout_.setInterval(kConnectTimeoutMs);
  connect(&timeout_, &QTimer::timeout, this, [this] {
    if (!connecting_) return;
    // Cleared before abort, so that an error the abort raises passes the guard above and is not
    // reported as a second failure.
    connecting_ = false;
    game_.abort();
    fail(failureReason(QAbstractSocket::SocketTimeoutError));
  });
}

GameConnection::~GameConnection() {
  // Disconnected first, so that the abort emits nothing to this object while it is being
  // destroyed.
  game_.disconnect(this);
  game_.abort();
}

void GameConnection::connectTo(const QString& address, quint16 defaultPort) {
  const HostAndPort target = splitHostAndPort(address, defaultPort);
  if (!target.portOk) {
    fail(QStringLiteral("\"%1\" is not a port; a port is a number from 1 to 65535")
             .arg(target.badPort));
    return;
  }
  // Drops any earlier connection, so that only one attempt is pending at a time.
  game_.abort();
  connecting_ = true;
  timeout_.start();
  game_.connectToHost(target.host, target.port);
}

void GameConnection::fail(const QString& why) {
  connecting_ = false;
  timeout_.stop();
  // Queued, so failed reaches listeners after the caller has returned, even when connectTo fails
  // at once on a bad port.
  QMetaObject::invokeMethod(
      this, [this, why] { Q_EMIT failed(why); }, Qt::QueuedConnection);
}

void GameConnection::send(std::string_view bytes) {
  // Bytes sent while not connected are dropped.
  if (game_.state() == QAbstractSocket::ConnectedState)
    game_.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

void GameConnection::openLobbyLink() {
  lobby_.connectToHost(QHostAddress::LocalHost, kLobbyPort);
}

}  // namespace kivane::client
