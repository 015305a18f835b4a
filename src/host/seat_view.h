#pragma once
// What one seat may know of a game, and a request to think about its move from there.

#include <array>
#include <cstdint>

#include "protocol/cards.h"

namespace kivane {

// The strong computer player's whole knowledge of the game: its own hand, the board, the cards
// it has seen played, how many cards every hand and the deck hold, and the scores. Never another
// hand or the order of the deck, so whatever searches from it cannot peek.
struct SeatView {
  int seat = 0;
  int numplayers = 2;
  Board board;
  Hand hand;  // slots beyond the game's hand size are empty
  std::array<int, kSeats + 1> handCounts{};
  int deckRemaining = 0;
  // Copies of each card code 1..52 that the seat has not seen: neither in its hand nor shown by
  // a chip on the board. Cards exchanged or removed by a bomb stay among them.
  std::array<std::uint8_t, kDeckCodes + 1> unseen{};
  std::array<int, kSeats + 1> scores{};
  int playto = 0;
};

inline constexpr int kDefaultThinkMs = 150;
// The thinking of a move ends this long after the computer's delay at the latest.
inline constexpr int kThinkPastDelayMs = 50;

// One move to be thought about: the view, how long it may take, and a seed of its own so that a
// search capped by iterations replays.
struct ThinkRequest {
  SeatView view;
  int budgetMs = kDefaultThinkMs;
  long maxIterations = 0;  // 0: as many as the budget allows
  std::uint64_t seed = 0;
  long ticket = 0;  // the turn it is for; the host ignores an answer to an older one
};

}  // namespace kivane
