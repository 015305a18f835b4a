#include "host/bot.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <string_view>

#include "bot_position.h"

namespace kivane {

void PrintTo(const BotMove& move, std::ostream* os) {
  static constexpr std::array<const char*, 4> kNames{"Place", "Remove", "Exchange", "Pass"};
  *os << kNames[static_cast<std::size_t>(move.kind)] << " seat " << move.seat << ": "
      << describe(move);
}

namespace testing {
namespace {

// One position and the move the computer must make in it.
struct BotCase {
  const char* name;
  int numplayers;
  int seat;
  const char* picture;
  Cards hand;
  int dealt;
  BotMove expected;
};

void PrintTo(const BotCase& c, std::ostream* os) {
  *os << c.name;
}

constexpr const char* kRowAndColumn = R"(
  * . . . . . . . . *
  . . . . . . . . . .
  . 2 . . . . . . . .
  . 2 . . . . . . . .
  . 2 . . . . . . . .
  . 2 . . . . . . . .
  . . . . . . . . . .
  . . . . 1 1 1 1 . .
  . . . . . . . . . .
  * . . . . . . . . *)";

// Column 4, rows 4..7: the squares two and four above the run are empty, so the walk down the
// column reaches the run without a gap recorded. The chip at (4,9) keeps the walk up the column
// from taking (4,3) as a gap, so only the rule for the ends of a run of four can close it there.
constexpr const char* kColumnOfFour = R"(
  * . . . . . . . . *
  . . . . . . . . . .
  . . . . . . . . . .
  . . . . . . . . . .
  . . . . 2 . . . . .
  . . . . 2 . . . . .
  . . . . 2 . . . . .
  . . . . 2 . . . . .
  . . . . . . . . . .
  * . . . 1 . . . . *)";

// Column 4, rows 3..6: now (4,2) is the gap of a five-square stretch and is filled first.
constexpr const char* kColumnOfFourOneHigher = R"(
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

constexpr const char* kOwnChipsWithGap = R"(
  * . . . . . . . . *
  . . . . . . . . . .
  . . . . . . . . . .
  . . . . . . . . . .
  . . . . . . . . . .
  . . 1 1 . 1 1 . . .
  . . . . . . . . . .
  . . . . . . . . . .
  . . . . . . . . . .
  * . . . . . . . . *)";

constexpr const char* kOpponentChipsWithGap = R"(
  * . . . . . . . . *
  . . . . . . . . . .
  . . . . . . . . . .
  . . . . . . . . . .
  . . . . . . . . . .
  . . 2 2 . 2 2 . . .
  . . . . . . . . . .
  . . . . . . . . . .
  . . . . . . . . . .
  * . . . . . . . . *)";

// Row 2 left to right: own, empty, O, O, empty, O, O, empty, empty. The empty (2,2) takes the
// gap, so only the walk from the right sees (5,2) inside five squares.
constexpr const char* kGapSeenOnlyFromTheRight = R"(
  * . . . . . . . . *
  . . . . . . . . . .
  . 1 . 2 2 . 2 2 . .
  . . . . . . . . . .
  . . . . . . . . . .
  . . . . . . . . . .
  . . . . . . . . . .
  . . . . . . . . . .
  . . . . . . . . . .
  * . . . . . . . . *)";

// The same along column 2, seen only from below.
constexpr const char* kGapSeenOnlyFromBelow = R"(
  * . . . . . . . . *
  . . 1 . . . . . . .
  . . . . . . . . . .
  . . 2 . . . . . . .
  . . 2 . . . . . . .
  . . . . . . . . . .
  . . 2 . . . . . . .
  . . 2 . . . . . . .
  . . . . . . . . . .
  * . . . . . . . . *)";

constexpr const char* kCornerAndDiagonal = R"(
  * . . . . . . . . *
  . 1 . . . . . . . .
  . . 1 . . . . . . .
  . . . 1 . . . . . .
  . . . . . . . . . .
  . . . . . . . . . .
  . . . . . . . . . .
  . . . . . . . . . .
  . . . . . . . . . .
  * . . . . . . . . *)";

constexpr const char* kRisingDiagonal = R"(
  * . . . . . . . . *
  . . . . . . . . . .
  . . . . . . . . . .
  . . . . . . . . . .
  . . . . . 1 . . . .
  . . . . 1 . . . . .
  . . . 1 . . . . . .
  . . 1 . . . . . . .
  . . . . . . . . . .
  * . . . . . . . . *)";

