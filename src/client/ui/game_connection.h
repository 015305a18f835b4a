#pragma once
// The game connection to the host, and the link to the lobby launcher on the same machine.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTcpSocket>
#include <string_view>

namespace kivane::client {

// Where an address of the launch parameters points.
struct HostAndPort {
  QString host;
  quint16 port = 0;
};

// Reads "address", "address:port" or "[v6 address]:port". A bare IPv6 address has more than one
// colon and no port; without a port, or with one outside 1..65535, the whole text is the host and
// `defaultPort` the port.
HostAndPort splitHostAndPort(const QString& address, quint16 defaultPort);

// The two sockets of the main window; what arrives on the game socket leaves as received().
class GameConnection : public QObject {
  Q_OBJECT

 public:
  explicit GameConnection(QObject* parent = nullptr);
  // Ends both connections without a word to the window.
  ~GameConnection() override;

  void connectTo(const QString& address, quint16 defaultPort);
  // Dropped unless the game connection stands.
  void send(std::string_view bytes);
  // The connection to the lobby launcher, held open without a word.
  void openLobbyLink();

 Q_SIGNALS:
  void received(const QByteArray& bytes);
  // The game connection has ended.
  void closed();

 private:
  QTcpSocket game_;
  QTcpSocket lobby_;
};

}  // namespace kivane::client
