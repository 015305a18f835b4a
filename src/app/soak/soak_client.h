#pragma once
// One scripted player of the soak: a real ClientCore on its own loopback connection, fresh for
// every connection as a restarted program would be, playing its seat with the computer player's
// rules applied to its own mirror and clicking through the client's own input rules.

#include <QTcpSocket>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "client/client_core.h"
#include "client/client_io.h"
#include "protocol/rng.h"

namespace kivane::soak {

class SoakClient;

// What the soak hears from its clients.
class SoakClientOwner {
 public:
  virtual ~SoakClientOwner() = default;
  // The client has been given its player number.
  virtual void numbered(SoakClient& client) = 0;
  // Bytes were read and every message in them handled.
  virtual void handled(SoakClient& client) = 0;
  // The client's turn has come and it is about to choose a move; true keeps it from moving.
  virtual bool turnCame(SoakClient& client) = 0;
  // Someone's chat line or action reached the client, as "name chats: text" or "name text".
  virtual void relayed(SoakClient& client, int sender, std::string_view text) = 0;
  // The connection ended; `asked` when the client ended it.
  virtual void closed(SoakClient& client, bool asked) = 0;
  // Something the client met that must not happen to a client playing by the rules.
  virtual void fault(SoakClient& client, const std::string& why) = 0;
};

using Clock = std::chrono::steady_clock;

// A scripted player. Qt objects inside: lives on the thread of the event loop.
class SoakClient : private client::ClientIo {
 public:
  enum class Line { Chat, Action, Sound };

  SoakClient(SoakClientOwner& owner, int index, std::uint64_t seed, quint16 port);
  ~SoakClient() override;
  SoakClient(const SoakClient&) = delete;
  SoakClient& operator=(const SoakClient&) = delete;

  // Starts a new connection with a new client, as a player starting the program.
  void join();
  // Ends the connection: gracefully (what was written still goes out) or at once.
  void leave(bool graceful);
  // A client that stops reading leaves what the host sends in the network's buffers.
  void setReading(bool reading);
  // Sends a chat line, an action or a chatter sound, and expects the host to relay it back.
  void say(Line kind);
  // Asks to hand the seat to the computer, or to take it back.
  void toggleWatching();

  int index() const { return index_; }
  const std::string& name() const { return name_; }
  bool connected() const { return socket_.state() == QAbstractSocket::ConnectedState; }
  bool unconnected() const { return socket_.state() == QAbstractSocket::UnconnectedState; }
  bool reading() const { return reading_; }
  // Numbered: the host has given this connection its player number.
  int number() const { return core_ && core_->loggedin() ? core_->mynumber() : 0; }
  // The host has announced this client's login, and sent with it what a newcomer gets.
  bool welcomed() const { return welcomed_; }
  // A board came since the connection began (CMD_theboard, or CMD_boardstat for this client).
  bool hasBoard() const { return hasBoard_; }
  bool sawBoardstat() const { return sawBoardstat_; }
  std::uint64_t bytesReceived() const { return received_; }
  quint16 localPort() const { return socket_.localPort(); }
  const client::ClientView* view() const { return core_ ? &core_->view() : nullptr; }
  // The oldest line sent and not relayed back yet, if any.
  std::optional<Clock::time_point> oldestUnrelayed() const;
  long linesRelayed() const { return linesRelayed_; }
  long moves() const { return moves_; }

 private:
  struct Sent {
    Line kind;
    std::string token;  // what the relayed line must hold
    Clock::time_point at;
  };

  // ClientIo
  void send(std::string_view bytes) override;
  void startHosting() override {}
  void connectTo(std::string_view address) override;
  void closeWindow() override {}
  void systemLine(std::string_view) override {}
  void chatReceived(int sender, std::string_view text) override;
  void soundRequested(int sender, std::string_view sound) override;
  void playSound(std::string_view) override {}
  void messageBox(std::string_view text) override;

  void readAvailable();
  void handleLine(std::string_view line);
  void ownLineRelayed(Line kind, std::string_view text);
  void socketClosed();
  // Chooses the move when it is this client's open turn, after a pause to think.
  void considerMove();
  void move();
  bool myOpenTurn() const;
  // Exchanges a card without a free square if there is one; the client's rules decide which.
  bool exchangeDeadCard();

  SoakClientOwner& owner_;
  const int index_;
  const std::string name_;
  const quint16 port_;
  Rng rng_;
  std::optional<client::ClientCore> core_;
  proto::Framer framer_;
  std::uint64_t received_ = 0;
  bool reading_ = true;
  bool leaving_ = false;
  bool closedReported_ = true;
  bool welcomed_ = false;
  bool hasBoard_ = false;
  bool sawBoardstat_ = false;
  bool choosing_ = false;  // inside a move: a box the client's rules raise is a fault then
  // Every message that may give this client the turn counts one up; a move is made once per
  // count, so a turn is never played twice.
  long turnToken_ = 0;
  long movedToken_ = -1;
  long sentLines_ = 0;
  long linesRelayed_ = 0;
  long moves_ = 0;
  std::deque<Sent> unrelayed_;
  QTimer think_;
  // Last, so that it goes first: closing it may still call back into the members above.
  QTcpSocket socket_;
};

}  // namespace kivane::soak
