#pragma once
// What must hold of the host's state after every move, whatever the players did: a fault in the
// rules shows here at the move that caused it rather than rounds later.

#include <optional>
#include <string>

#include "host/host.h"

namespace kivane {

// The first broken rule of a game in progress, in words, or nullopt when all hold:
//   every plain card labels exactly two squares and each corner is a corner square;
//   no chip lies on a corner, and every chip has a colour of this game;
//   the hands, the rest of the deck and the cards played or exchanged make up the 104 cards;
//   no score is above the play-to score.
std::optional<std::string> brokenInvariant(const HostState& state);

}  // namespace kivane
