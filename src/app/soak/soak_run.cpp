#include "app/soak/soak_run.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <algorithm>
#include <cstdio>
#include <utility>

#include "app/soak/mirror.h"
#include "app/soak/soak.h"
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
// A reading client with a board is caught up with the host at least this often.
constexpr seconds kCheckLimit{30};
constexpr milliseconds kNextGamePause{21 * kStepTickMs};
constexpr std::size_t kLogLinesKept = 40;

double secondsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

}  // namespace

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
  // Warm-up: the first fifth of the run, at least 5 s and at most a minute.
  const double runSeconds = options_.minutes * 60;
  resources_.emplace(std::clamp(runSeconds / 5, 5.0, 60.0), runSeconds / 2);
  std::printf("soak: seed %llu, %g minutes, %d clients, host on 127.0.0.1 port %u\n",
              static_cast<unsigned long long>(options_.seed), options_.minutes, options_.clients,
              static_cast<unsigned>(host_.serverPort()));
  judge(resources_->take(0, "start", 0));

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
  if (failure_.empty()) judge(resources_->tick(elapsed(), liveSockets()));
}

void Soak::judge(const std::string& grown) {
  if (!grown.empty()) fail(grown);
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

void Soak::finish() {
  if (std::exchange(finished_, true)) return;
  ticker_.stop();
  if (failure_.empty()) judge(resources_->take(elapsed(), "end", liveSockets()));
  // A run in which no client was ever found caught up has checked nothing, whatever else it saw.
  if (failure_.empty() && checks_ == 0) fail("no client was ever caught up to be compared");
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
  const ProcessSample& first = resources_->first();
  const ProcessSample& middle = resources_->middle();
  const ProcessSample& last = resources_->last();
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
      first.rssKiB, middle.rssKiB, last.rssKiB, first.fds, middle.fds, last.fds);
  if (namelessRelays_ > 0)
    std::printf(
        "note: clients received %ld chat lines relayed without the sender's name, "
        "e.g. \"%s\"\n",
        namelessRelays_, namelessExample_.c_str());
  std::fflush(stdout);
  QCoreApplication::exit(exitCode_);
}

int runSoak(const SoakOptions& options) {
  Soak soak(options);
  return soak.run();
}

}  // namespace kivane::soak
