#pragma once
// The computer player: one move for a seat, chosen from the host's state by a fixed order of
// rules. It keeps nothing between turns; the host carries the move out like a client's request.

#include <optional>
#include <string>

#include "host/host.h"
#include "protocol/rng.h"

namespace kivane {

// A move of the computer player: the host operation to call and what a client's request of
// that name would carry. A placement takes any card the square accepts, a wild card included.
struct BotMove {
  enum Kind { Place, Remove, Exchange, Pass };
  Kind kind = Pass;
  int seat = 0;
  int x = 0;  // the square of a placement or removal
  int y = 0;
  int slot = 0;  // the hand slot of a placement, removal or exchange
  friend bool operator==(const BotMove&, const BotMove&) = default;

  // The request of a placement or removal.
  proto::ChipRequest request() const { return {seat, x, y, slot}; }
};

// The move in words, for the host's log.
std::string describe(const BotMove& move);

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
