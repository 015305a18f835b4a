// One decision of the computer player in the middle of a game.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "host/board.h"
#include "host/bot.h"

namespace kivane {
namespace {

// Carries out a move on the state the way the host would, without checks or messages.
void apply(HostState& state, int seat, const BotMove& move) {
  Hand& hand = state.slot(seat).hand;
  const int colour = chipColour(seat, state.numplayers);
  switch (move.kind) {
    case BotMove::Place:
      state.board.at(move.x, move.y).chip = static_cast<std::uint8_t>(colour);
      hand[move.slot] = static_cast<std::uint8_t>(state.deck.getcard());
      break;
    case BotMove::Remove:
      state.board.at(move.x, move.y).chip = 0;
      hand[move.slot] = static_cast<std::uint8_t>(state.deck.getcard());
      break;
    case BotMove::Exchange:
      hand[move.slot] = static_cast<std::uint8_t>(state.deck.getcard());
      break;
    case BotMove::Pass:
      break;
  }
}

// Whether `colour` holds five squares in a row anywhere, corners counting for it.
bool hasFive(const Board& board, int colour) {
  static constexpr std::array<std::array<int, 2>, 4> kDirections{{{1, 0}, {0, 1}, {1, 1}, {1, -1}}};
  for (int x = 0; x < kBoardSide; ++x)
    for (int y = 0; y < kBoardSide; ++y)
      for (const auto& [dx, dy] : kDirections) {
        int run = 0;
        for (int cx = x, cy = y; run < 5 && onBoard(cx, cy); cx += dx, cy += dy, ++run)
          if (!isCornerSquare(cx, cy) && board.at(cx, cy).chip != colour) break;
        if (run == 5) return true;
      }
  return false;
}

// Positions after `moves` moves of two-player games between computer players, each from its own
// deal, so that the figure is not one lucky board. A game that ends sooner with a Zodezazi gives
// no position: no turn is ever played on a board that holds one.
std::vector<HostState> midGamePositions(int count, int moves) {
  std::vector<HostState> positions;
  for (std::uint64_t game = 1; static_cast<int>(positions.size()) < count; ++game) {
    Rng rng(game);
    HostState state;
    state.numplayers = 2;
    state.board = createboard(kFixedBoard, rng);
    state.deck.shufflecards(rng);
    for (int k = 1; k <= kHandSlots; ++k)
      for (int seat = 1; seat <= 2; ++seat)
        state.slot(seat).hand[k] = static_cast<std::uint8_t>(state.deck.getcard());
    bool over = false;
    for (int move = 0; move < moves && !over; ++move) {
      const int seat = move % 2 + 1;
      apply(state, seat, computerplay(state, seat, rng));
      over = hasFive(state.board, seat);
    }
    if (over) continue;
    state.currentplayer = moves % 2 + 1;
    positions.push_back(state);
  }
  return positions;
}

void BM_ComputerplayMidGame(benchmark::State& bench) {
  const std::vector<HostState> positions = midGamePositions(64, 30);
  Rng rng(7);
  std::size_t i = 0;
  for (auto _ : bench) {
    const HostState& state = positions[i++ % positions.size()];
    BotMove move = computerplay(state, state.currentplayer, rng);
    benchmark::DoNotOptimize(move);
  }
}
BENCHMARK(BM_ComputerplayMidGame);

}  // namespace
}  // namespace kivane

BENCHMARK_MAIN();
