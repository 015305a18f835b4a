#pragma once
// The computer player: one move for a seat, chosen from the host's state by a fixed order of
// rules. It keeps nothing between turns; the host carries the move out like a client's request.

#include <optional>
#include <string>

#include "host/host.h"
#include "host/rng.h"

namespace kivane {

// A move of the computer player: the host operation to call and the argument text a client's
// request of that name carries after its command name ("2+4+7+3+" for placechip).
struct BotMove {
  enum Kind { Place, Remove, Exchange, Pass };
  Kind kind = Pass;
  std::string argument;
  friend bool operator==(const BotMove&, const BotMove&) = default;
};

// What a line check looks for: `w` a line of the seat's own colour to complete, `b` a line of
// the opponents to block.
enum class LineMode : char { w = 'w', b = 'b' };

// Chooses the one move `seat` makes now: lines, next to own chips, bomb, random, exhaustive,
// dead-card exchange, pass. `rng` is drawn only by the random placement, so a seed replays.
BotMove computerplay(const HostState& state, int seat, Rng& rng);

// The line rules: the four checks completing ("w"), then the four blocking ("b").
std::optional<BotMove> bestplay(const HostState& state, int seat);

// Each returns the placechip argument text for the square found, or an empty text.
std::string checkvertblock(const HostState& state, int seat, LineMode mode);
std::string checkhorzblock(const HostState& state, int seat, LineMode mode);
std::string checkdiagup(const HostState& state, int seat, LineMode mode);
std::string checkdiagdown(const HostState& state, int seat, LineMode mode);

// The first hand slot (1..7, within the hand size of the game) holding `card` or a wild card, or 0.
int havecard(const HostState& state, int seat, int card);

// Places on the free square (x, y), if any, with the first slot holding exactly its card.
std::optional<BotMove> checkfornextto(const HostState& state, int seat, int x, int y);

}  // namespace kivane
