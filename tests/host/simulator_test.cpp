// Whole games of computer players: they always end, nobody's move is refused, a seed replays.
#include "host/simulator.h"

#include <gtest/gtest.h>

#include <numeric>

namespace kivane {
namespace {

struct GameType {
  int players;
  int boardtype;
  long games;  // enough to meet the rare positions (full boards, spent decks) under sanitizers
};

class SimulatedGames : public ::testing::TestWithParam<GameType> {};

TEST_P(SimulatedGames, EndWithAWinnerAndNoRefusedMove) {
  const GameType type = GetParam();
  const SimResult r = simulate({type.games, type.players, 3, type.boardtype, 20261212});
  EXPECT_EQ(r.games, type.games);
  EXPECT_EQ(r.unfinished, 0);
  EXPECT_EQ(r.refused, 0);
  EXPECT_EQ(std::accumulate(r.wins.begin(), r.wins.end(), 0L), type.games);
  const int sides = type.players == 4 ? 2 : type.players;
  for (int side = 1; side <= 4; ++side) {
    if (side <= sides)
      EXPECT_GT(r.wins[static_cast<std::size_t>(side)], 0) << side;
    else
      EXPECT_EQ(r.wins[static_cast<std::size_t>(side)], 0) << side;
  }
  EXPECT_GE(r.rounds, 3 * type.games);  // at least playto rounds per game
  EXPECT_GT(r.moves, 5 * r.rounds);
}

INSTANTIATE_TEST_SUITE_P(EveryGameType, SimulatedGames,
                         ::testing::Values(GameType{2, 1, 400}, GameType{3, 1, 300},
                                           GameType{4, 1, 300}, GameType{2, 0, 200},
                                           GameType{4, 0, 150}),
                         [](const auto& test) {
                           return std::to_string(test.param.players) + "Players" +
                                  (test.param.boardtype == 1 ? "Random" : "Fixed");
                         });

TEST(SimulatedGames, TheSameSeedReplaysEveryEvent) {
  const SimOptions options{30, 3, 2, 1, 77};
  const SimResult a = simulate(options);
  const SimResult b = simulate(options);
  EXPECT_EQ(a.digest, b.digest);
  EXPECT_EQ(a.moves, b.moves);
  EXPECT_EQ(a.wins, b.wins);
  EXPECT_EQ(a.virtualMs, b.virtualMs);

  SimOptions other = options;
  other.seed = 78;
  EXPECT_NE(simulate(other).digest, a.digest);
}

// The rule-following level must play exactly as it always has: these digests were taken before
// the strong level existed, and every event of every game goes into them.
TEST(SimulatedGames, ClassicPlayReplaysTheGamesItAlwaysPlayed) {
  struct Case {
    int players;
    std::uint64_t digest;
  };
  for (const Case& c : {Case{2, 0xdc9075e377761850ull}, Case{3, 0xb369a4de3b4b8956ull},
                        Case{4, 0x343c80ab386397e2ull}})
    EXPECT_EQ(simulate({100, c.players, 3, 1, 5}).digest, c.digest) << c.players << " players";
}

}  // namespace
}  // namespace kivane
