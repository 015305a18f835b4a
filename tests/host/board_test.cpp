/*
 * Tests the host's board and card sources: createboard for the fixed and the random layout, Deck
 * shuffling and dealing, and the Rng behind both. Two helpers check the card counts that every
 * fresh layout must hold. Each test seeds its own Rng, so results repeat from run to run.
 */
#include "host/board.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

namespace kivane {
namespace {

// How often each card code labels a square.
std::array<int, kCorner + 1> countCodes(const Board& board) {
  // Sized kCorner + 1 so that each card code indexes its own counter directly.
  std::array<int, kCorner + 1> count{};
  for (const Square& square : board.squares) {
    EXPECT_LE(square.card, kCorner);
    EXPECT_EQ(square.chip, 0);
    ++count[square.card];
  }
  return count;
}

void expectEveryPlainCardTwiceAndFourCorners(const Board& board) {
  const auto count = countCodes(board);
  // Besides every plain code appearing exactly twice, codes kBomb1 through kWild2 never label a
  // square, and the four corner squares all carry kCorner.
  EXPECT_EQ(count[kNoCard], 0);
  for (int code = 1; code <= kPlainCards; ++code) EXPECT_EQ(count[code], 2) << "code " << code;
  for (int code = kBomb1; code <= kWild2; ++code) EXPECT_EQ(count[code], 0) << "code " << code;
  EXPECT_EQ(count[kCorner], 4);
  for (int x : {0, 9})
    for (int y : {0, 9}) EXPECT_EQ(board.at(x, y).card, kCorner);
}

TEST(Createboard, FixedLayoutIsTheTable) {
  Rng rng(5);
  const Board board = createboard(kFixedBoard, rng);
  expectEveryPlainCardTwiceAndFourCorners(board);
  // Squares read off the printed table, (x, y) = column, row, so that a transposed table fails.
  const struct {
    int x, y, card;
  } samples[] = {{1, 0, 38}, {8, 0, 45}, {0, 1, 6},  {9, 1, 46}, {5, 1, 25}, {1, 3, 48},
                 {9, 4, 37}, {4, 5, 26}, {5, 7, 1},  {0, 8, 1},  {7, 8, 26}, {8, 9, 18},
                 {1, 9, 13}, {6, 7, 13}, {3, 4, 30}, {9, 5, 14}};
  for (const auto& s : samples) EXPECT_EQ(board.at(s.x, s.y).card, s.card) << s.x << "," << s.y;
  // The fixed layout does not use the random source.
  Rng other(99);
  EXPECT_EQ(createboard(kFixedBoard, other), board);
}

TEST(Createboard, RandomLayoutsHoldEveryCardTwice) {
  // The cards on four squares act as a fingerprint of each layout. If more than 190 of 200 seeds
  // give distinct fingerprints, the layout depends on the seed.
  std::set<std::array<std::uint8_t, 4>> firstSquares;
  for (std::uint64_t seed = 0; seed < 200; ++seed) {
    Rng rng(seed);
    const Board board = createboard(kRandomBoard, rng);
    expectEveryPlainCardTwiceAndFourCorners(board);
    firstSquares.insert(
        {board.at(1, 0).card, board.at(2, 0).card, board.at(0, 1).card, board.at(5, 5).card});
  }
  EXPECT_GT(firstSquares.size(), 190u);  // layouts really differ from seed to seed

  // Two generators with one seed must build the same random layout.
  Rng a(77), b(77);
  EXPECT_EQ(createboard(kRandomBoard, a), createboard(kRandomBoard, b));
}

TEST(Deck, ShuffleHoldsEveryCodeTwiceAndThenRunsDry) {
  Rng rng(3);
  Deck deck;
  EXPECT_EQ(deck.getcard(), kNoCard);  // never shuffled: nothing to deal
  deck.shufflecards(rng);
  std::array<int, kDeckCodes + 1> count{};
  // Draws exactly kDeckSize cards, and each must be a real code from 1 to kDeckCodes before it
  // indexes the counter.
  for (int i = 0; i < kDeckSize; ++i) {
    const int card = deck.getcard();
    ASSERT_GE(card, 1);
    ASSERT_LE(card, kDeckCodes);
    ++count[card];
  }
  for (int code = 1; code <= kDeckCodes; ++code) EXPECT_EQ(count[code], 2) << code;
  EXPECT_EQ(deck.remaining(), 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(deck.getcard(), kNoCard);  // 105th draw and later

  deck.shufflecards(rng);  // a new round starts from a full deck
  // Shuffling again resets the dealt count to zero, even though the previous round emptied the
  // deck.
  EXPECT_EQ(deck.dealt(), 0);
  EXPECT_NE(deck.getcard(), kNoCard);
}

TEST(Rng, RandomIsUniformAndReplayable) {
  Rng rng(11);
  std::array<int, 7> count{};
  constexpr int kDraws = 70000;
  for (int i = 0; i < kDraws; ++i) {
    const int v = rng.random(7);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 7);
    ++count[static_cast<std::size_t>(v)];
  }
  // Each of the 7 values expects 70000 / 7 = 10000 hits, with a standard deviation of sqrt(70000 *
  // 1/7 * 6/7), roughly 93.
  for (int c : count) EXPECT_NEAR(c, kDraws / 7, 500);  // about 5 standard deviations
  Rng a(2024), b(2024), c(2025);
  // Generators with equal seeds must agree on all 100 draws. A neighbouring seed may match on at
  // most 9 of them, since chance agreement is about 1 in 104 per draw.
  int same = 0, differ = 0;
  for (int i = 0; i < 100; ++i) {
    const int va = a.random(104);
    same += va == b.random(104);
    differ += va != c.random(104);
  }
  EXPECT_EQ(same, 100);
  EXPECT_GT(differ, 90);
  // random(1) has only one value in its range, so it must return 0.
  EXPECT_EQ(Rng(5).random(1), 0);
}

}  // namespace
}  // namespace kivane
