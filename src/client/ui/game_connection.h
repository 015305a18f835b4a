#pragma once
// The game connection to the host, and the link to the lobby launcher on the same machine.

#include <QAbstractSocket>
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTcpSocket>
#include <QTimer>
#include <string_view>

namespace kivane::client {

// A connection attempt that has not reached the host by then is given up.
inline constexpr int kConnectTimeoutMs = 10000;

// Where an address of the launch parameters points.
struct HostAndPort {
  QString host;
  quint16 port = 0;
  // False when a port was given but is none (not a number from 1 to 65535); `badPort` holds it.
  bool portOk = true;
  QString badPort = {};
};

// Reads "address", "address:port" or "[v6 address]:port". A bare IPv6 address has more than one
// colon and no port; without a port `defaultPort` is the port.
HostAndPort splitHostAndPort(const QString& address, quint16 defaultPort);

// Why a connection attempt failed, in the player's words.
QString failureReason(QAbstractSocket::SocketError error);

// The two sockets of the main window; what arrives on the game socket leaves as received().
class GameConnection : public QObject {
  Q_OBJECT

 public:
  explicit GameConnection(QObject* parent = nullptr);
  // Ends both connections without a word to the window.
  ~GameConnection() override;

  // Starts an attempt; it ends in connected game traffic or in failed().
  void connectTo(const QString& address, quint16 defaultPort);
  // How long an attempt may take; tests shorten it.
  void setConnectTimeoutMs(int ms) { timeout_.setInterval(ms); }
  // Dropped unless the game connection stands.
  void send(std::string_view bytes);
  // The connection to the lobby launcher, held open without a word.
  void openLobbyLink();

 Q_SIGNALS:
  void received(const QByteArray& bytes);
  // The game connection has ended.
  void closed();
  // An attempt came to nothing: `why` in plain words. Emitted from the event loop, never from
  // inside connectTo() or a socket's own signal, so that the answer may start the next attempt.
  void failed(const QString& why);

 private:
  void fail(const QString& why);

  QTcpSocket game_;
  QTcpSocket lobby_;
  QTimer timeout_;
  bool connecting_ = false;
};

}  // namespace kivane::client
