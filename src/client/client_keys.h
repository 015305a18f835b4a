#pragma once
// What keyboard play and screen readers exchange with the client's rules: the keys the board
// takes and the words it gives back. Plain values, no Qt.

#include <array>
#include <string>

#include "protocol/rules.h"

namespace kivane::client {

// A key of keyboard play, as the board takes it: Card1..Card7 pick the card at that place from
// the left of the hand, the arrows move the highlight, Enter plays the picked card on it, Pass and
// Exchange press the buttons of those names.
enum class Key {
  Card1,
  Card2,
  Card3,
  Card4,
  Card5,
  Card6,
  Card7,
  Left,
  Right,
  Up,
  Down,
  Enter,
  Pass,
  Exchange
};

// The words a screen reader says for the panel's items: each an accessible name and description.
struct AccessibleWords {
  std::string boardName;
  std::string boardDescription;
  std::array<std::string, kHandSlots + 1> cardName;  // by slot; index 0 unused
  std::array<std::string, kHandSlots + 1> cardDescription;
  std::array<std::string, kSeats + 1> seatName;  // the seat rows; index 0 unused
  std::array<std::string, kSeats + 1> seatDescription;
  friend bool operator==(const AccessibleWords&, const AccessibleWords&) = default;
};

}  // namespace kivane::client
