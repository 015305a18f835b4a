#pragma once
// The game host: the player table, the inbound queue and its dispatch, and the rules.

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "host/board.h"
#include "host/bot_move.h"
#include "host/host_io.h"
#include "protocol/catalogue.h"
#include "protocol/rules.h"
#include "protocol/wire.h"

namespace kivane {

inline constexpr int kMaxClients = 9;       // slots 1..9 are handed out
inline constexpr int kTurnedAwaySlot = 10;  // only ever holds a connection being refused
inline constexpr int kTableSlots = 11;

// The step timer1 runs when `waitticks` reaches 0; only one is ever pending.
enum class Step {
  None,
  Refill,    // givepiece
  NextTurn,  // findplayer
  NextRound  // startround
};
inline constexpr int kNextRoundTicks = 21;  // 5.25 s after a Zodezazi or a draw
inline constexpr int kWinnerTicks = 3;      // 0.75 s after the Zodezazi that wins the game
inline constexpr int kDefaultPlayto = 3;    // when CMD_startgame names no score

// One slot of the player table; slots 1..4 are also the seats.
struct PlayerSlot {
  std::string name;
  bool connected = false;
  // The connection has logged in; until then it is no player: it has no name, says nothing and
  // its seat is played by the computer.
  bool loggedIn = false;
  int score = 0;
  bool watching = false;
  bool passed = false;
  bool playing = false;  // a seat of the current game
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
  Step pending = Step::None;  // timer1 is enabled while a step is pending
  bool turnTaken = false;     // the current seat has moved; its next turn has not been given yet
  Board board;
  Deck deck;
  int discarded = 0;  // cards played or exchanged this round: the deck and hands hold the rest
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
  int botSpeedMs = kDefaultBotDelayMs;
  std::string version{kVersion};
  // The level each computer seat plays at, by seat (index 0 unused).
  std::array<BotLevel, kSeats + 1> botLevels{};
  // The strong level's thinking time per move, and a cap on its playout rounds (0: none) for
  // runs that must replay whatever the machine's speed.
  int thinkMs = kDefaultThinkMs;
  long thinkIterations = 0;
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
  int botSpeed() const { return options_.botSpeedMs; }
  // Every computer seat plays at `level` from its next turn on.
  void setBotLevel(BotLevel level) { options_.botLevels.fill(level); }
  void setBotLevel(int seat, BotLevel level) {
    options_.botLevels[static_cast<std::size_t>(seat)] = level;
  }
  BotLevel botLevel(int seat) const { return options_.botLevels[static_cast<std::size_t>(seat)]; }
  void setThinkMs(int ms) { options_.thinkMs = ms; }
  int thinkMs() const { return options_.thinkMs; }
  // The move a strong seat thought of, handed back by a HostIo that thinks elsewhere. It goes
  // through the same door as a client's request; an answer to a turn that is over, or for a seat
  // a human has taken back, is dropped.
  void computerMoved(long ticket, const BotMove& move);
  const HostState& state() const { return state_; }
  // For tests and tools that set up a position directly.
  HostState& stateForSetup() { return state_; }
  // Lines waiting for dispatch, of every connection.
  std::size_t queuedLines() const;
  Rng& rng() { return rng_; }

 private:
  // What the core keeps per connection beyond the player table. A new connection in the slot
  // starts it afresh, so nothing of an earlier one reaches it.
  struct Connection {
    proto::Framer framer;
    std::deque<std::string> lines;  // waiting for dispatch, oldest first
    // The name its lines are relayed under; kept when the connection ends, for the lines it left
    // queued ("bye" just before closing).
    std::string name;
    long admittedTick = 0;
    long chatDueTick = 0;  // when its next chat line would be on time (a token bucket)
    bool toldToSlowDown = false;
    bool overflowing = false;    // too much unsent: to be closed once the current event is done
    bool loginQueued = false;    // a login waits among its lines
    long quietLogUntilTick = 0;  // its refusals are counted, not logged, until then
    int unloggedRefusals = 0;
  };
  // One request's route: reads its message and calls the handler.
  struct Route {
    std::string_view command;
    void (*handle)(HostCore&, int from, std::string_view argument);
  };
  static const Route kRoutes[12];
  static const Route* routeFor(std::string_view command);

