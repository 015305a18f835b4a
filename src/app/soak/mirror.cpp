/*
 * Compares what a client draws with the host's state, square by square and then hand slot by hand
 * slot, and reports only the first mismatch. It also rebuilds a host-shaped state from a client's
 * view. Chip pictures come in two sets: one plain picture per colour, and one per colour for a
 * chip inside a line of five, which is checked by searching the host board with checkforkivane.
 */
#include "app/soak/mirror.h"

#include "host/lines.h"
#include "protocol/text.h"

namespace kivane::soak {

namespace {

using client::kFirstChipPicture;
using client::kFirstZodezaziPicture;

constexpr int kColours = 3;

std::string square(int x, int y) {
  return joined({"square (", std::to_string(x), ",", std::to_string(y), ")"});
}

// The chip colour a client picture stands for; 0 for none.
int colourOf(int overlay) {
  // Plain chips are pictures kFirstChipPicture+1 to +3 and line chips kFirstZodezaziPicture+1 to
  // +3. Both map back to colours 1 to 3, so a line chip reads as an ordinary chip.
  if (overlay > kFirstChipPicture && overlay <= kFirstChipPicture + kColours)
    return overlay - kFirstChipPicture;
  if (overlay > kFirstZodezaziPicture && overlay <= kFirstZodezaziPicture + kColours)
    return overlay - kFirstZodezaziPicture;
  return 0;
}

// A picture fits when the host's square could show it: no picture on an empty square, the square's
// own plain chip picture, or a line picture where a line really runs through the square.
bool pictureFits(const Board& board, int x, int y, int overlay) {
  const int chip = board.at(x, y).chip;
  if (overlay == 0) return chip == 0;
  // The plain picture of the square's colour is accepted whether or not the chip lies in a line.
  if (chip != 0 && overlay == kFirstChipPicture + chip) return true;
  // A line's picture: on the line's own chips, and on a corner the line runs through, which
  // counts for every colour and holds no chip.
  const int colour = overlay - kFirstZodezaziPicture;
  if (colour < 1 || colour > kColours) return false;
  if (chip != colour && !(chip == 0 && isCornerSquare(x, y))) return false;
  // The line search runs only after the cheaper colour and corner checks have passed.
  return !checkforkivane(board, colour, x, y).empty();
}

}  // namespace

std::string mirrorDifference(const client::ClientView& view, int number, const HostState& host) {
  for (int x = 0; x < kBoardSide; ++x) {
    for (int y = 0; y < kBoardSide; ++y) {
      const client::ClientSquare& shown = view.clientboard[x][y];
      const Square& held = host.board.at(x, y);
      if (shown.card == held.card && pictureFits(host.board, x, y, shown.overlay)) continue;
      return joined({square(x, y), ": the client shows card ", std::to_string(shown.card),
                     " with picture ", std::to_string(shown.overlay), ", the host holds card ",
                     std::to_string(held.card), " with chip ", std::to_string(held.chip)});
    }
  }
  // A number outside 1..kSeats compares the board only, so it agrees as soon as the board does.
  if (number < 1 || number > kSeats) return {};
  const Hand& hand = host.slot(number).hand;
  for (int k = 1; k <= kHandSlots; ++k) {
    if (view.hand[k].card == hand[k]) continue;
    return joined({"hand slot ", std::to_string(k), " of seat ", std::to_string(number),
                   ": the client shows card ", std::to_string(view.hand[k].card),
                   ", the host holds card ", std::to_string(hand[k])});
  }
  return {};
}

HostState stateSeenBy(const client::ClientView& view, int seat) {
  HostState state;
  state.gameon = true;
  state.numplayers = view.numplayers;
  // The viewing seat becomes the current player, so the computer player's rules pick a move for
  // that seat; every other field keeps HostState's defaults.
  state.currentplayer = seat;
  for (int x = 0; x < kBoardSide; ++x) {
    for (int y = 0; y < kBoardSide; ++y) {
      const client::ClientSquare& shown = view.clientboard[x][y];
      Square& square = state.board.at(x, y);
      square.card = static_cast<std::uint8_t>(shown.card);
      // Line pictures turn back into plain chips of their colour, since HostState keeps chips
      // only.
      square.chip = static_cast<std::uint8_t>(colourOf(shown.overlay));
    }
  }
  // Only the viewing seat is marked playing and given a hand; the other seats stay as
  // default-constructed.
  if (seat >= 1 && seat <= kSeats) {
    PlayerSlot& player = state.slot(seat);
    player.playing = true;
    for (int k = 1; k <= kHandSlots; ++k)
      player.hand[k] = static_cast<std::uint8_t>(view.hand[k].card);
  }
  return state;
}

}  // namespace kivane::soak
