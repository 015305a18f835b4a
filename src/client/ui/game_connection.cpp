#include "client/ui/game_connection.h"

#include <QHostAddress>

namespace kivane::client {

namespace {

constexpr quint16 kLobbyPort = 9001;

}  // namespace

HostAndPort splitHostAndPort(const QString& address, quint16 defaultPort) {
  QString host = address;
  quint16 port = defaultPort;
  const qsizetype colon = host.lastIndexOf(u':');
  if (colon > 0 && (host.count(u':') == 1 || host.startsWith(u'['))) {
    bool ok = false;
    const uint asked = host.mid(colon + 1).toUInt(&ok);
    if (ok && asked > 0 && asked <= 65535) {
      port = static_cast<quint16>(asked);
      host = host.left(colon);
    }
  }
  if (host.startsWith(u'[') && host.endsWith(u']')) host = host.mid(1, host.size() - 2);
  return {host, port};
}

GameConnection::GameConnection(QObject* parent) : QObject(parent) {
  connect(&game_, &QTcpSocket::readyRead, this, [this] { Q_EMIT received(game_.readAll()); });
  connect(&game_, &QTcpSocket::disconnected, this, &GameConnection::closed);
}

GameConnection::~GameConnection() {
  game_.disconnect(this);
  game_.abort();
}

void GameConnection::connectTo(const QString& address, quint16 defaultPort) {
  const HostAndPort target = splitHostAndPort(address, defaultPort);
  game_.connectToHost(target.host, target.port);
}

void GameConnection::send(std::string_view bytes) {
  if (game_.state() == QAbstractSocket::ConnectedState)
    game_.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

void GameConnection::openLobbyLink() {
  lobby_.connectToHost(QHostAddress::LocalHost, kLobbyPort);
}

}  // namespace kivane::client