  // Connections (connections.cpp): the queues and the bounds one peer must not pass.
  Connection& connection(int slot) { return connections_[static_cast<std::size_t>(slot)]; }
  // Why a line just read from `slot` would be refused whatever the game's state by the time it
  // is dispatched (no request, no login yet, another player's number), or empty. Such a line is
  // refused at once, so that it costs the other connections no tick of waiting.
  std::optional<std::string> refusedOnArrival(int slot, std::string_view line);
  // Serves one waiting line, the connections taking turns.
  void dispatchOne();
  // Closes the connections that have not logged in in time.
  void closeLateLogins();
  // Closes the connections marked as overflowing; run when an event has been handled, since a
  // close announces itself to everyone and so may push another peer over the limit.
  void closeOverflowing();
  // Whether a chat, action or sound line of `from` is within its pace; tells the sender once
  // when lines start to be dropped.
  bool chatAllowed(int from);
  void sendTo(int slot, std::string_view message);
  void sendAll(std::string_view message);
  void dropConnection(int slot, std::string_view why);  // the host ends a connection
  void endConnection(int slot);                         // bookkeeping of an ended connection
  void ignored(int from, std::string_view command, std::string_view why);
  // The player number that opens a request, accepted only from that player's own connection;
  // anything else is logged and refused.
  std::optional<int> sender(int from, std::string_view command, const proto::Number& n) {
    // `from` is a slot 1..9, so a number equal to it is valid; every request passes here.
    if (n == from) return n;
    return refuseSender(from, command, n);
  }
  std::optional<int> refuseSender(int from, std::string_view command, const proto::Number& n);
  // What is wrong with `n` as the number of a request from slot `from`, or nullopt.
  static std::optional<std::string> wrongSender(int from, const proto::Number& n);
  // The seat whose turn it is may be skipped now: it has not moved and no step is pending.
  bool turnOpen(int seat) const;
  // A game is on and it is this seat's open turn: the only time a move, pass or exchange counts.
  bool mayMove(int seat) const;
  void logLine(std::string_view line) { io_.log(line); }

  // Request handlers; `from` is the slot of the connection the request came from (for the
  // computer player, the seat it plays).
  void receivedlogininfo(int from, const proto::LoginRequest& login);
  void kickhim(int from, const proto::KickRequest& kick);
  void relay(int from, std::string_view command, const proto::ChatRequest& line);
  void relaySound(int from, const proto::SoundRequest& sound);
  void justwatch(int from, const proto::WatchRequest& watch);

  // Game flow (round.cpp) and moves (moves.cpp)
  void startgame(int from, const proto::StartRequest& start);
  void pass(int from, const proto::PassRequest& pass);
  void exchangecard(int from, const proto::ExchangeRequest& exchange);
  // CMD_placechip takes a wild card too; CMD_placewild only a wild card (error 4 for any other).
  enum class Placement { Plain, WildOnly };
  void place(int from, const proto::ChipRequest& request, Placement placement);
  void removechip(int from, const proto::ChipRequest& request);
  // The sender of a move, pass or exchange when it may make one now (a valid sender, and
  // mayMove); otherwise logged and nullopt.
  std::optional<int> mover(int from, std::string_view command, const proto::Number& n);
  // A hand slot of the running game (1 to the hand size), or logged and nullopt.
  std::optional<int> handSlot(int from, std::string_view command, const proto::Number& k);
  // The seat, square and hand slot of a move request that may be carried out now, or nullopt
  // (logged) for a request that is not the mover's to make or names no valid square or slot.
  struct Move {
    int seat, x, y, slot;
  };
  std::optional<Move> validMove(int from, std::string_view command,
                                const proto::ChipRequest& request);
  void refuse(const Move& move, std::string_view command, MoveError error);
  // Puts the mover's chip on the square, announces it (as CMD_playawild when `wild`) and ends
  // the move: the refill, or the Zodezazi.
  void putchip(const Move& move, bool wild);
  // A card left the mover's hand: the move is made and counted.
  void moveMade(std::uint8_t& card);
  void startround();
  void findplayer();
  void givepiece();
  bool checkformoves() const;
  bool everyonePassed() const;
  void declareDraw(int seat, std::string_view why);
  bool checkforwin();
  void schedule(Step step, int ticks);
  // The usual end of a turn: refill `seat`'s hand on the next tick, then give the next turn.
  void scheduleRefill(int seat);
  void timer1Timer();
  void computertimerTimer();
  // No human plays the seat: it is left to the computer.
  bool computerSeat(int seat) const;
  // Carries out the computer's move for the seat like a client's request; a refused one passes.
  void playComputerMove(int seat, const BotMove& move);
  // Asks the io to think about the strong seat's move; what is under way is forgotten.
  void startThinking(int seat);
  void forgetThinking();
  // Stops the program when a move has left the game in a state the rules cannot reach (debug
  // builds and the fuzzers; see invariants.h).
  void checkInvariants() const;

  HostIo& io_;
  HostOptions options_;
  Rng rng_;
  HostState state_;
  std::array<Connection, kTableSlots + 1> connections_{};
  long ticks_ = 0;         // dispatch ticks since start: the host's clock for its bounds
  int lastServed_ = 0;     // the slot whose line went out last; the next slot has the next turn
  long thinkTicket_ = 0;   // the strong seat's move awaited; 0 when none is
  long thinkTickets_ = 0;  // tickets handed out, so that no two requests share one
  std::optional<BotMove> thought_;  // thought of before the computer's delay was over
  bool computerDue_ = false;        // the delay is over: play the move the moment it comes
};

}  // namespace kivane
