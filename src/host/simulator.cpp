#include "host/simulator.h"

#include "host/host.h"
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

  std::uint64_t digest = 0xCBF29CE484222325ull;
  int lastWinner = 0;
};

// No game of a few points lasts this long; a run that does is stuck, not slow.
constexpr long kGameLimitMs = 48L * 3600 * 1000;

}  // namespace

SimResult simulate(const SimOptions& options, const std::function<void(long)>& progress) {
  FingerprintClock clock;
  HostCore core(clock, options.seed);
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
  return result;
}

}  // namespace kivane
