#pragma once
// Card codes, squares, the board and hands: the values every part of the game shares.

#include <array>
#include <cassert>
#include <cstdint>

#include "protocol/rules.h"

namespace kivane {

inline constexpr int kNoCard = 0;
inline constexpr int kPlainCards = 48;  // codes 1..48, Ace to King of four suits without jacks
inline constexpr int kBomb1 = 49;
inline constexpr int kBomb2 = 50;
inline constexpr int kWild1 = 51;
inline constexpr int kWild2 = 52;
inline constexpr int kCorner = 53;
inline constexpr int kDeckCodes = 52;  // every code 1..52 is in the deck twice
inline constexpr int kDeckSize = 104;

constexpr bool isBomb(int card) {
  return card == kBomb1 || card == kBomb2;
}
constexpr bool isWild(int card) {
  return card == kWild1 || card == kWild2;
}
constexpr bool isJack(int card) {
  return card >= kBomb1 && card <= kWild2;
}

// A square of the board by column x and row y, both 0..9.
struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// One square: the card it is labelled with (1..48, or 53 on a corner) and the chip on it (0 none).
struct Square {
  std::uint8_t card = kNoCard;
  std::uint8_t chip = 0;
  friend bool operator==(const Square&, const Square&) = default;
};

// The 10 by 10 board, stored column by column as it travels on the wire.
struct Board {
  std::array<Square, kBoardSide * kBoardSide> squares{};

  Square& at(int x, int y) {
    assert(onBoard(x, y));
    return squares[static_cast<std::size_t>(x * kBoardSide + y)];
  }
  const Square& at(int x, int y) const {
    assert(onBoard(x, y));
    return squares[static_cast<std::size_t>(x * kBoardSide + y)];
  }
  friend bool operator==(const Board&, const Board&) = default;
};

// A seat's hand, slots 1..7 as on the wire; 0 is an empty slot.
struct Hand {
  std::array<std::uint8_t, kHandSlots> cards{};

  std::uint8_t& operator[](int k) {
    assert(k >= 1 && k <= kHandSlots);
    return cards[static_cast<std::size_t>(k - 1)];
  }
  std::uint8_t operator[](int k) const {
    assert(k >= 1 && k <= kHandSlots);
    return cards[static_cast<std::size_t>(k - 1)];
  }
  bool empty() const {
    for (auto c : cards)
      if (c != kNoCard) return false;
    return true;
  }
};

}  // namespace kivane
