#pragma once
// What the game client shows: the mirror of the game that the host's messages fill, and every
// item of the game panel those messages and the user's clicks set. Plain values, no Qt, so the
// client's rules are tested without a window and the window only draws what is here.

#include <array>
#include <string>

#include "protocol/rules.h"

namespace kivane::client {

inline constexpr int kFirstChipPicture = 53;      // + chip colour 1..3: pictures 54..56
inline constexpr int kFirstZodezaziPicture = 56;  // + chip colour 1..3: pictures 57..59

inline constexpr const char* kWaiting = "<Waiting>";
// The status while "Just Watch" leaves this client's turn to the computer.
inline constexpr const char* kComputerPlaysYourTurn = "The computer plays your turn.";

// One square of the client's board: the card face it shows and what is drawn over it
// (0 nothing, 54..56 a chip, 57..59 a chip of a Zodezazi, 1..48 a face on the idle board).
struct ClientSquare {
  int card = 0;
  int overlay = 0;
  friend bool operator==(const ClientSquare&, const ClientSquare&) = default;
};

// The client's 10 by 10 board, indexed [x][y].
using ClientBoard = std::array<std::array<ClientSquare, kBoardSide>, kBoardSide>;

// A picture that sits on one square of the board (last-move frame, bomb, matching squares).
struct SquareMarker {
  bool visible = false;
  int x = 0;
  int y = 0;
  friend bool operator==(const SquareMarker&, const SquareMarker&) = default;
};

// One seat beside the board: its name label, score, colour picture and markers.
struct SeatView {
  std::string name = kWaiting;  // a player's name, the bot's name, or "<Waiting>"
  std::string botName;          // the name label's hint: who plays the seat when it is empty
  bool nameVisible = true;
  std::string score = "0";
  bool scoreVisible = true;
  int colourPicture = 0;  // 0: no picture
  bool eyes = false;      // just watching
  bool winner = false;
  friend bool operator==(const SeatView&, const SeatView&) = default;
};

// The order the slots stand in, left to right, until the hand is first sorted.
inline constexpr std::array<int, kHandSlots> kDealtOrder{7, 1, 2, 3, 4, 5, 6};

// One of the seven hand slots: the card it holds (0 empty) and whether it stands raised, the
// selected card.
struct HandSlot {
  int card = 0;
  bool raised = false;
  friend bool operator==(const HandSlot&, const HandSlot&) = default;
};

// Everything the game panel shows, as the client's rules leave it.
struct ClientView {
  std::array<SeatView, kSeats + 1> seats{};  // index 0 unused
  ClientBoard clientboard{};
  std::array<HandSlot, kHandSlots + 1> hand{};  // index 0 unused; slots 1..7
  std::array<int, kHandSlots> handorder{1, 2, 3, 4, 5, 6, 7};
  // Until the first sort the slots keep the places they were designed at, whatever `handorder`
  // says; from then on they stand in its order.
  bool handSorted = false;
  int selectedslot = 0;  // 0: no card selected
  // The square the arrow keys point at, shown while a card picked by key has somewhere to go. It
  // keeps its place while hidden, so that the next card's highlight starts near it.
  SquareMarker keyHighlight{false, 4, 4};

  int whoseturn = 0;
  int numplayers = 0;
  // From a game's start (or a late joiner's first look at it) until its winner is announced.
  bool gameOn = false;
  std::string status = "Welcome to Kivane";
  std::string playtoscore = "Play to Score: 0";
  // The last move in words, square and all, for those who cannot see the board.
  std::string lastPlay;

  int turnSeat = 0;  // the seat `image_Turn` points at; 0: hidden
  SquareMarker highlite;
  SquareMarker bomb;
  SquareMarker flash1;
  SquareMarker flash2;
  bool newCardFrame = false;  // `shape_highlite` around the card just drawn
  int newCardSlot = 0;
  int mouseoverTag = -1;  // the card the hover preview shows; -1 nothing

  bool passButton = false;
  bool exchangeButton = false;
  bool startButton = false;
  bool startGameEnabled = false;
  bool spyKickEnabled = false;  // the spy list's "Remove From Game" (hosting process only)
  bool notplaying3 = true;
  bool notplaying4 = true;

  bool justWatchChecked = false;
  bool autoSort = false;
  bool turnSoundNew = false;
  friend bool operator==(const ClientView&, const ClientView&) = default;
};

// The slot whose card stands at `position` 1..7 from the left of the hand; 0 outside 1..7.
constexpr int slotAtPosition(const ClientView& view, int position) {
  if (position < 1 || position > kHandSlots) return 0;
  const auto i = static_cast<std::size_t>(position - 1);
  return view.handSorted ? view.handorder[i] : kDealtOrder[i];
}

}  // namespace kivane::client
