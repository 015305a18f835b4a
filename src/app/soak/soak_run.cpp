#include "app/soak/soak_run.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/soak/counting_host.h"
#include "app/soak/mirror.h"
#include "app/soak/proc_stats.h"
#include "app/soak/soak_client.h"
#include "protocol/limits.h"
#include "protocol/text.h"

namespace kivane::soak {

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr milliseconds kTick{100};
// The longest the host may go without giving a turn while a game is on. The longest pause the
// rules make is the 5.25 s before a new round, after a move of up to a second; a seated client
// pauses for at most 2 s and thinks for at most 0.4 s.
constexpr seconds kTurnLimit{10};
// A game ends within this: a game to two points takes about two minutes at the soak's pace.
constexpr std::chrono::minutes kGameLimit{8};
// The next game starts 5.25 s after one ends.
constexpr seconds kNextGameLimit{10};
// A chat line, action or sound comes back to its sender within this.
constexpr seconds kRelayLimit{10};
// A connection is greeted with its number, or its end is noticed by the host, within this.
constexpr seconds kConnectLimit{10};
// A reading client with a board is caught up with the host at least this often.
constexpr seconds kCheckLimit{30};
// The pause a client keeps between two lines of chat, so that it stays within what the host
// lets a player say and every line it sends must come back.
constexpr milliseconds kLineGap{700};
static_assert(kLineGap * limits::kChatLinesPerSecond > seconds(1));
constexpr milliseconds kNextGamePause{21 * kStepTickMs};
constexpr seconds kSampleEvery{10};
constexpr std::size_t kLogLinesKept = 40;

// How far the process may grow after warm-up. Its memory holds the host's fixed tables, one
// client core per scripted player, the sockets' buffers (a paused client's 64 KiB, and what the
// host holds for it: far less at the soak's pace) and what the allocator keeps back; together
// that varies by a few MiB at most. The descriptors counted are the process's own besides one
// per live socket, so only sockets in the host's close grace may add to them.
constexpr long kRssMarginKiB = 16 * 1024;
constexpr long kFdMargin = 4;

double secondsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

// One scripted player and what the soak plans for it.
struct Player {
  enum class State { Away, Joining, Online, Leaving };
  std::unique_ptr<SoakClient> client;
  State state = State::Away;
  Clock::time_point nextAt;      // the next action, or, away, the time to come back
  Clock::time_point pauseUntil;  // while not reading
  Clock::time_point since;       // the state began
  Clock::time_point lastCheck;   // the client was last found to agree with the host
  Clock::time_point lastLine;
  int seat = 0;            // leaving or coming back: the slot it held
  bool rejoining = false;  // leaves only to come back into `seat`
  bool midTurn = false;
  bool verifying = false;  // back in its seat; its board and hand are still to be compared
};

// A sample of the process with the sockets it holds at that moment.
struct Sample {
  double at = 0;
  ProcessSample process;
  long liveSockets = 0;
  long ownFds() const { return process.fds - liveSockets; }
};

class Soak : public SoakClientOwner {
 public:
  explicit Soak(const SoakOptions& options);
  int run();

  // SoakClientOwner
  void numbered(SoakClient& client) override;
  void handled(SoakClient& client) override;
  bool turnCame(SoakClient& client) override;
  void relayed(SoakClient& client, int sender, std::string_view text) override;
  void closed(SoakClient& client, bool asked) override;
  void fault(SoakClient& client, const std::string& why) override;

 private:
  Player& player(const SoakClient& client) { return players_[client.index() - 1]; }
  double elapsed() const { return secondsBetween(start_, Clock::now()); }
  const HostState& host() const { return host_.core().state(); }
  void fail(const std::string& why);
  void hostLine(std::string_view line);
  void startGame();
  void tick();
  void checkGameMoves(Clock::time_point now);
  void act(Player& p, Clock::time_point now);
  void actOnline(Player& p, Clock::time_point now);
  void join(Player& p, Clock::time_point now);
  void leave(Player& p, Clock::time_point now, bool rejoin);
  void leaveDone(Player& p, Clock::time_point now);
  // A connection is on its way in or out; the next waits, so that slot numbers can be foretold.
  bool busy() const;
  bool canComeBack(const Player& p) const;
  int nextSlot() const;
  // Compares the client's mirror with the host when the client has handled all it was sent.
  void compare(Player& p);
  bool caughtUp(const SoakClient& client) const;
  void checkClients(Clock::time_point now);
  void takeSample(const char* label, bool print);
  void finish();
  long liveSockets() const;
  std::string replay() const;

