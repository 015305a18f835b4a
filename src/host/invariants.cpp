/*
 * Checks a HostState against the rules that must hold after every move and reports the first one
 * broken, in words. brokenInvariant walks the board square by square, then the four seats' hands
 * and scores, and last the card count. checkInvariants runs it only in builds without NDEBUG or
 * with KIVANE_CHECK_INVARIANTS; there it prints the broken rule to stderr and aborts, and in other
 * builds it does nothing.
 */
#include "host/invariants.h"

#include <array>
#include <cstdio>
#include <cstdlib>

#include "protocol/text.h"

namespace kivane {

namespace {

// A square written as "(x,y)" for the messages below.
std::string at(int x, int y) {
  return joined({"(", std::to_string(x), ",", std::to_string(y), ")"});
}

}  // namespace

std::optional<std::string> brokenInvariant(const HostState& state) {
  // Colours 1..numplayers, or 1 and 2 for the partners.
  const int colours = colourCount(state.numplayers);
  // How many squares carry each label, indexed by the label itself.
  std::array<int, kCorner + 1> labels{};
  for (int x = 0; x < kBoardSide; ++x)
    for (int y = 0; y < kBoardSide; ++y) {
      const Square& square = state.board.at(x, y);
      // This range check must come before the count below, since a label above kCorner would index
      // past the end of labels. A corner label is allowed on corner squares and nowhere else.
      if (square.card > kCorner || (square.card == kCorner) != isCornerSquare(x, y))
        return joined({"square ", at(x, y), " is labelled ", std::to_string(square.card)});
      ++labels[square.card];
      if (square.chip == 0) continue;
      if (isCornerSquare(x, y)) return joined({"a chip on corner ", at(x, y)});
      if (square.chip > colours)
        return joined({"a chip of colour ", std::to_string(square.chip), " at ", at(x, y), " in a ",
                       std::to_string(state.numplayers), "-player game"});
    }
  // Each plain card must label exactly two squares; the counts of label 0 and of the corner label
  // are not checked.
  for (int card = 1; card <= kPlainCards; ++card)
    if (labels[static_cast<std::size_t>(card)] != 2)
      return joined({"card ", std::to_string(card), " labels ",
                     std::to_string(labels[static_cast<std::size_t>(card)]), " squares"});

  int inHands = 0;
  // Only seats 1..kSeats hold hands and scores; the other slots of the table are not looked at.
  for (int seat = 1; seat <= kSeats; ++seat) {
    const PlayerSlot& player = state.slot(seat);
    for (std::uint8_t card : player.hand.cards) inHands += card != kNoCard ? 1 : 0;
    if (player.score < 0 || player.score > state.playto)
      return joined({"seat ", std::to_string(seat), " has ", std::to_string(player.score),
                     " points playing to ", std::to_string(state.playto)});
  }
  // Every card must be somewhere: a card taken from a hand without raising discarded leaves the
  // total one short of kDeckSize.
  const int accounted = inHands + state.deck.remaining() + state.discarded;
  if (accounted != kDeckSize)
    return joined({std::to_string(inHands), " cards in hands, ",
                   std::to_string(state.deck.remaining()), " in the deck and ",
                   std::to_string(state.discarded), " played make ", std::to_string(accounted)});
  return std::nullopt;
}

void HostCore::checkInvariants() const {
#if !defined(NDEBUG) || defined(KIVANE_CHECK_INVARIANTS)
  if (const auto broken = brokenInvariant(state_)) {
    std::fprintf(stderr, "kivane host: broken invariant after a move: %s\n", broken->c_str());
    std::abort();
  }
#endif
}

}  // namespace kivane
