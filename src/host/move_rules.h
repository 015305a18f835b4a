#pragma once
// The checks and the board change of the three moves, apart from the requests that carry them,
// so that the host's handlers and the strong computer player's look-ahead judge a move alike.

#include <optional>

#include "host/lines.h"
#include "protocol/cards.h"

namespace kivane {

// Why placing `card` on (x, y) would be refused, or nullopt; `wildOnly` for a wild placement,
// which takes nothing but a wild card. Corners are the caller's to keep out.
std::optional<MoveError> placementError(const Board& board, int card, int x, int y, bool wildOnly);

// Why removing the chip on (x, y) with `card` would be refused, or nullopt.
std::optional<MoveError> removalError(const Board& board, int card, int x, int y);

// A card no free square is labelled with: the only kind that may be exchanged.
bool isDeadCard(const Board& board, int card);

// Puts a chip of `colour` on (x, y) and returns the line it completes (empty when none).
Line placeChip(Board& board, int colour, int x, int y);

}  // namespace kivane
