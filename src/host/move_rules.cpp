/*
 * Judges a placement or a removal on a Board and makes the board change of a placement. The checks
 * return the first failing reason in a fixed order, so a request with several faults reports only
 * one.
 */
#include "host/move_rules.h"

namespace kivane {

std::optional<MoveError> placementError(const Board& board, int card, int x, int y, bool wildOnly) {
  const Square& square = board.at(x, y);
  // Checked first: a non-wild card put on a taken square by a wild placement gets ChipThere, not
  // NotAWild.
  if (square.chip != 0) return MoveError::ChipThere;
  if (wildOnly && !isWild(card)) return MoveError::NotAWild;
  if (card != square.card && !isWild(card)) return MoveError::NoChip;
  return std::nullopt;
}

std::optional<MoveError> removalError(const Board& board, int card, int x, int y) {
  if (board.at(x, y).chip == 0) return MoveError::NoChip;
  if (!isBomb(card)) return MoveError::NotABomb;
  return std::nullopt;
}

// Looks at every square, so one free square with this label keeps the card alive.
bool isDeadCard(const Board& board, int card) {
  for (const Square& square : board.squares)
    if (square.card == card && square.chip == 0) return false;
  return true;
}

Line placeChip(Board& board, int colour, int x, int y) {
  board.at(x, y).chip = static_cast<std::uint8_t>(colour);
  return checkforkivane(board, colour, x, y);
}

}  // namespace kivane
