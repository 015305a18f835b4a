#pragma once
// Laying out the board and shuffling and dealing the deck.

#include <string>

#include "protocol/cards.h"
#include "protocol/rng.h"

namespace kivane {

// The card of every square of the fixed layout, row by row: kFixedLayout[y][x].
extern const std::array<std::array<std::uint8_t, kBoardSide>, kBoardSide> kFixedLayout;

// A fresh board of the given type (0 fixed, 1 random) with no chips on it.
Board createboard(int boardtype, Rng& rng);

// The chips of the board as ten indented rows of ". * 1 2 3", top row first, for the log.
std::string boardPicture(const Board& board);

// The 104-card deck and how far it has been dealt.
class Deck {
 public:
  // Fills the deck with every code 1..52 twice at random positions and rewinds it.
  void shufflecards(Rng& rng);
  // The next card, or kNoCard once all 104 have been dealt.
  int getcard() {
    return deckpos_ < kDeckSize ? cards_[static_cast<std::size_t>(deckpos_++)] : kNoCard;
  }
  int dealt() const { return deckpos_; }
  int remaining() const { return kDeckSize - deckpos_; }
  int at(int position) const { return cards_[static_cast<std::size_t>(position - 1)]; }

 private:
  std::array<std::uint8_t, kDeckSize> cards_{};
  int deckpos_ = kDeckSize;  // an unshuffled deck deals nothing
};

}  // namespace kivane
