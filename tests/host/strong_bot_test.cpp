// The strong computer player: the moves a position forces, that it cannot see hidden cards, that
// it stops when told, and that the host plays its moves and drops late ones.
#include "host/strong_bot.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <thread>
#include <vector>

#include "bot_position.h"
#include "host/move_rules.h"
#include "host/simulator.h"
#include "host/virtual_clock.h"

namespace kivane::testing {
namespace {

// What a forced move spends and what it must achieve.
enum class Spend { Plain, Wild, Bomb };
enum class Outcome { Wins, BlocksEveryLine };

struct TacticCase {
  const char* name;
  int numplayers;
  int seat;
  const char* picture;
  Cards hand;
  Spend spend;
  Outcome outcome;
};

void PrintTo(const TacticCase& c, std::ostream* os) {
  *os << c.name;
}

// Own row of four in row 5, free at both ends ((1,5) card 46, (6,5) card 36), while the
// opponent's column of four in column 8 would win at (8,0) or (8,5): winning comes first.
constexpr const char* kOwnFourAndTheirs = R"(
  * . . . . . . . . *
  . . . . . . . . 2 .
  . . . . . . . . 2 .
  . . . . . . . . 2 .
  . . . . . . . . 2 .
  . . 1 1 1 1 . . . .
  . . . . . . . . . .
  . . . . . . . . . .
  . . . . . . . . . .
  * . . . . . . . . *)";

// Three own chips after corner (0,0): (4,0), card 41, makes five.
constexpr const char* kThreeFromTheCorner = R"(
  * 1 1 1 . . . . . *
  . . . . . . . . . .
  . . . . . . 2 . . .
  . . . . . . 2 . . .
  . . . . . . . . . .
  . . . . . . . 2 . .
  . . . . . . . . . .
  . . . . . . . . . .
  . . . . . . . . . .
  * . . . . . . . . *)";

// The opponent's four in column 4, closed above by our chip: only (4,7), card 12, wins for it.
constexpr const char* kClosedFour = R"(
  * . . . . . . . . *
  . . . . . . . . . .
  . . . . 1 . . . . .
  . . . . 2 . . . . .
  . . . . 2 . . . . .
  . . . . 2 . . . . .
  . . . . 2 . . . . .
  . . . . . . . . . .
  . . . . . . . . . .
  * . . . . . . . . *)";

// The same four open at both ends, (4,2) card 16 and (4,7) card 12: one chip cannot stop it.
constexpr const char* kOpenFour = R"(
  * . . . . . . . . *
  . . . . . . . . . .
  . . . . . . . . . .
  . . . . 2 . . . . .
  . . . . 2 . . . . .
  . . . . 2 . . . . .
  . . . . 2 . . . . .
  . . . . . . . . . .
  . . . . . . . . . .
  * . . . . . . . . *)";

// Three players: colour 3 has four in row 8, closed on the left; (6,8), card 38, wins for it.
constexpr const char* kThirdColoursFour = R"(
  * . . . . . . . . *
  . . . . . . . . . .
  . . . . . . . . . .
  . . . . . . . . . .
  . . . . . . . . . .
  . . . . . . . . . .
  . . . . . . . . . .
  . . . . . . . . . .
  . 1 3 3 3 3 . . . .
  * . . . . . . . . *)";

// Partners: seat 1 left four chips of colour 1 in row 2; seat 3 finishes at (2,2) or (7,2).
constexpr const char* kPartnersFour = R"(
  * . . . . . . . . *
  . . . . . . . . . .
  . . . 1 1 1 1 . . .
  . . . . . . . . . .
  . . . 2 . . . . . .
  . . . 2 . . . . . .
  . . . 2 . . . . . .
  . . . . . . . . . .
  . . . . . . . . . .
  * . . . . . . . . *)";

// Cards that make no line in any position below.
constexpr int kJunk1 = 5, kJunk2 = 6, kJunk3 = 9;

