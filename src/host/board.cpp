/*
 * Deals out a game board, either fixed or random, draws it as text for inspection, and shuffles
 * the deck by placing card codes into random free slots.
 */
#include "host/board.h"

namespace kivane {

const std::array<std::array<std::uint8_t, kBoardSide>, kBoardSide> kFixedLayout{{
    {53, 38, 39, 40, 41, 42, 43, 44, 45, 53},
    {6, 5, 4, 3, 2, 25, 36, 35, 34, 46},
    {7, 37, 14, 15, 16, 17, 18, 19, 33, 47},
    {8, 48, 6, 5, 4, 3, 2, 20, 32, 48},
    {9, 47, 7, 30, 29, 28, 25, 21, 31, 37},
    {10, 46, 8, 31, 26, 27, 36, 22, 30, 14},
    {11, 45, 9, 32, 33, 34, 35, 23, 29, 15},
    {12, 44, 10, 11, 12, 1, 13, 24, 28, 16},
    {1, 43, 42, 41, 40, 39, 38, 26, 27, 17},
    {53, 13, 24, 23, 22, 21, 20, 19, 18, 53},
}};

Board createboard(int boardtype, Rng& rng) {
  Board board;
  // The four corners get kCorner first, so random placement skips them; the fixed layout then
  // overwrites every square, corners included.
  for (int x : {0, kBoardSide - 1})
    for (int y : {0, kBoardSide - 1}) board.at(x, y).card = kCorner;

  if (boardtype == kRandomBoard) {
    for (int pass = 0; pass < 2; ++pass) {
      for (int card = 1; card <= kPlainCards; ++card) {
        int x, y;
        // Retries until it hits an empty square, so the loop ends only while free squares remain;
        // each card value goes down once per pass, twice in all.
        do {
          x = rng.random(kBoardSide);
          y = rng.random(kBoardSide);
        } while (board.at(x, y).card != kNoCard);
        board.at(x, y).card = static_cast<std::uint8_t>(card);
      }
    }
  } else {
    for (int y = 0; y < kBoardSide; ++y)
      for (int x = 0; x < kBoardSide; ++x) board.at(x, y).card = kFixedLayout[y][x];
  }
  return board;
}

std::string boardPicture(const Board& board) {
  std::string picture;
  // Each row takes three leading spaces, a newline and two characters per square, which the
  // reservation counts.
  picture.reserve(kBoardSide * (2 * kBoardSide + 4));
  for (int y = 0; y < kBoardSide; ++y) {
    picture.append(y == 0 ? "   " : "\n   ");
    for (int x = 0; x < kBoardSide; ++x) {
      const Square& square = board.at(x, y);
      picture.append(1, ' ');
      // A chip shows as its digit, ahead of the card under it; a corner without a chip shows '*',
      // anything else '.'.
      picture.append(1, square.chip != 0         ? static_cast<char>('0' + square.chip)
                        : square.card == kCorner ? '*'
                                                 : '.');
    }
  }
  return picture;
}

void Deck::shufflecards(Rng& rng) {
  // Clearing first marks every slot free for the retry loop below; deckpos_ restarts at zero
  // afterwards.
  cards_.fill(kNoCard);
  for (int pass = 0; pass < 2; ++pass) {
    for (int card = 1; card <= kDeckCodes; ++card) {
      int position;
      do {
        position = rng.random(kDeckSize);
      } while (cards_[static_cast<std::size_t>(position)] != kNoCard);
      cards_[static_cast<std::size_t>(position)] = static_cast<std::uint8_t>(card);
    }
  }
  deckpos_ = 0;
}

}  // namespace kivane