  SoakOptions options_;
  Rng rng_;
  CountingHost host_;
  std::vector<Player> players_;
  QTimer ticker_;
  Clock::time_point start_;
  Clock::time_point end_;
  Clock::time_point warmAt_;
  Clock::time_point middleAt_;
  Clock::time_point nextSampleAt_;
  Clock::time_point lastTurn_;
  Clock::time_point gameStarted_;
  Clock::time_point gameEnded_;
  std::size_t middleSample_ = 0;  // 0 until the middle of the run
  bool finished_ = false;
  bool interrupted_ = false;
  std::deque<std::string> log_;
  std::vector<Sample> samples_;
  std::optional<Sample> warm_;
  std::string failure_;
  int exitCode_ = 0;

  long gamesStarted_ = 0;
  long gamesEnded_ = 0;
  long turns_ = 0;
  long joins_ = 0;
  long rejoins_ = 0;
  long rejoinsMidTurn_ = 0;
  long rejoinsCompared_ = 0;
  long leaves_ = 0;
  long pauses_ = 0;
  long linesSent_ = 0;
  long checks_ = 0;
  long namelessRelays_ = 0;
  std::string namelessExample_;
};

Soak::Soak(const SoakOptions& options)
    : options_(options), rng_(options.seed), host_(options.seed) {
  host_.setBotSpeed(options.botSpeedMs);
  host_.setLogging(options.log);
  host_.onLog([this](std::string_view line) { hostLine(line); });
  QObject::connect(&host_, &TcpHost::gameEnded, [this](int, int) {
    ++gamesEnded_;
    gameEnded_ = Clock::now();
    QTimer::singleShot(kNextGamePause, &host_, [this] { startGame(); });
  });
  ticker_.setInterval(kTick);
  QObject::connect(&ticker_, &QTimer::timeout, [this] { tick(); });
}

int Soak::run() {
  QString error;
  if (!host_.listen(QHostAddress::LocalHost, 0, &error)) {
    std::fprintf(stderr, "kivane-soak: %s\n", error.toLocal8Bit().constData());
    return 2;
  }
  start_ = Clock::now();
  const auto length = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(options_.minutes * 60));
  end_ = start_ + length;
  middleAt_ = start_ + length / 2;
  // Warm-up: the first fifth of the run, at least 5 s and at most a minute.
  warmAt_ = start_ + std::clamp<Clock::duration>(length / 5, seconds(5), seconds(60));
  nextSampleAt_ = start_ + kSampleEvery;
  std::printf("soak: seed %llu, %g minutes, %d clients, host on 127.0.0.1 port %u\n",
              static_cast<unsigned long long>(options_.seed), options_.minutes, options_.clients,
              static_cast<unsigned>(host_.serverPort()));
  takeSample("start", true);

  for (int i = 1; i <= options_.clients; ++i) {
    Player p;
    p.client = std::make_unique<SoakClient>(*this, i, rng_.next(), host_.serverPort());
    p.nextAt = start_ + milliseconds(rng_.random(2000));
    players_.push_back(std::move(p));
  }
  startGame();
  ticker_.start();
  QCoreApplication::exec();
  if (!finished_) {
    // Stopped by a signal: what was seen so far is still worth printing, but it is no pass.
    failure_ = "interrupted";
    interrupted_ = true;
    exitCode_ = 1;
    finish();
  }
  players_.clear();
  return exitCode_;
}

void Soak::hostLine(std::string_view line) {
  const Clock::time_point now = Clock::now();
  if (line.starts_with("turn: ")) {
    ++turns_;
    lastTurn_ = now;
  }
  char stamp[16];
  std::snprintf(stamp, sizeof stamp, "%9.3f ", elapsed());
  log_.push_back(stamp + std::string(line));
  if (log_.size() > kLogLinesKept) log_.pop_front();
}

void Soak::startGame() {
  if (!failure_.empty()) return;
  // Every game type and both boards, to one or two points so that games end often.
  const int players = 2 + rng_.random(3);
  const int playto = 1 + rng_.random(2);
  const int board = rng_.random(2);
  ++gamesStarted_;
  gameStarted_ = lastTurn_ = Clock::now();
  host_.core().startGameAsHost(playto, players - 1, board, "soak");
}

void Soak::fail(const std::string& why) {
  if (!failure_.empty()) return;
  failure_ = why;
  exitCode_ = 1;
  std::printf("kivane-soak: FAILED at %.3f s: %s\n", elapsed(), why.c_str());
  std::printf("the host's last event lines:\n");
  for (const std::string& line : log_) std::printf("  %s\n", line.c_str());
  std::printf("replay: %s\n", replay().c_str());
  finish();
}

