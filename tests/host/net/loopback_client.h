#pragma once
// A game client reduced to its socket: connects to 127.0.0.1, sends raw bytes and keeps every
// message the host sends it.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/wire.h"

namespace kivane::testing {

inline constexpr int kWaitMs = 5000;

// A port that was free a moment ago: bound to 127.0.0.1 by the system, then let go.
inline quint16 freePort() {
  QTcpServer probe;
  EXPECT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
  return probe.serverPort();
}

class LoopbackClient {
 public:
  // A client that does not read leaves what the host sends in the network's buffers.
  enum class Reading { Normal, Never };

  explicit LoopbackClient(quint16 port, Reading reading = Reading::Normal) {
    if (reading == Reading::Normal) {
      QObject::connect(&socket_, &QTcpSocket::readyRead,
                       [this] { received_ += socket_.readAll(); });
    } else {
      socket_.setReadBufferSize(1);
      socket_.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4096);
    }
    QObject::connect(&socket_, &QTcpSocket::disconnected, [this] { closed_ = true; });
    socket_.connectToHost(QHostAddress::LocalHost, port);
  }
  LoopbackClient(const LoopbackClient&) = delete;
  LoopbackClient& operator=(const LoopbackClient&) = delete;

  void send(std::string_view bytes) {
    socket_.write(bytes.data(), static_cast<qint64>(bytes.size()));
  }

  // Every complete message received so far, each with its terminator, as the builders make them.
  std::vector<std::string> messages() const {
    std::vector<std::string> all;
    qsizetype start = 0;
    for (qsizetype end; (end = received_.indexOf(proto::kTerminator, start)) >= 0; start = end + 1)
      all.emplace_back(received_.constData() + start, static_cast<std::size_t>(end + 1 - start));
    return all;
  }
  bool has(std::string_view message) const {
    const auto all = messages();
    return std::find(all.begin(), all.end(), message) != all.end();
  }
  bool waitFor(std::string_view message, int ms = kWaitMs) const {
    return QTest::qWaitFor([&] { return has(message); }, ms);
  }
  bool isClosed() const { return closed_ || socket_.state() == QAbstractSocket::UnconnectedState; }
  bool waitClosed(int ms = kWaitMs) const {
    return QTest::qWaitFor([&] { return isClosed(); }, ms);
  }

  const QByteArray& received() const { return received_; }
  QTcpSocket& socket() { return socket_; }

 private:
  QByteArray received_;
  bool closed_ = false;
  // Last, so that it goes first: its destructor may still report the close to the members above.
  QTcpSocket socket_;
};

}  // namespace kivane::testing
