#pragma once
// The rule values that the host, the client and the tools share, each defined here only.

#include <cstdint>

#include "protocol/version.h"

namespace kivane {

// ---- the table ----
inline constexpr int kBoardSide = 10;
inline constexpr int kSeats = 4;      // player numbers up to this are seats, larger ones spectators
inline constexpr int kHandSlots = 7;  // slots 1..7 as on the wire
inline constexpr int kLineLength = 5;  // squares of one colour in a row that score a Zodezazi

constexpr bool onBoard(int x, int y) {
  return x >= 0 && x < kBoardSide && y >= 0 && y < kBoardSide;
}
constexpr bool isCornerSquare(int x, int y) {
  return (x == 0 || x == kBoardSide - 1) && (y == 0 || y == kBoardSide - 1);
}

// ---- games ----
// What the start request names as its game type; a game of type t has t + 1 players.
enum class GameType { TwoPlayers = 1, ThreePlayers = 2, Partners = 3 };
constexpr int playersOf(GameType type) {
  return static_cast<int>(type) + 1;
}
constexpr bool isPlayerCount(int numplayers) {
  return numplayers >= 2 && numplayers <= kSeats;
}
// Four players always play as partners, seats 1 and 3 against 2 and 4.
constexpr bool isPartnersGame(int numplayers) {
  return numplayers == kSeats;
}

inline constexpr int kFixedBoard = 0;
inline constexpr int kRandomBoard = 1;

// Partners hold six cards each, so that the four hands and the deck last about as long as in the
// smaller games.
constexpr int handSizeFor(int numplayers) {
  return isPartnersGame(numplayers) ? 6 : 7;
}

// The colour a seat places: its own number, or in the partners game 1 for seats 1 and 3 and 2 for
// seats 2 and 4.
constexpr int chipColour(int seat, int numplayers) {
  return isPartnersGame(numplayers) ? (seat - 1) % 2 + 1 : seat;
}

// How many colours play: one per side.
constexpr int colourCount(int numplayers) {
  return isPartnersGame(numplayers) ? 2 : numplayers;
}

// The colour a client shows for a seat. A seat outside the game (which only a faulty host names)
// shows its partners-game colour, so that the colour is always one of the three chips.
constexpr int shownColour(int seat, int numplayers) {
  return chipColour(seat, seat <= numplayers ? numplayers : kSeats);
}

// The partner of a seat in the partners game: 1 with 3, 2 with 4.
constexpr int partnerOf(int seat) {
  return (seat + 1) % kSeats + 1;
}

// Why the host refused a move, as CMD_anerror carries it. A plain card on a square it does not
// label is refused with the number of an empty square's removal; clients word both alike.
enum class MoveError {
  ChipThere = 1,     // the square already holds a chip
  NoChip = 2,        // no chip to remove, or the card does not match the square
  NotABomb = 3,      // a removal with a card that is no bomb
  NotAWild = 4,      // a wild placement with a card that is no wild card
  NotDead = 5,       // an exchange of a card that still has a free square
  CannotRemove = 6,  // known to clients; the host never sends it
};
inline constexpr int kLastMoveError = 6;

// ---- pacing and the network ----
// The computer player's delay before it moves, as the options offer it.
inline constexpr int kBotDelaySlowMs = 1250;
inline constexpr int kBotDelayNormalMs = 500;
inline constexpr int kBotDelayFastMs = 250;
inline constexpr int kDefaultBotDelayMs = kBotDelayNormalMs;

inline constexpr std::uint16_t kDefaultPort = 7772;

}  // namespace kivane
