#pragma once
// The strong computer player's measure of a board and its quick game for the look-ahead: every
// run of five squares scored by the chips of one side in it, and a policy that plays by it.

#include <array>
#include <cstdint>
#include <span>

#include "host/bot_move.h"
#include "host/move_rules.h"
#include "protocol/cards.h"
#include "protocol/rng.h"

namespace kivane::strong {

// Five squares in a straight line, as indexes x * 10 + y of Board::squares.
using Window = std::array<std::uint8_t, kLineLength>;
inline constexpr int kWindows = 2 * kBoardSide * (kBoardSide - kLineLength + 1) +
                                2 * (kBoardSide - kLineLength + 1) * (kBoardSide - kLineLength + 1);
const std::array<Window, kWindows>& windows();

inline constexpr int squareIndex(int x, int y) {
  return x * kBoardSide + y;
}

// A placement on the square of index `at`.
inline BotMove placeAt(int seat, int at, int slot) {
  return {BotMove::Place, seat, at / kBoardSide, at % kBoardSide, slot};
}
// The first slot of `hand` whose card is of a kind (a wild card, a bomb), or 0.
inline int slotWhere(const Hand& hand, bool (*kind)(int)) {
  for (int k = 1; k <= kHandSlots; ++k)
    if (kind(hand[k])) return k;
  return 0;
}

// What a window is worth to `colour`: positive while only its chips (and corners) are in it,
// negative while only one other colour's are, nothing once two colours share it.
int windowScore(const Board& board, const Window& window, int colour);
// The sum over every window: how the board stands for `colour`.
int evaluate(const Board& board, int colour);
// How much a chip of `colour` on the free square `at`, or taking the chip off it when `remove`,
// changes evaluate(board, colour).
int placementGain(Board& board, int at, int colour, bool remove = false);
// An evaluation in -1..1, the same scale as a playout's win (1) or loss (-1).
double scaled(int evaluation);

// Free squares that complete a line of `colour`, in board order; returns how many were written.
int winningSquares(const Board& board, int colour,
                   std::array<std::uint8_t, kBoardSide * kBoardSide>& out);

// Where each plain card stands on the board of the round, for quick placement lookups.
struct CardSquares {
  std::array<std::array<std::uint8_t, 2>, kPlainCards + 1> at{};
  explicit CardSquares(const Board& board);
};

// One possible game from the searching seat's turn on: every hand and the deck dealt out.
struct Playout {
  Board board;
  std::array<Hand, kSeats + 1> hands{};
  std::array<std::uint8_t, kDeckSize> deck{};
  int deckSize = 0;
  int deckPos = 0;
  int numplayers = 2;
  int handSize = 7;
  int toMove = 1;

  int colourOf(int seat) const { return chipColour(seat, numplayers); }
  // Carries out a move of the seat to move, which the rules must allow, and refills its hand;
  // true when it completes a line.
  bool apply(const BotMove& move);
  void refill(int seat);
  int nextSeat(int seat) const { return seat % numplayers + 1; }
};

// The outcome of a playout from the searching colour's side: 1 a line of its own, -1 one of
// another colour, else the scaled evaluation of where play was cut off.
double playout(Playout& game, int colour, int plies, const CardSquares& cards, Rng& rng);

}  // namespace kivane::strong
