// Whole games of computer players on the core, as kivane-sim plays them.
#include <benchmark/benchmark.h>

#include "host/simulator.h"

namespace kivane {
namespace {

// One complete two-player game to 3 on a random board, a new seed each time.
void BM_SimulateTwoPlayerGameToThree(benchmark::State& state) {
  std::uint64_t seed = 1;
  long rounds = 0;
  for (auto _ : state) {
    const SimResult result = simulate({1, 2, 3, 1, seed++});
    rounds += result.rounds;
  }
  state.counters["rounds_per_game"] =
      benchmark::Counter(static_cast<double>(rounds) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SimulateTwoPlayerGameToThree)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kivane

BENCHMARK_MAIN();