const TacticCase kTactics[] = {
    {"WinWithPlainCard",
     2,
     1,
     kOwnFourAndTheirs,
     {30, 45, 36, kJunk1, kJunk2, kJunk3, 11},
     Spend::Plain,
     Outcome::Wins},
    {"WinWithWildCard",
     2,
     1,
     kOwnFourAndTheirs,
     {30, 45, kWild2, kJunk1, kJunk2, kJunk3, 11},
     Spend::Wild,
     Outcome::Wins},
    {"WinThroughTheCorner",
     2,
     1,
     kThreeFromTheCorner,
     {kJunk1, kJunk2, kJunk3, 20, 41, 11, 12},
     Spend::Plain,
     Outcome::Wins},
    {"PartnersFinishTheirLine",
     4,
     3,
     kPartnersFour,
     {kJunk1, 19, kJunk2, kJunk3, 11, 13, 0},
     Spend::Plain,
     Outcome::Wins},
    {"BlockWithPlainCard",
     2,
     1,
     kClosedFour,
     {kJunk1, kJunk2, kWild1, kBomb1, 12, kJunk3, 11},
     Spend::Plain,
     Outcome::BlocksEveryLine},
    {"BlockWithWildCard",
     2,
     1,
     kClosedFour,
     {kJunk1, kJunk2, kBomb1, kWild1, kJunk3, 11, 13},
     Spend::Wild,
     Outcome::BlocksEveryLine},
    {"BlockWithBombWithoutTheCard",
     2,
     1,
     kClosedFour,
     {kJunk1, kJunk2, kBomb2, kJunk3, 11, 13, 1},
     Spend::Bomb,
     Outcome::BlocksEveryLine},
    {"BlockOpenFourWithBomb",
     2,
     1,
     kOpenFour,
     {12, 16, kJunk1, kBomb1, kJunk2, kJunk3, 11},
     Spend::Bomb,
     Outcome::BlocksEveryLine},
    {"BlockTheOtherOpponent",
     3,
     2,
     kThirdColoursFour,
     {kJunk1, kJunk2, 38, kJunk3, 11, 13, 1},
     Spend::Plain,
     Outcome::BlocksEveryLine},
};

// A position with the other seats' hands dealt from the deck, as in a game.
HostState dealtPosition(const TacticCase& c) {
  HostState state = position(c.numplayers, c.seat, c.picture, c.hand, 0);
  const int handSize = handSizeFor(c.numplayers);
  for (int seat = 1; seat <= c.numplayers; ++seat)
    for (int k = 1; k <= handSize && seat != c.seat; ++k)
      state.slot(seat).hand[k] = static_cast<std::uint8_t>(state.deck.getcard());
  return state;
}

// Any line a colour other than `colour` could complete with its next chip; checked with the
// host's own line finder, square by square.
bool opponentCanComplete(const Board& board, int colour, int numplayers) {
  const int colours = isPartnersGame(numplayers) ? 2 : numplayers;
  for (int other = 1; other <= colours; ++other) {
    if (other == colour) continue;
    for (int x = 0; x < kBoardSide; ++x)
      for (int y = 0; y < kBoardSide; ++y) {
        if (isCornerSquare(x, y) || board.at(x, y).chip != 0) continue;
        Board after = board;
        if (!placeChip(after, other, x, y).empty()) return true;
      }
  }
  return false;
}

class ForcedMoves : public ::testing::TestWithParam<TacticCase> {};

TEST_P(ForcedMoves, AreFoundOnEverySeed) {
  const TacticCase& c = GetParam();
  const HostState state = dealtPosition(c);
  const int colour = chipColour(c.seat, c.numplayers);
  if (c.outcome == Outcome::BlocksEveryLine) {
    ASSERT_TRUE(opponentCanComplete(state.board, colour, c.numplayers));
  }
  for (std::uint64_t seed = 1; seed <= 100; ++seed) {
    const BotMove move = strongplay({seatViewOf(state, c.seat), 1000, 2, seed, 1});
    const int card = state.slot(c.seat).hand[move.slot];
    Board after = state.board;
    bool line = false;
    if (c.spend == Spend::Bomb) {
      ASSERT_EQ(move.kind, BotMove::Remove) << "seed " << seed;
      ASSERT_FALSE(removalError(after, card, move.x, move.y)) << "seed " << seed;
      ASSERT_NE(after.at(move.x, move.y).chip, colour) << "seed " << seed;
      after.at(move.x, move.y).chip = 0;
    } else {
      ASSERT_EQ(move.kind, BotMove::Place) << "seed " << seed;
      ASSERT_FALSE(isCornerSquare(move.x, move.y));
      ASSERT_FALSE(placementError(after, card, move.x, move.y, false)) << "seed " << seed;
      ASSERT_EQ(isWild(card), c.spend == Spend::Wild) << "seed " << seed << " card " << card;
      line = !placeChip(after, colour, move.x, move.y).empty();
    }
    if (c.outcome == Outcome::Wins)
      ASSERT_TRUE(line) << "seed " << seed << " at " << move.x << "," << move.y;
    else
      ASSERT_FALSE(opponentCanComplete(after, colour, c.numplayers)) << "seed " << seed;
  }
}

