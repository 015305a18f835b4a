#pragma once
// The game host: the player table, the inbound queue and its dispatch, and the rules.

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "host/board.h"
#include "host/host_io.h"
#include "protocol/wire.h"

namespace kivane {

inline constexpr int kMaxClients = 9;       // slots 1..9 are handed out
inline constexpr int kTurnedAwaySlot = 10;  // only ever holds a connection being refused
inline constexpr int kTableSlots = 11;
inline constexpr int kMaxQueuedLines = 100;  // per connection, waiting for dispatch

inline constexpr int kStepRefill = 1;       // givepiece
inline constexpr int kStepNextTurn = 2;     // findplayer
inline constexpr int kStepNextRound = 3;    // startround
inline constexpr int kNextRoundTicks = 21;  // 5.25 s after a Zodezazi or a draw
inline constexpr int kWinnerTicks = 3;      // 0.75 s after the Zodezazi that wins the game
inline constexpr int kDefaultPlayto = 3;    // when CMD_startgame names no score

// One slot of the player table; slots 1..4 are also the seats.
struct PlayerSlot {
  std::string name;
  bool connected = false;
  int score = 0;
  bool watching = false;
  bool passed = false;
  int playing = 0;
  Hand hand;
};

// Running totals since the host started, for the log, the simulator and tests.
struct HostCounters {
  long games = 0;
  long rounds = 0;
  long draws = 0;
  long zodezazis = 0;
  long moves = 0;       // placements, removals, exchanges and passes
  long botRefused = 0;  // computer moves the rules refused (a fault if ever above 0)
};

// All the host's game state, in one value so that tests and the simulator can look at it whole.
struct HostState {
  std::array<PlayerSlot, kTableSlots + 1> players{};  // index 0 unused
  int numconnections = 0;
  int maxseats = kSeats;
  bool gameon = false;
  int numplayers = 0;
  int playto = 0;
  int boardtype = kFixedBoard;
  int currentplayer = 0;
  int dealto = 0;
  int waitticks = 0;
  int steptag = 0;           // the step timer1 runs when waitticks reaches 0
  bool stepPending = false;  // timer1 enabled
  bool turnTaken = false;    // the current seat has moved; its next turn has not been given yet
  Board board;
  Deck deck;
  HostCounters counters;

  PlayerSlot& slot(int n) { return players[static_cast<std::size_t>(n)]; }
  const PlayerSlot& slot(int n) const { return players[static_cast<std::size_t>(n)]; }
};

// A name or other text as it appears in the host's log, between double quotes.
inline std::string quoted(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out.append(1, '"').append(text).append(1, '"');
  return out;
}

struct HostOptions {
  int botSpeedMs = 500;
  std::string version{"1.0.2"};
};

// The host's rules engine. It is driven by plain calls (bytes arrived, connection ended, a timer
// fired) and answers only through HostIo, so it runs the same under Qt, in tests and in the
// simulator.
class HostCore {
 public:
  HostCore(HostIo& io, std::uint64_t seed, HostOptions options = {});
  HostCore(const HostCore&) = delete;
  HostCore& operator=(const HostCore&) = delete;

  // Arms the dispatch timer; call once before the first event.
  void start();

  // A new connection: the slot it goes into (1..9, or kTurnedAwaySlot when nine are connected).
  // The shell binds the connection to that slot and then calls admit(slot).
  int assignSlot();
  void admit(int slot);
  void received(int slot, std::string_view bytes);
  // The peer or the network ended the connection in `slot`.
  void connectionClosed(int slot);

  void timerFired(HostTimer timer);

  // Starts a game as the hosting player's request would (game type 1 two players, 2 three,
  // 3 partners; board type 0 fixed, 1 random): for the headless host and the simulator.
  void startGameAsHost(int playto, int gametype, int boardtype, std::string_view starter = "host");

  void setBotSpeed(int ms) { options_.botSpeedMs = ms; }
  const HostState& state() const { return state_; }
  // For tests and tools that set up a position directly.
  HostState& stateForSetup() { return state_; }
  std::size_t queuedLines() const { return queue_.size(); }
  Rng& rng() { return rng_; }

 private:
  struct QueuedLine {
    int slot;
    std::uint32_t serial;  // tells a slot's earlier connection from its current one
    std::string text;
  };
  // What the core keeps per connection beyond the player table.
  struct Connection {
    proto::Framer framer;
    std::uint32_t serial = 0;
    int queued = 0;
  };

  // Transport and connections (host.cpp)
  void dispatchOne();
  void sendTo(int slot, std::string_view message);
  void sendAll(std::string_view message);
  void dropConnection(int slot, std::string_view why);  // the host ends a connection
  void endConnection(int slot);                         // bookkeeping of an ended connection
  void ignored(int from, std::string_view command, std::string_view why);
  // Reads the player number that opens a request and accepts it only from that player's own
  // connection; anything else is logged and refused.
  std::optional<int> readSender(int from, std::string_view command, proto::FieldReader& in);
  // The seat whose turn it is may be skipped now: it has not moved and no step is pending.
  bool turnOpen(int seat) const;
  // A game is on and it is this seat's open turn: the only time a move, pass or exchange counts.
  bool mayMove(int seat) const;
  void logLine(std::string_view line) { io_.log(line); }

  // Request handlers; `from` is the slot of the connection the line came from.
  void receivedlogininfo(int from, std::string_view argument);
  void kickhim(int from, std::string_view argument);
  void relay(int from, std::string_view command, std::string_view argument);
  void justwatch(int from, std::string_view argument);

  // Game flow (round.cpp) and moves (moves.cpp)
  void startgame(int from, std::string_view argument);
  void pass(int from, std::string_view argument);
  void exchangecard(int from, std::string_view argument);
  void placechip(int from, std::string_view argument);
  void placewild(int from, std::string_view argument);
  void removechip(int from, std::string_view argument);
  // The sender of a move, pass or exchange when it may make one now (its player number read by
  // readSender, and mayMove); otherwise logged and nullopt.
  std::optional<int> readMover(int from, std::string_view command, proto::FieldReader& in);
  // The next field as a hand slot of the running game (1 to the hand size), or logged and nullopt.
  std::optional<int> readHandSlot(int from, std::string_view command, proto::FieldReader& in);
  // The seat, square and hand slot of a move request that may be carried out now, or nullopt
  // (logged) for a request that is not the mover's to make or names no valid square or slot.
  struct MoveRequest {
    int seat, x, y, slot;
  };
  std::optional<MoveRequest> readMove(int from, std::string_view command,
                                      std::string_view argument);
  void refuse(const MoveRequest& move, std::string_view command, int error);
  // placechip and placewild: the latter takes only a wild card (error 4 for any other).
  void place(int from, std::string_view command, std::string_view argument);
  // Puts the mover's chip on the square, announces it (as CMD_playawild when `wild`) and ends
  // the move: the refill, or the Zodezazi.
  void putchip(const MoveRequest& move, bool wild);
  void startround();
  void findplayer();
  void givepiece();
  bool checkformoves() const;
  bool everyonePassed() const;
  void declareDraw(int seat, std::string_view why);
  bool checkforwin();
  void schedule(int step, int ticks);
  void timer1Timer();
  void computertimerTimer();

  HostIo& io_;
  HostOptions options_;
  Rng rng_;
  HostState state_;
  std::array<Connection, kTableSlots + 1> connections_{};
  std::deque<QueuedLine> queue_;
  std::uint32_t nextSerial_ = 1;
};

}  // namespace kivane
