#pragma once
// The strong computer player: a move for a seat from what that seat may know, found by a
// tactical check first and then by playing out many possible games over the cards it cannot see.

#include <atomic>
#include <optional>

#include "host/bot_move.h"
#include "host/host.h"
#include "host/seat_view.h"

namespace kivane {

// What `seat` may know of the game the host holds.
SeatView seatViewOf(const HostState& state, int seat);

// The budget of one move: the asked thinking time, but never past the computer's delay by more
// than kThinkPastDelayMs.
int thinkBudgetMs(int thinkMs, int botDelayMs);

// A move that the position forces, or nullopt: a line completed now (with the square's card,
// else a wild card), else the block of every line an opponent could complete on its next turn
// (leaving as few such lines as possible; with the square's card, else a wild card, else a bomb).
std::optional<BotMove> tacticalMove(const SeatView& view);

// The move of the seat: the tactical one if there is one, else the best of the sensible moves
// after as many playouts as the budget (and the iteration cap) allows. Stops early, with the best
// move so far, once `stop` is set.
BotMove strongplay(const ThinkRequest& request, const std::atomic<bool>* stop = nullptr);

}  // namespace kivane
