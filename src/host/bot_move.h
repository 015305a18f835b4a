#pragma once
// A move of a computer player and the level of play that chose it.

#include <optional>
#include <string>
#include <string_view>

#include "protocol/catalogue.h"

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

// How a computer seat chooses its moves: by the fixed order of rules, or by looking ahead over
// the cards it cannot see.
enum class BotLevel { Classic, Strong };

// "classic" or "strong", as the command lines and the settings file write a level.
std::string_view levelText(BotLevel level);
std::optional<BotLevel> parseLevel(std::string_view text);

}  // namespace kivane