INSTANTIATE_TEST_SUITE_P(Positions, ForcedMoves, ::testing::ValuesIn(kTactics),
                         [](const auto& test) { return std::string(test.param.name); });

// Positions of a real game of computer players, at the turn of `count` different seats.
std::vector<HostState> gamePositions(int numplayers, int count) {
  VirtualClock clock;
  clock.keepLog = false;
  HostCore core(clock, 424242);
  core.start();
  core.startGameAsHost(3, numplayers - 1, kRandomBoard);
  std::vector<HostState> positions;
  long taken = -1;
  while (static_cast<int>(positions.size()) < count && core.state().gameon && clock.step(core)) {
    const HostState& s = core.state();
    const long moves = s.counters.moves;
    if (moves < 8 || moves % 7 != 0 || moves == taken) continue;
    if (s.currentplayer < 1 || s.turnTaken || s.pending != Step::None) continue;
    if (tacticalMove(seatViewOf(s, s.currentplayer))) continue;  // the search must run
    positions.push_back(s);
    taken = moves;
  }
  return positions;
}

TEST(StrongSearch, SeesNeitherOtherHandsNorTheDeckOrder) {
  for (int numplayers : {2, 3, 4}) {
    const std::vector<HostState> positions = gamePositions(numplayers, 4);
    ASSERT_EQ(positions.size(), 4u);
    for (const HostState& a : positions) {
      const int seat = a.currentplayer;
      HostState b = a;
      Rng other(7);
      b.deck.shufflecards(other);
      while (b.deck.dealt() < a.deck.dealt()) b.deck.getcard();
      for (int s = 1; s <= numplayers; ++s) {
        Hand& hand = b.slot(s).hand;
        for (int k = 1; k <= kHandSlots && s != seat; ++k)
          if (hand[k] != kNoCard) hand[k] = static_cast<std::uint8_t>(hand[k] % kDeckCodes + 1);
      }
      for (std::uint64_t seed : {3u, 4u}) {
        const BotMove fromA = strongplay({seatViewOf(a, seat), 60'000, 12, seed, 1});
        const BotMove fromB = strongplay({seatViewOf(b, seat), 60'000, 12, seed, 1});
        EXPECT_EQ(fromA, fromB) << numplayers << " players, seat " << seat << ", seed " << seed;
      }
    }
  }
}

TEST(StrongSearch, StopsWhenTold) {
  const HostState state = gamePositions(2, 1).at(0);
  const ThinkRequest request{seatViewOf(state, state.currentplayer), 60'000, 0, 5, 1};
  std::atomic<bool> stop{true};
  const auto started = std::chrono::steady_clock::now();
  const BotMove atOnce = strongplay(request, &stop);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
  EXPECT_EQ(atOnce.seat, state.currentplayer);

  // Stopped from another thread while it thinks, as the host does when the turn is over.
  stop = false;
  std::thread stopper([&stop] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    stop = true;
  });
  const auto thinking = std::chrono::steady_clock::now();
  strongplay(request, &stop);
  stopper.join();
  EXPECT_LT(std::chrono::steady_clock::now() - thinking, std::chrono::seconds(5));
}

TEST(StrongSearch, BudgetNeverRunsPastTheDelayByMoreThanFiftyMs) {
  struct Case {
    int thinkMs, delayMs, budget;
  };
  for (const Case& c : {Case{150, 500, 150}, Case{150, 50, 100}, Case{150, 0, 50},
                        Case{20, 250, 20}, Case{0, 500, 0}})
    EXPECT_EQ(thinkBudgetMs(c.thinkMs, c.delayMs), c.budget) << c.thinkMs << "/" << c.delayMs;
}

TEST(BotLevels, ReadAndWriteTheirText) {
  EXPECT_EQ(parseLevel("classic"), BotLevel::Classic);
  EXPECT_EQ(parseLevel("strong"), BotLevel::Strong);
  for (const char* wrong : {"", "Strong", "strong ", "strongest", "1"})
    EXPECT_EQ(parseLevel(wrong), std::nullopt) << wrong;
  for (BotLevel level : {BotLevel::Classic, BotLevel::Strong})
    EXPECT_EQ(parseLevel(levelText(level)), level);
}

// A clock that keeps every thinking request for the test to answer when it chooses, as the Qt
// shell's worker does.
class LateThinker : public VirtualClock {
 public:
  std::optional<BotMove> think(const ThinkRequest& request) override {
    requests.push_back(request);
    return std::nullopt;
  }
  std::vector<ThinkRequest> requests;
};

// The seat thinks while the computer's delay runs: an answer within the delay is played when the
// delay is over, a later one the moment it comes; only the answer to the open turn counts.
TEST(StrongSeat, ThinksDuringTheDelayAndPlaysOnlyTheAnswerToItsOpenTurn) {
  for (const long answerAfterMs : {0L, 300L, 10'000L}) {
    SCOPED_TRACE(answerAfterMs);
    LateThinker clock;
    clock.keepLog = false;
    HostOptions options;
    options.botLevels = {BotLevel::Classic, BotLevel::Strong, BotLevel::Classic};
    HostCore core(clock, 99, options);
    core.start();
    core.startGameAsHost(3, 1, kRandomBoard);
    while (clock.requests.empty() && clock.step(core)) {
    }
    ASSERT_EQ(clock.requests.size(), 1u);
    const ThinkRequest request = clock.requests.front();
    EXPECT_EQ(request.view.seat, 1);
    EXPECT_EQ(request.budgetMs, kDefaultThinkMs);
    // Asked as the turn began, with the whole delay still to run.
    const long delayEnds = clock.dueAt(HostTimer::Computer);
    EXPECT_EQ(delayEnds - clock.now(), options.botSpeedMs);
    const long moves = core.state().counters.moves;

    clock.advance(core, answerAfterMs);
    EXPECT_EQ(core.state().counters.moves, moves);
    const BotMove move = strongplay(request);
    core.computerMoved(request.ticket + 1, move);  // no such request
    core.computerMoved(request.ticket, move);
    if (clock.now() < delayEnds) {
      EXPECT_EQ(core.state().counters.moves, moves);
      clock.advance(core, delayEnds - clock.now() - 1);
      EXPECT_EQ(core.state().counters.moves, moves);
      clock.advance(core, 1);
    }
    EXPECT_EQ(core.state().counters.moves, moves + 1);
    EXPECT_EQ(core.state().counters.botRefused, 0);
    core.computerMoved(request.ticket, move);  // answered already
    EXPECT_EQ(core.state().counters.moves, moves + 1);
  }
}

TEST(StrongAgainstClassic, GamesEndWithoutARefusedMoveAndReplay) {
  struct Case {
    int players;
    std::array<BotLevel, kSeats + 1> levels;
  };
  constexpr auto S = BotLevel::Strong, C = BotLevel::Classic;
  for (const Case& c : {Case{2, {C, S, C, C, C}}, Case{2, {C, C, S, C, C}},
                        Case{3, {C, C, C, S, C}}, Case{4, {C, S, C, S, C}}}) {
    SimOptions options{3, c.players, 2, kRandomBoard, 31};
    options.levels = c.levels;
    options.thinkMs = 60'000;
    options.thinkIterations = 3;  // the cap, not the clock, ends each search: a seed replays
    const SimResult r = simulate(options);
    EXPECT_EQ(r.games, 3);
    EXPECT_EQ(r.unfinished, 0) << c.players;
    EXPECT_EQ(r.refused, 0) << c.players;
    EXPECT_GT(r.thinking.moves, 0);
    EXPECT_EQ(simulate(options).digest, r.digest) << c.players;
  }
}

}  // namespace
}  // namespace kivane::testing
