// Line detection, and one CMD_placechip handled end to end by the host core.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_host.h"
#include "host/board.h"
#include "host/host.h"
#include "host/lines.h"
#include "protocol/catalogue.h"

namespace kivane {
namespace {

struct Placement {
  Board board;
  int colour, x, y;
};

// Mid-round positions: about forty chips of two colours at random, and the square just taken.
std::vector<Placement> midRoundPlacements(int count) {
  Rng rng(42);
  std::vector<Placement> placements;
  while (static_cast<int>(placements.size()) < count) {
    Board board = createboard(kFixedBoard, rng);
    for (int chips = 0; chips < 40; ++chips) {
      const int x = rng.random(kBoardSide), y = rng.random(kBoardSide);
      if (!isCornerSquare(x, y)) board.at(x, y).chip = static_cast<std::uint8_t>(1 + chips % 2);
    }
    int x, y;
    do {
      x = rng.random(kBoardSide);
      y = rng.random(kBoardSide);
    } while (isCornerSquare(x, y));
    board.at(x, y).chip = 1;
    placements.push_back({board, 1, x, y});
  }
  return placements;
}

void BM_checkforkivane_midRound(benchmark::State& state) {
  const std::vector<Placement> placements = midRoundPlacements(64);
  std::size_t i = 0, found = 0;
  for (auto _ : state) {
    const Placement& p = placements[i++ & 63];
    const Line line = checkforkivane(p.board, p.colour, p.x, p.y);
    found += static_cast<std::size_t>(line.count);
    benchmark::DoNotOptimize(line);
  }
  state.counters["lines"] = static_cast<double>(found);
}
BENCHMARK(BM_checkforkivane_midRound);

// The costliest miss: long runs in three directions that stop short, then the line in the fourth.
void BM_checkforkivane_fallingDiagonal(benchmark::State& state) {
  Rng rng(1);
  Board board = createboard(kFixedBoard, rng);
  for (int i = 1; i <= 8; ++i) board.at(i, i).chip = 1;
  for (int x : {2, 3, 5, 6}) board.at(x, 4).chip = 1;
  for (int y : {2, 3, 5, 6}) board.at(4, y).chip = 1;
  for (int d : {1, 2}) board.at(4 - d, 4 + d).chip = board.at(4 + d, 4 - d).chip = 1;
  for (auto _ : state) {
    const Line line = checkforkivane(board, 1, 4, 4);
    benchmark::DoNotOptimize(line);
  }
}
BENCHMARK(BM_checkforkivane_fallingDiagonal);

// Bytes of a CMD_placechip in, framed, queued, dispatched, checked, the chip put down, the line
// looked for, CMD_playchip built and sent to four connections, the refill scheduled. The reset
// of the square and the turn between iterations is a few stores, timed with the rest.
void BM_placechipEndToEnd(benchmark::State& state) {
  CountingIo io;
  HostCore core(io, 1);
  core.start();
  loginPlayers(core, {"Ann", "Bob", "Cid", "Dee"});
  core.received(1, proto::startgameRequest({"Ann", 3, 1, kFixedBoard}));
  core.timerFired(HostTimer::Sock);
  HostState& s = core.stateForSetup();
  if (!s.gameon || s.currentplayer != 1) {
    state.SkipWithError("no game");
    return;
  }
  // Some chips around the square, so that the line search walks a little.
  for (int x : {2, 3, 5}) s.board.at(x, 4).chip = 1;
  for (int y : {3, 5}) s.board.at(4, y).chip = 1;
  const std::uint8_t card = s.board.at(4, 4).card;
  const std::string message = proto::placechip({1, 4, 4, 1});

  for (auto _ : state) {
    s.board.at(4, 4).chip = 0;
    s.slot(1).hand[1] = card;
    s.currentplayer = 1;
    s.turnTaken = false;
    s.pending = Step::None;
    core.received(1, message);
    core.timerFired(HostTimer::Sock);
  }
  if (s.board.at(4, 4).chip != 1) state.SkipWithError("the chip was not placed");
  benchmark::DoNotOptimize(io.sent);
}
BENCHMARK(BM_placechipEndToEnd);

}  // namespace
}  // namespace kivane

BENCHMARK_MAIN();