std::string Soak::replay() const {
  char text[160];
  std::snprintf(text, sizeof text, "kivane-soak --minutes %g --seed %llu --clients %d",
                options_.minutes, static_cast<unsigned long long>(options_.seed), options_.clients);
  return text;
}

void Soak::tick() {
  const Clock::time_point now = Clock::now();
  if (now >= end_) {
    finish();
    return;
  }
  checkGameMoves(now);
  for (Player& p : players_) {
    if (!failure_.empty()) return;
    act(p, now);
  }
  checkClients(now);
  const bool warm = !warm_ && now >= warmAt_;
  const bool middle = !warm && middleSample_ == 0 && now >= middleAt_;
  const bool due = now >= nextSampleAt_;
  if (due) nextSampleAt_ += kSampleEvery;
  if (!warm && !middle && !due) return;
  // Every sample is judged; the labelled ones and one a minute are printed.
  takeSample(warm     ? "warm"
             : middle ? "middle"
                      : "sample",
             warm || middle || static_cast<long>(elapsed()) % 60 < 10);
  if (warm) warm_ = samples_.back();
  if (middle) middleSample_ = samples_.size() - 1;
}

void Soak::checkGameMoves(Clock::time_point now) {
  if (host().gameon) {
    if (now - lastTurn_ > kTurnLimit)
      fail(joined({"no turn was given for ", std::to_string(secondsBetween(lastTurn_, now)),
                   " s while a game is on"}));
    else if (now - gameStarted_ > kGameLimit)
      fail("a game has gone on for longer than 8 minutes");
  } else if (gamesEnded_ > 0 && now - gameEnded_ > kNextGameLimit) {
    fail("no game has started for 10 s after the last one ended");
  }
}

bool Soak::busy() const {
  for (const Player& p : players_)
    if (p.state == Player::State::Joining || p.state == Player::State::Leaving) return true;
  return false;
}

int Soak::nextSlot() const {
  // The host hands a newcomer the lowest free slot.
  const int n = host().numconnections;
  for (int slot = 1; slot <= n; ++slot)
    if (!host().slot(slot).connected) return slot;
  return n < kMaxClients ? n + 1 : kTurnedAwaySlot;
}

bool Soak::canComeBack(const Player& p) const {
  // Only a player whose seat is the lowest that would be free can be promised it back.
  const int seat = p.client->number();
  if (seat == 0 || busy()) return false;
  for (int slot = 1; slot < seat; ++slot)
    if (!host().slot(slot).connected) return false;
  return true;
}

void Soak::act(Player& p, Clock::time_point now) {
  SoakClient& c = *p.client;
  switch (p.state) {
    case Player::State::Away:
      if (now >= p.nextAt && !busy()) join(p, now);
      break;
    case Player::State::Joining:
      if (now - p.since > kConnectLimit)
        fail(joined({c.name(), " was not given a player number within 10 s of connecting"}));
      break;
    case Player::State::Leaving:
      if (!c.unconnected() || host().slot(p.seat).connected) {
        if (now - p.since > kConnectLimit)
          fail(joined({"the host did not notice within 10 s that ", c.name(), " left slot ",
                       std::to_string(p.seat)}));
        break;
      }
      leaveDone(p, now);
      break;
    case Player::State::Online:
      if (!c.reading()) {
        if (now < p.pauseUntil || busy()) break;
        // Three times in four the player comes back to the table; otherwise it gives up.
        if (rng_.random(4) == 0) {
          leave(p, now, false);
        } else {
          c.setReading(true);
          p.lastCheck = now;
        }
        break;
      }
      if (now >= p.nextAt) {
        actOnline(p, now);
        p.nextAt = now + milliseconds(200 + rng_.random(1800));
      }
      break;
  }
}

void Soak::actOnline(Player& p, Clock::time_point now) {
  SoakClient& c = *p.client;
  const int roll = rng_.random(100);
  const bool mayTalk = now - p.lastLine >= kLineGap;
  if (roll < 46) {
    if (!mayTalk) return;
    p.lastLine = now;
    ++linesSent_;
    c.say(roll < 28   ? SoakClient::Line::Chat
          : roll < 36 ? SoakClient::Line::Action
                      : SoakClient::Line::Sound);
  } else if (roll < 54) {
    if (c.number() <= kSeats) c.toggleWatching();
  } else if (roll < 60) {
    if (!busy()) leave(p, now, false);
  } else if (roll < 68) {
    if (canComeBack(p)) leave(p, now, true);
  } else if (roll < 76) {
    // A player in the game stops only briefly, or the game would wait for it past the limit.
    const bool inGame = host().gameon && c.number() <= host().numplayers;
    p.pauseUntil = now + milliseconds(inGame ? 300 + rng_.random(1700) : 1000 + rng_.random(9000));
    ++pauses_;
    c.setReading(false);
  }
}