// A run of four that ends in corner (9,9): there is no square beyond it on the board.
constexpr const char* kRunIntoTheCorner = R"(
  * . . . . . . . . *
  . . . . . . . . . .
  . . . . . . . . . .
  . . . . . . . . . .
  . . . . . . . . . .
  . . . . . . . . . .
  . . . . . . 1 . . .
  . . . . . . . 1 . .
  . . . . . . . . 1 .
  * . . . . . . . . *)";

constexpr const char* kTouchingPair = R"(
  * . . . . . . . . *
  . . . . . . . . . .
  . . . . . . . . . .
  . . . 2 . . . . . .
  . . . . 2 . . . . .
  . . . . . . . . . .
  . . . . . . . . . .
  . . . . . . . . . .
  . . . . . . . . . .
  * . . . . . . . . *)";

constexpr const char* kLoneChip = R"(
  * . . . . . . . . *
  . . . . . . . . . .
  . . . . . . . . . .
  . . . . . . . . . .
  . . . . . . . . . .
  . . . . . 2 . . . .
  . . . . . . . . . .
  . . . . . . . . . .
  . . . . . . . . . .
  * . . . . . . . . *)";

// Pairs the bomb rule does not look at: one rising to the upper right, one in column 9.
constexpr const char* kPairsOutsideTheBombRule = R"(
  * . . . . . . . . *
  . . . . . . . . . .
  . . . . . . . . . .
  . . . . 2 . . . . 2
  . . . 2 . . . . . 2
  . . . . . . . . . .
  . . . . . . . . . .
  . . . . . . . . . .
  . . . . . . . . . .
  * . . . . . . . . *)";

// Partners: colour 1 (seats 1 and 3) touches at (3,3)/(4,4), colour 2 at (6,1)/(6,2).
constexpr const char* kPartnerPairAndOpponentPair = R"(
  * . . . . . . . . *
  . . . . . . 2 . . .
  . . . . . . 2 . . .
  . . . 1 . . . . . .
  . . . . 1 . . . . .
  . . . . . . . . . .
  . . . . . . . . . .
  . . . . . . . . . .
  . . . . . . . . . .
  * . . . . . . . . *)";

// Both squares of card 38, (1,0) and (6,8), and of card 39, (2,0) and (5,8), are taken.
constexpr const char* kDeadCards = R"(
  * 2 2 . . . . . . *
  . . . . . . . . . .
  . . . . . . . . . .
  . . . . . . . . . .
  . . . . . . . . . .
  . . . . . . . . . .
  . . . . . . . . . .
  . . . . . . . . . .
  . . . . . 2 2 . . .
  * . . . . . . . . *)";

// The dead cards of kDeadCards, taken by colour 1, and colour 1's column of four in column 4.
constexpr const char* kDeadCardsAndColumn = R"(
  * 1 1 . . . . . . *
  . . . . . . . . . .
  . . . . . . . . . .
  . . . . . . . . . .
  . . . . 1 . . . . .
  . . . . 1 . . . . .
  . . . . 1 . . . . .
  . . . . 1 . . . . .
  . . . . . 1 1 . . .
  * . . . . . . . . *)";

constexpr const char* kEmptyBoard = R"(
  * . . . . . . . . *
  . . . . . . . . . .
  . . . . . . . . . .
  . . . . . . . . . .
  . . . . . . . . . .
  . . . . . . . . . .
  . . . . . . . . . .
  . . . . . . . . . .
  . . . . . . . . . .
  * . . . . . . . . *)";

constexpr int kMidGame = 40;

BotMove placeAt(int seat, int x, int y, int slot) {
  return {BotMove::Place, seat, x, y, slot};
}
BotMove removeAt(int seat, int x, int y, int slot) {
  return {BotMove::Remove, seat, x, y, slot};
}
BotMove exchange(int seat, int slot) {
  return {BotMove::Exchange, seat, 0, 0, slot};
}
BotMove pass(int seat) {
  return {BotMove::Pass, seat};
}

class ComputerplayCase : public ::testing::TestWithParam<BotCase> {};

TEST_P(ComputerplayCase, ChoosesTheMove) {
  const BotCase& c = GetParam();
  const HostState state = position(c.numplayers, c.seat, c.picture, c.hand, c.dealt);
  Rng rng(5);
  EXPECT_EQ(computerplay(state, c.seat, rng), c.expected);
}

