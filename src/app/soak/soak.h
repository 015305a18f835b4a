#pragma once
// The soak's conductor: the host, the scripted players and what each is planned to do next, the
// checks and the figures. soak_run.cpp runs the host and holds it to its promises;
// soak_script.cpp decides what the players do.

#include <QTimer>
#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/soak/counting_host.h"
#include "app/soak/resources.h"
#include "app/soak/soak_client.h"
#include "app/soak/soak_run.h"

namespace kivane::soak {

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

// The whole run.
class Soak : public SoakClientOwner {
 public:
  explicit Soak(const SoakOptions& options);
  // The clients and the host's callbacks point at it.
  Soak(const Soak&) = delete;
  Soak& operator=(const Soak&) = delete;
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
  double elapsed() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }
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
  // Fails the run when the watch says the process has grown.
  void judge(const std::string& grown);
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
  Clock::time_point lastTurn_;
  Clock::time_point gameStarted_;
  Clock::time_point gameEnded_;
  bool finished_ = false;
  bool interrupted_ = false;
  std::deque<std::string> log_;
  std::optional<ResourceWatch> resources_;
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

}  // namespace kivane::soak