bool Soak::turnCame(SoakClient& client) {
  Player& p = player(client);
  // Now and then a player leaves just as its turn comes, and comes back into the same seat.
  if (rng_.random(8) != 0 || !canComeBack(p)) return false;
  p.midTurn = true;
  leave(p, Clock::now(), true);
  return true;
}

void Soak::join(Player& p, Clock::time_point now) {
  p.state = Player::State::Joining;
  p.since = now;
  p.client->join();
}

void Soak::leave(Player& p, Clock::time_point now, bool rejoin) {
  p.seat = p.client->number();
  p.rejoining = rejoin;
  p.verifying = false;
  p.state = Player::State::Leaving;
  p.since = now;
  ++leaves_;
  // Half leave as a closed window does, the rest as a pulled cable.
  p.client->leave(rng_.random(2) == 0);
}

void Soak::leaveDone(Player& p, Clock::time_point now) {
  if (!p.rejoining) {
    p.state = Player::State::Away;
    p.nextAt = now + milliseconds(500 + rng_.random(6000));
    return;
  }
  // Something else freed a lower slot after all: the seat cannot be promised.
  if (nextSlot() != p.seat) {
    p.rejoining = p.midTurn = false;
  }
  join(p, now);
}

void Soak::numbered(SoakClient& client) {
  Player& p = player(client);
  if (p.state != Player::State::Joining) return;
  p.state = Player::State::Online;
  p.since = p.lastCheck = Clock::now();
  p.nextAt = p.since + milliseconds(rng_.random(1000));
  ++joins_;
  if (!p.rejoining) return;
  p.rejoining = false;
  if (client.number() != p.seat) {
    fail(joined({client.name(), " left slot ", std::to_string(p.seat), " and came back as ",
                 std::to_string(client.number()), " although that slot was the lowest free"}));
    return;
  }
  ++rejoins_;
  if (std::exchange(p.midTurn, false)) ++rejoinsMidTurn_;
  p.verifying = true;
}

bool Soak::caughtUp(const SoakClient& client) const {
  const int slot = client.number();
  const QTcpSocket* socket = slot > 0 ? host_.socketAt(slot) : nullptr;
  // The host's socket in that slot must be this client's connection, not a later one's.
  return socket && socket->peerPort() == client.localPort() &&
         host_.bytesSent(slot) == client.bytesReceived();
}

void Soak::handled(SoakClient& client) {
  Player& p = player(client);
  if (p.state == Player::State::Online) compare(p);
}

void Soak::compare(Player& p) {
  const SoakClient& c = *p.client;
  if (!failure_.empty() || !c.welcomed() || !caughtUp(c)) return;
  if (!c.hasBoard()) {
    if (p.verifying && host().gameon)
      fail(joined({c.name(), " came back into slot ", std::to_string(p.seat),
                   " while a game is on, and the host sent it no board"}));
    return;
  }
  const std::string difference = mirrorDifference(*c.view(), c.number(), host());
  ++checks_;
  if (!difference.empty()) {
    fail(joined({c.name(), " (slot ", std::to_string(c.number()),
                 ") has handled all the host sent it, yet its mirror differs: ", difference}));
    return;
  }
  p.lastCheck = Clock::now();
  if (p.verifying) {
    p.verifying = false;
    // Came back into a running game: its board came with CMD_boardstat, its hand with
    // CMD_mycards, and both have just been found equal to the host's.
    if (c.sawBoardstat()) ++rejoinsCompared_;
  }
}

void Soak::checkClients(Clock::time_point now) {
  for (Player& p : players_) {
    const SoakClient& c = *p.client;
    if (p.state != Player::State::Online || !c.reading() || !failure_.empty()) continue;
    if (c.hasBoard() && now - p.lastCheck > kCheckLimit)
      fail(joined({c.name(), " (slot ", std::to_string(c.number()),
                   ") has not been caught up with the host for 30 s although it reads"}));
    const auto oldest = c.oldestUnrelayed();
    if (oldest && now - *oldest > kRelayLimit && caughtUp(c))
      fail(joined({"the host has not relayed a line of ", c.name(), " (slot ",
                   std::to_string(c.number()), ") back to it within 10 s"}));
  }
}

