#pragma once
// The computer player: one move for a seat, chosen from the host's state by a fixed order of
// rules. It keeps nothing between turns; the host carries the move out like a client's request.

#include <optional>
#include <string>

#include "host/bot_move.h"
#include "host/host.h"
#include "protocol/rng.h"

namespace kivane {

// What a line check looks for: `w` a line of the seat's own colour to complete, `b` a line of
// the opponents to block.
enum class LineMode : char { w = 'w', b = 'b' };

// Chooses the one move `seat` makes now: lines, next to own chips, bomb, random, exhaustive,
// dead-card exchange, pass. `rng` is drawn only by the random placement, so a seed replays.
BotMove computerplay(const HostState& state, int seat, Rng& rng);

// The line rules: the four checks completing ("w"), then the four blocking ("b").
std::optional<BotMove> bestplay(const HostState& state, int seat);

// Each returns the placement on the square found, if any.
std::optional<BotMove> checkvertblock(const HostState& state, int seat, LineMode mode);
std::optional<BotMove> checkhorzblock(const HostState& state, int seat, LineMode mode);
std::optional<BotMove> checkdiagup(const HostState& state, int seat, LineMode mode);
std::optional<BotMove> checkdiagdown(const HostState& state, int seat, LineMode mode);

// The first hand slot (1..7, within the hand size of the game) holding `card` or a wild card, or 0.
int havecard(const HostState& state, int seat, int card);

// Places on the free square (x, y), if any, with the first slot holding exactly its card.
std::optional<BotMove> checkfornextto(const HostState& state, int seat, int x, int y);

}  // namespace kivane
