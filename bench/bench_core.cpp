// Framing and dispatch of the host, and laying out a round.
#include <benchmark/benchmark.h>

#include "bench_host.h"
#include "host/board.h"
#include "host/host.h"
#include "protocol/catalogue.h"

namespace kivane {
namespace {

void BM_FrameOneLine(benchmark::State& state) {
  proto::Framer framer;
  const std::string message = proto::placechip({2, 4, 7, 3});
  std::size_t lines = 0;
  for (auto _ : state) {
    framer.feed(message, [&](std::string&& line) { lines += line.size(); });
  }
  benchmark::DoNotOptimize(lines);
}
BENCHMARK(BM_FrameOneLine);

// Bytes in, cut into a line, queued, dispatched on the next tick, relayed to two players.
void BM_FrameAndDispatchChat(benchmark::State& state) {
  CountingIo io;
  HostCore core(io, 1);
  core.start();
  loginPlayers(core, {"Ann", "Bob"});
  const std::string message = proto::chat({2, "good luck, have fun|clBlue"});
  for (auto _ : state) {
    core.received(2, message);
    core.timerFired(HostTimer::Sock);
  }
  benchmark::DoNotOptimize(io.sent);
}
BENCHMARK(BM_FrameAndDispatchChat);

void BM_CreateboardAndShuffle(benchmark::State& state) {
  Rng rng(7);
  Deck deck;
  const int boardtype = static_cast<int>(state.range(0));
  for (auto _ : state) {
    Board board = createboard(boardtype, rng);
    deck.shufflecards(rng);
    benchmark::DoNotOptimize(board);
    benchmark::DoNotOptimize(deck);
  }
}
BENCHMARK(BM_CreateboardAndShuffle)->Arg(kFixedBoard)->Arg(kRandomBoard);

}  // namespace
}  // namespace kivane

BENCHMARK_MAIN();