void Soak::relayed(SoakClient&, int, std::string_view text) {
  // Every scripted player has a name, so a line relayed without one was relayed for a sender the
  // host no longer counts as logged in. Not a promise the soak holds the host to; it is told.
  if (!text.starts_with(' ')) return;
  if (namelessRelays_++ == 0) namelessExample_ = std::string(text);
}

void Soak::closed(SoakClient& client, bool asked) {
  Player& p = player(client);
  if (!asked) {
    fail(joined({"the host closed the connection of ", client.name(), " (slot ",
                 std::to_string(p.seat ? p.seat : client.number()),
                 ") although it kept to the rules"}));
    return;
  }
}

void Soak::fault(SoakClient& client, const std::string& why) {
  fail(joined({client.name(), " (slot ", std::to_string(client.number()), "): ", why}));
}

long Soak::liveSockets() const {
  long live = 0;
  for (const Player& p : players_)
    if (!p.client->unconnected()) ++live;
  for (int slot = 1; slot <= kTableSlots; ++slot)
    if (host_.socketAt(slot)) ++live;
  return live;
}

void Soak::takeSample(const char* label, bool print) {
  Sample sample{elapsed(), sampleProcess(), liveSockets()};
  samples_.push_back(sample);
  if (print)
    std::printf("%9.3f %-6s %s (%ld of them sockets of connections)\n", sample.at, label,
                describe(sample.process).c_str(), sample.liveSockets);
  std::fflush(stdout);
  if (!warm_ || !failure_.empty()) return;
  const long rssGrowth = sample.process.rssKiB - warm_->process.rssKiB;
  const long fdGrowth = sample.ownFds() - warm_->ownFds();
  if (rssGrowth > kRssMarginKiB)
    fail(joined({"resident memory grew by ", std::to_string(rssGrowth),
                 " KiB since warm-up (margin ", std::to_string(kRssMarginKiB), " KiB)"}));
  else if (fdGrowth > kFdMargin)
    fail(joined({"open descriptors besides live sockets grew by ", std::to_string(fdGrowth),
                 " since warm-up (margin ", std::to_string(kFdMargin), ")"}));
}

void Soak::finish() {
  if (std::exchange(finished_, true)) return;
  ticker_.stop();
  if (failure_.empty()) takeSample("end", true);
  for (Player& p : players_) {
    if (p.state == Player::State::Away) continue;
    p.state = Player::State::Leaving;
    p.client->leave(false);
  }
  long relayedLines = 0;
  long clientMoves = 0;
  for (const Player& p : players_) {
    relayedLines += p.client->linesRelayed();
    clientMoves += p.client->moves();
  }
  const Sample& first = samples_.front();
  const Sample& middle = samples_[middleSample_];
  const Sample& last = samples_.back();
  std::printf(
      "soak %s: seed %llu, %.0f s, games %ld started %ld ended, rounds %ld (%ld drawn), turns %ld, "
      "client moves %ld, "
      "joins %ld, rejoins %ld (%ld mid-turn, %ld into a running game with board and hand "
      "compared), leaves %ld, "
      "pauses %ld, lines %ld sent %ld relayed back, checks %ld, rss KiB %ld/%ld/%ld, "
      "fds %ld/%ld/%ld\n",
      failure_.empty() ? "passed"
      : interrupted_   ? "interrupted"
                       : "FAILED",
      static_cast<unsigned long long>(options_.seed), elapsed(), gamesStarted_, gamesEnded_,
      host().counters.rounds, host().counters.draws, turns_, clientMoves, joins_, rejoins_,
      rejoinsMidTurn_, rejoinsCompared_, leaves_, pauses_, linesSent_, relayedLines, checks_,
      first.process.rssKiB, middle.process.rssKiB, last.process.rssKiB, first.process.fds,
      middle.process.fds, last.process.fds);
  if (namelessRelays_ > 0)
    std::printf(
        "note: clients received %ld chat lines relayed without the sender's name, "
        "e.g. \"%s\"\n",
        namelessRelays_, namelessExample_.c_str());
  std::fflush(stdout);
  QCoreApplication::exit(exitCode_);
}

}  // namespace

int runSoak(const SoakOptions& options) {
  Soak soak(options);
  return soak.run();
}

}  // namespace kivane::soak
