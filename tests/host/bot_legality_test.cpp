#include <gtest/gtest.h>

#include <array>

#include "host/bot.h"

// Every move of the computer player must be one the host takes, in positions of every kind: the
// host's rules are written out here apart from both the host and the computer player.
namespace kivane::testing {
namespace {

// Whether the host takes the move from `seat`, and whether the computer may make it at all.
::testing::AssertionResult legal(const HostState& state, int seat, const BotMove& move) {
  if (move.seat != seat) return ::testing::AssertionFailure() << "wrong seat";
  const Hand& hand = state.slot(seat).hand;
  const int handSize = state.numplayers == 4 ? 6 : 7;
  const int colour = state.numplayers == 4 ? (seat % 2 == 1 ? 1 : 2) : seat;
  auto freeSquareFor = [&](int card) {
    for (const Square& square : state.board.squares)
      if (square.card == card && square.chip == 0) return true;
    return false;
  };
  auto validSlot = [&](int k) { return k >= 1 && k <= handSize && hand[k] != kNoCard; };

  switch (move.kind) {
    case BotMove::Place:
    case BotMove::Remove: {
      const int x = move.x, y = move.y, k = move.slot;
      if (x < 0 || x > 9 || y < 0 || y > 9) return ::testing::AssertionFailure() << "off board";
      if (!validSlot(k)) return ::testing::AssertionFailure() << "no card in slot " << k;
      const Square& square = state.board.at(x, y);
      const int card = hand[k];
      if (move.kind == BotMove::Remove) {
        if (square.chip == 0) return ::testing::AssertionFailure() << "removes nothing";
        if (square.chip == colour) return ::testing::AssertionFailure() << "removes its own";
        if (card != kBomb1 && card != kBomb2) return ::testing::AssertionFailure() << "no bomb";
        return ::testing::AssertionSuccess();
      }
      if ((x == 0 || x == 9) && (y == 0 || y == 9))
        return ::testing::AssertionFailure() << "on a corner";
      if (square.chip != 0) return ::testing::AssertionFailure() << "square taken";
      if (card != square.card && card != kWild1 && card != kWild2)
        return ::testing::AssertionFailure() << "card " << card << " does not fit";
      return ::testing::AssertionSuccess();
    }
    case BotMove::Exchange: {
      const int k = move.slot;
      if (!validSlot(k)) return ::testing::AssertionFailure() << "no card in slot " << k;
      if (hand[k] > kPlainCards) return ::testing::AssertionFailure() << "exchanges a jack";
      if (freeSquareFor(hand[k])) return ::testing::AssertionFailure() << "card not dead";
      if (state.deck.remaining() == 0) return ::testing::AssertionFailure() << "deck spent";
      return ::testing::AssertionSuccess();
    }
    case BotMove::Pass: {
      // Wild cards are played only on lines and bombs only on a pair, so holding either does
      // not rule out a pass; a plain card with a free square or a dead card to trade does.
      for (int k = 1; k <= handSize; ++k) {
        const int card = hand[k];
        if (card == kNoCard || card > kPlainCards) continue;
        if (freeSquareFor(card)) return ::testing::AssertionFailure() << "could place " << card;
        if (state.deck.remaining() > 0)
          return ::testing::AssertionFailure() << "could exchange " << card;
      }
      return ::testing::AssertionSuccess();
    }
  }
  return ::testing::AssertionFailure() << "unknown kind";
}

// Boards of every density, both layouts, two to four players and odd hands (empty slots,
// repeated cards, a card left in slot 7 of a partners game).
TEST(ComputerplayProperty, EveryMoveIsLegalInRandomPositions) {
  std::array<int, 4> kinds{};
  for (std::uint64_t seed = 1; seed <= 4000; ++seed) {
    Rng gen(seed);
    HostState state;
    state.gameon = true;
    state.numplayers = 2 + gen.random(3);
    const int seat = 1 + gen.random(state.numplayers);
    state.currentplayer = seat;
    state.board = createboard(gen.random(2), gen);
    const int colours = state.numplayers == 4 ? 2 : state.numplayers;
    const int density = gen.random(101);
    for (int x = 0; x < kBoardSide; ++x)
      for (int y = 0; y < kBoardSide; ++y)
        if (!isCornerSquare(x, y) && gen.random(100) < density)
          state.board.at(x, y).chip = static_cast<std::uint8_t>(1 + gen.random(colours));
    for (int k = 1; k <= kHandSlots; ++k)
      if (gen.random(6) != 0)
        state.slot(seat).hand[k] = static_cast<std::uint8_t>(1 + gen.random(52));
    state.deck.shufflecards(gen);
    for (int dealt = gen.random(kDeckSize + 1); dealt > 0; --dealt) state.deck.getcard();

    Rng rng(seed);
    const BotMove move = computerplay(state, seat, rng);
    ASSERT_TRUE(legal(state, seat, move)) << "seed " << seed << ": " << describe(move);
    ++kinds[static_cast<std::size_t>(move.kind)];
  }
  // The positions must reach every kind of move, or the check above proves little.
  for (int count : kinds) EXPECT_GT(count, 0);
}

}  // namespace
}  // namespace kivane::testing