// clang-format off
const BotCase kCases[] = {
    // Lines: completing before blocking, and which end of a run is closed.
    {"CompletingARowBeatsBlockingAColumn", 2, 1, kRowAndColumn,
     {kWild1, cardAt(1, 6)}, kMidGame, placeAt(1, 8, 7, 1)},
    {"BlocksWhenItsOwnRunLacksTheCard", 2, 2, kRowAndColumn,
     {cardAt(4, 6), cardAt(8, 7)}, kMidGame, placeAt(2, 8, 7, 2)},
    {"BlocksBeyondTheRunOfFour", 2, 1, kColumnOfFour,
     {cardAt(4, 3), cardAt(4, 8)}, kMidGame, placeAt(1, 4, 8, 2)},
    {"BlocksBeforeTheRunWithoutTheCardBeyond", 2, 1, kColumnOfFour,
     {cardAt(4, 3), cardAt(0, 5)}, kMidGame, placeAt(1, 4, 3, 1)},
    {"WildInAnEarlierSlotBeatsTheExactCard", 2, 1, kColumnOfFour,
     {cardAt(0, 5), kWild2, 0, 0, cardAt(4, 8)}, kMidGame, placeAt(1, 4, 8, 2)},
    {"SquareBeforeTheRunFilledAsAGap", 2, 1, kColumnOfFourOneHigher,
     {cardAt(4, 2), cardAt(4, 7)}, kMidGame, placeAt(1, 4, 2, 1)},
    {"GapSeenOnlyFromTheRight", 2, 1, kGapSeenOnlyFromTheRight,
     {kWild1}, kMidGame, placeAt(1, 5, 2, 1)},
    {"GapSeenOnlyFromBelow", 2, 1, kGapSeenOnlyFromBelow,
     {kWild1}, kMidGame, placeAt(1, 2, 5, 1)},
    {"CornerCountsForTheLine", 2, 1, kCornerAndDiagonal,
     {kWild1}, kMidGame, placeAt(1, 4, 4, 1)},
    {"RisingDiagonalExtendedUpwards", 2, 1, kRisingDiagonal,
     {kWild1}, kMidGame, placeAt(1, 6, 3, 1)},
    // No wild card is spent on a gap in the seat's own line, nor off the end of the board.
    {"OwnGapFilledOnlyWithTheExactCard", 2, 1, kOwnChipsWithGap,
     {kWild1, cardAt(4, 5)}, kMidGame, placeAt(1, 4, 5, 2)},
    {"OpponentGapBlockedWithTheFirstSlot", 2, 1, kOpponentChipsWithGap,
     {kWild1, cardAt(4, 5)}, kMidGame, placeAt(1, 4, 5, 1)},
    {"OwnGapWithOnlyAWildCardPasses", 2, 1, kOwnChipsWithGap,
     {kWild1}, kMidGame, pass(1)},
    {"RunIntoTheCornerIsNotExtendedOffTheBoard", 2, 1, kRunIntoTheCorner,
     {kWild1}, kMidGame, pass(1)},
    // Next to own chips: the square below (5,5) is tried before the one to its upper left.
    {"NextToOwnChipInTheFixedOrder", 2, 2, kLoneChip,
     {cardAt(4, 4), cardAt(5, 6)}, kMidGame, placeAt(2, 5, 6, 2)},
    // Bomb cards.
    {"BombRemovesTheUpperLeftOfATouchingPair", 2, 1, kTouchingPair,
     {cardAt(5, 5), kBomb1}, kMidGame, removeAt(1, 3, 3, 2)},
    {"BombLeavesALoneChip", 2, 1, kLoneChip,
     {kBomb1}, kMidGame, pass(1)},
    {"BombLeavesPairsItDoesNotScan", 3, 1, kPairsOutsideTheBombRule,
     {kBomb2}, kMidGame, pass(1)},
    // Partners: the partner's chips are the seat's own.
    {"PartnersBombSparesThePartner", 4, 3, kPartnerPairAndOpponentPair,
     {kBomb1}, kMidGame, removeAt(3, 6, 1, 1)},
    {"PartnersCompleteThePartnersRow", 4, 3, kRowAndColumn,
     {kWild1}, kMidGame, placeAt(3, 8, 7, 1)},
    // Dead cards and passing.
    {"ExchangesTheFirstDeadCardInSlotOrder", 2, 1, kDeadCards,
     {kWild1, 0, 39, 0, 38}, kDeckSize - 1, exchange(1, 3)},
    {"PassesWithDeadCardsOnceTheDeckIsDealt", 2, 1, kDeadCards,
     {kWild1, 0, 39, 0, 38}, kDeckSize, pass(1)},
    {"EmptyHandPasses", 3, 2, kEmptyBoard,
     {}, kMidGame, pass(2)},
    // The host takes no move naming slot 7 in the partners game, so a card left there is not
    // played: without that the wild card would block at (4,8).
    {"PartnersIgnoreACardLeftInSlotSeven", 4, 2, kDeadCardsAndColumn,
     {39, 0, 0, 0, 0, 0, kWild1}, kMidGame, exchange(2, 1)},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Bot, ComputerplayCase, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(Havecard, FirstSlotWithTheCardOrAWildCard) {
  const HostState state = position(2, 1, kEmptyBoard, {7, 0, 12, kWild2, 12}, kMidGame);
  EXPECT_EQ(havecard(state, 1, 12), 3);
  EXPECT_EQ(havecard(state, 1, 7), 1);
  EXPECT_EQ(havecard(state, 1, 30), 4);
  const HostState noWild = position(2, 1, kEmptyBoard, {7, 0, 12}, kMidGame);
  EXPECT_EQ(havecard(noWild, 1, 30), 0);
}

TEST(LineChecks, ReturnThePlacementOrNothing) {
  const HostState state = position(2, 1, kColumnOfFour, {cardAt(4, 8)}, kMidGame);
  EXPECT_EQ(checkvertblock(state, 1, LineMode::b), placeAt(1, 4, 8, 1));
  EXPECT_EQ(checkvertblock(state, 1, LineMode::w), std::nullopt);
  EXPECT_EQ(checkhorzblock(state, 1, LineMode::b), std::nullopt);
  // The same chips are the seat's own for seat 2.
  const HostState own = position(2, 2, kColumnOfFour, {cardAt(4, 8)}, kMidGame);
  EXPECT_EQ(checkvertblock(own, 2, LineMode::w), placeAt(2, 4, 8, 1));
  EXPECT_EQ(checkvertblock(own, 2, LineMode::b), std::nullopt);
}

TEST(Checkfornextto, ExactCardOnAFreeSquareOnly) {
  const HostState state = position(2, 1, kLoneChip, {kWild1, cardAt(5, 5), cardAt(4, 5)}, kMidGame);
  EXPECT_EQ(checkfornextto(state, 1, 4, 5), placeAt(1, 4, 5, 3));
  EXPECT_EQ(checkfornextto(state, 1, 5, 5), std::nullopt);   // holds a chip
  EXPECT_EQ(checkfornextto(state, 1, 6, 5), std::nullopt);   // only the wild card would fit
  EXPECT_EQ(checkfornextto(state, 1, -1, 5), std::nullopt);  // off the board
}

// A position where only the random placement can move: no own chips, no lines, no bomb.
TEST(RandomPlacement, SlotFromRandomSevenSkippingEmptySlotsAndSeedReplays) {
  // Each playable card with the square it goes to, the first free one in column order.
  struct Playable {
    int slot, x, y;
  };
  const Playable playable[] = {{1, 2, 2}, {3, 6, 2}, {7, 5, 6}};
  Cards hand{};
  for (const Playable& p : playable) hand[static_cast<std::size_t>(p.slot - 1)] = cardAt(p.x, p.y);
  hand[4] = 38;  // dead in kDeadCards: costs a try
  const HostState state = position(2, 1, kDeadCards, hand, kMidGame);

  std::array<bool, kHandSlots + 1> chosen{};
  for (std::uint64_t seed = 1; seed <= 60; ++seed) {
    // Empty slots are drawn again; the dead card's try finds no square, so the next draw decides.
    Rng replay(seed);
    const Playable* expected = nullptr;
    while (expected == nullptr) {
      const int k = replay.random(kHandSlots) + 1;
      for (const Playable& p : playable)
        if (p.slot == k) expected = &p;
    }
    Rng rng(seed);
    EXPECT_EQ(computerplay(state, 1, rng), placeAt(1, expected->x, expected->y, expected->slot))
        << "seed " << seed;
    EXPECT_EQ(rng.next(), replay.next()) << "seed " << seed << ": another number of draws";
    chosen[static_cast<std::size_t>(expected->slot)] = true;
  }
  for (const Playable& p : playable) EXPECT_TRUE(chosen[static_cast<std::size_t>(p.slot)]);
}

TEST(RandomPlacement, EarlierRulesDrawNoNumber) {
  const HostState state = position(2, 1, kColumnOfFour, {cardAt(4, 8)}, kMidGame);
  Rng rng(3), untouched(3);
  computerplay(state, 1, rng);
  EXPECT_EQ(rng.next(), untouched.next());
}

}  // namespace
}  // namespace testing
}  // namespace kivane
