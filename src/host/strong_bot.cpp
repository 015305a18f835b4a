/*
 * Builds what one seat may know of the host's game, converts bot level names, caps the thinking
 * time and finds moves the position forces. seatViewOf copies the board, scores, deck size and the
 * seat's own hand, gives every other seat only a card count, and starts each deck code at two
 * unseen copies, lowering that for each copy the seat can see. tacticalMove takes an immediate
 * line if the seat can make one. Otherwise it blocks opponents' completing squares, testing each
 * block on a copy of the board. strongplay calls it before any playouts.
 */
#include "host/strong_bot.h"

#include <algorithm>
#include <tuple>

#include "host/strong_eval.h"

// What a seat may know, the level texts, and the moves the position forces.
namespace kivane {

namespace {

using SquareList = std::array<std::uint8_t, kBoardSide * kBoardSide>;

// The first slot holding exactly `card`, or 0.
int exactSlot(const SeatView& view, int card) {
  // Slots are numbered from 1, so 0 is free to mean no slot. Only an equal code matches, so a wild
  // card is never returned here.
  for (int k = 1; k <= kHandSlots; ++k)
    if (view.hand[k] == card) return k;
  return 0;
}

// The free squares where some other colour than `colour` completes a line.
int threats(const Board& board, int colour, int numplayers, SquareList& out) {
  // A square where two opponents could both complete a line is listed once, so `n` counts distinct
  // squares to block.
  std::array<bool, kBoardSide * kBoardSide> seen{};
  int n = 0;
  for (int other = 1; other <= colourCount(numplayers); ++other) {
    if (other == colour) continue;
    SquareList found{};
    const int count = strong::winningSquares(board, other, found);
    for (int i = 0; i < count; ++i) {
      const std::uint8_t square = found[static_cast<std::size_t>(i)];
      // std::exchange marks the square and returns whether it was already marked, which skips
      // duplicates in one step.
      if (std::exchange(seen[square], true)) continue;
      out[static_cast<std::size_t>(n++)] = square;
    }
  }
  return n;
}

// Only the number is needed when a candidate block is re-tested, so the list goes to a scratch
// array.
int threatCount(const Board& board, int colour, int numplayers) {
  SquareList unused{};
  return threats(board, colour, numplayers, unused);
}

}  // namespace

std::string_view levelText(BotLevel level) {
  // Any level other than Strong is named "classic".
  return level == BotLevel::Strong ? "strong" : "classic";
}

// Only these two exact, case-sensitive texts parse; anything else gives nullopt.
std::optional<BotLevel> parseLevel(std::string_view text) {
  if (text == "classic") return BotLevel::Classic;
  if (text == "strong") return BotLevel::Strong;
  return std::nullopt;
}

SeatView seatViewOf(const HostState& state, int seat) {
  SeatView view;
  view.seat = seat;
  view.numplayers = state.numplayers;
  view.board = state.board;
  view.deckRemaining = state.deck.remaining();
  view.playto = state.playto;
  // Only slots up to the hand size for this player count are read.
  const int handSize = handSizeFor(state.numplayers);
  for (int s = 1; s <= kSeats; ++s) {
    const PlayerSlot& player = state.slot(s);
    view.scores[static_cast<std::size_t>(s)] = player.score;
    // Seats not playing still report a score, but their hand count stays zero.
    if (!player.playing) continue;
    for (int k = 1; k <= handSize; ++k)
      if (player.hand[k] != kNoCard) ++view.handCounts[static_cast<std::size_t>(s)];
  }
  // Only the asking seat's own cards are copied; other hands are known only by their counts.
  for (int k = 1; k <= handSize; ++k) view.hand[k] = state.slot(seat).hand[k];

  for (int code = 1; code <= kDeckCodes; ++code) view.unseen[static_cast<std::size_t>(code)] = 2;
  const auto seen = [&view](int code) {
    auto& left = view.unseen[static_cast<std::size_t>(code)];
    // The count stops at zero, so seeing more copies than expected cannot take it below.
    if (left > 0) --left;
  };
  for (int k = 1; k <= kHandSlots; ++k)
    if (view.hand[k] != kNoCard) seen(view.hand[k]);
  // A chip shows the card of its square, though a wild card may have put it there.
  for (const Square& square : view.board.squares)
    if (square.chip != 0 && square.card >= 1 && square.card <= kPlainCards) seen(square.card);
  return view;
}

int thinkBudgetMs(int thinkMs, int botDelayMs) {
  // With thinkMs 5000 and botDelayMs 1000 the result is min(5000, 1000 + kThinkPastDelayMs). A
  // negative asked time gives 0.
  return std::max(0, std::min(thinkMs, botDelayMs + kThinkPastDelayMs));
}

std::optional<BotMove> tacticalMove(const SeatView& view) {
  const int colour = chipColour(view.seat, view.numplayers);
  SquareList squares{};
  const int wins = strong::winningSquares(view.board, colour, squares);
  for (int i = 0; i < wins; ++i) {
    const int index = squares[static_cast<std::size_t>(i)];
    // The square's exact card is tried on every winning square before any wild card is spent.
    if (const int k = exactSlot(view, view.board.squares[static_cast<std::size_t>(index)].card))
      return strong::placeAt(view.seat, index, k);
  }
  const int wild = strong::slotWhere(view.hand, [](int c) { return isWild(c); });
  // A wild card only completes a line when no exact card fits, and then the first winning square
  // in board order is used.
  if (wins > 0 && wild != 0) return strong::placeAt(view.seat, squares[0], wild);

  // `squares` is reused and now holds the squares where an opponent completes a line.
  const int open = threats(view.board, colour, view.numplayers, squares);
  // With nothing to win or block, no move is forced and the caller searches.
  if (open == 0) return std::nullopt;
  // Ranked by the lines an opponent could still complete, then what the block spends (plain,
  // wild, bomb), then how the board stands after it.
  using Rank = std::tuple<int, int, int>;
  // Tuples compare left to right, so fewer remaining threats always beats a cheaper card. For
  // example, (0, 1, e) from a wild block wins over (1, 0, e) from a plain one.
  std::optional<std::pair<Rank, BotMove>> best;
  const auto consider = [&](const BotMove& move, int spent) {
    Board after = view.board;
    after.at(move.x, move.y).chip =
        move.kind == BotMove::Remove ? std::uint8_t{0} : static_cast<std::uint8_t>(colour);
    const int left = threatCount(after, colour, view.numplayers);
    if (left >= open) return;  // a bomb that stops nothing is kept for one that does
    // The evaluation is negated so that, with equal threats and cost, the better board gives the
    // smaller rank.
    const Rank rank{left, spent, -strong::evaluate(after, colour)};
    // Only a strictly smaller rank replaces the best, so on ties the first move found is kept.
    if (!best || rank < best->first) best = {rank, move};
  };
  for (int i = 0; i < open; ++i) {
    const int index = squares[static_cast<std::size_t>(i)];
    // Each threatened square gets at most one placement: its exact card, else the wild card.
    if (const int k = exactSlot(view, view.board.squares[static_cast<std::size_t>(index)].card))
      consider(strong::placeAt(view.seat, index, k), 0);
    else if (wild != 0)
      consider(strong::placeAt(view.seat, index, wild), 1);
  }
  if (const int bomb = strong::slotWhere(view.hand, [](int c) { return isBomb(c); })) {
    // Every opponent chip on the board is tried, and consider drops removals that leave as many
    // threats as before.
    for (int index = 0; index < kBoardSide * kBoardSide; ++index) {
      const int chip = view.board.squares[static_cast<std::size_t>(index)].chip;
      if (chip != 0 && chip != colour)
        consider({BotMove::Remove, view.seat, index / kBoardSide, index % kBoardSide, bomb}, 2);
    }
  }
  // nullopt when no card in hand reduces the open threats.
  if (!best) return std::nullopt;
  return best->second;
}

}  // namespace kivane
