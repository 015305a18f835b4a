#pragma once
// A position as the host holds it when it asks the computer to move, drawn as a board picture.

#include <array>
#include <string_view>

#include "board_picture.h"
#include "host/host.h"

namespace kivane::testing {

using Cards = std::array<int, kHandSlots>;

inline int cardAt(int x, int y) {
  return kFixedLayout[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
}

// A position as the host would hold it when it asks the computer to move for `seat`.
inline HostState position(int numplayers, int seat, std::string_view picture, const Cards& hand,
                          int dealt) {
  HostState state;
  state.gameon = true;
  state.numplayers = numplayers;
  state.currentplayer = seat;
  for (int s = 1; s <= numplayers; ++s) state.slot(s).playing = true;
  state.board = boardFromPicture(picture);
  for (int k = 1; k <= kHandSlots; ++k)
    state.slot(seat).hand[k] = static_cast<std::uint8_t>(hand[static_cast<std::size_t>(k - 1)]);
  Rng rng(99);
  state.deck.shufflecards(rng);
  for (int i = 0; i < dealt; ++i) state.deck.getcard();
  return state;
}

}  // namespace kivane::testing
