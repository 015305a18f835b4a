#include "host/simulator.h"

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

#include "host/host.h"
#include "host/strong_bot.h"
#include "host/virtual_clock.h"

namespace kivane {

namespace {

// A virtual clock that keeps no messages, only a running fingerprint of the host's event lines
// (FNV-1a), so that a long run needs no memory and still tells whether two runs were the same.
class FingerprintClock : public VirtualClock {
 public:
  FingerprintClock() { keepLog = false; }
  void send(int, std::string_view) override {}
  void log(std::string_view line) override {
    for (unsigned char c : line) digest = (digest ^ c) * 0x100000001B3ull;
    digest = (digest ^ '\n') * 0x100000001B3ull;
  }
  void gameOver(int winner, int) override { lastWinner = winner; }
  // Thinks at once, as the default does, and keeps how long it took; the virtual clock does
  // not move meanwhile.
  std::optional<BotMove> think(const ThinkRequest& request) override {
    const auto start = std::chrono::steady_clock::now();
    const BotMove move = strongplay(request);
    thinkMs.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
    return move;
  }

  std::uint64_t digest = 0xCBF29CE484222325ull;
  int lastWinner = 0;
  std::vector<double> thinkMs;
};

ThinkTimes summary(std::vector<double> times) {
  ThinkTimes t;
  t.moves = static_cast<long>(times.size());
  if (times.empty()) return t;
  std::sort(times.begin(), times.end());
  const auto at = [&times](double q) {
    return times[static_cast<std::size_t>(q * static_cast<double>(times.size() - 1) + 0.5)];
  };
  t.median = at(0.5);
  t.p99 = at(0.99);
  t.max = times.back();
  return t;
}

// No game of a few points lasts this long; a run that does is stuck, not slow.
constexpr long kGameLimitMs = 48L * 3600 * 1000;

}  // namespace

SimResult simulate(const SimOptions& options, const std::function<void(long)>& progress) {
  FingerprintClock clock;
  HostOptions hostOptions;
  hostOptions.botLevels = options.levels;
  hostOptions.thinkMs = options.thinkMs;
  hostOptions.thinkIterations = options.thinkIterations;
  HostCore core(clock, options.seed, hostOptions);
  core.setBotSpeed(kDefaultBotDelayMs);
  SimResult result;
  const int partnersSide[] = {0, 1, 2, 1, 2};

  for (long game = 0; game < options.games; ++game) {
    clock.lastWinner = 0;
    core.startGameAsHost(options.playto, options.players - 1, options.boardtype);
    const long start = clock.now();
    while (core.state().gameon && clock.now() - start < kGameLimitMs)
      if (!clock.step(core)) break;

    if (clock.lastWinner == 0) {
      ++result.unfinished;
    } else {
      const int winner = clock.lastWinner;
      ++result.wins[static_cast<std::size_t>(options.players == 4 ? partnersSide[winner] : winner)];
    }
    ++result.games;
    if (progress) progress(result.games);
  }
  const HostCounters& counters = core.state().counters;
  result.rounds = counters.rounds;
  result.draws = counters.draws;
  result.moves = counters.moves;
  result.refused = counters.botRefused;
  result.digest = clock.digest;
  result.virtualMs = clock.now();
  result.thinking = summary(std::move(clock.thinkMs));
  return result;
}

}  // namespace kivane
