#include "host/bot.h"

#include <algorithm>
#include <array>

namespace kivane {

namespace {

inline constexpr int kRandomTries = 100;
inline constexpr int kDeadCardChips = 2;  // every plain card labels two squares

// What a square is to the seat whose move is chosen.
enum SquareKind : std::uint8_t { kCornerSquare, kOwnChip, kEmptySquare, kOpponentChip };

// What the rules read of one seat: the board, its colour and the cards it may play.
struct View {
  const Board& board;
  int seat;
  int colour;
  // Index 1..7. A slot beyond the hand size of the game reads as empty: the host accepts no
  // move naming it, so a card left there must not be chosen.
  std::array<int, kHandSlots + 1> hand{};
  // Every square in board order (x * 10 + y), worked out once: the line checks look at each
  // square many times over.
  std::array<SquareKind, kBoardSide * kBoardSide> kind{};
};

View viewOf(const HostState& state, int seat) {
  View view{state.board, seat, chipColour(seat, state.numplayers), {}, {}};
  const int handSize = handSizeFor(state.numplayers);
  for (int k = 1; k <= handSize; ++k)
    view.hand[static_cast<std::size_t>(k)] = state.slot(seat).hand[k];
  for (int x = 0; x < kBoardSide; ++x)
    for (int y = 0; y < kBoardSide; ++y) {
      const int chip = state.board.at(x, y).chip;
      SquareKind kind = kOpponentChip;
      if (isCornerSquare(x, y))
        kind = kCornerSquare;
      else if (chip == 0)
        kind = kEmptySquare;
      else if (chip == view.colour)
        kind = kOwnChip;
      view.kind[static_cast<std::size_t>(x * kBoardSide + y)] = kind;
    }
  return view;
}

SquareKind kindAt(const View& view, int x, int y) {
  return view.kind[static_cast<std::size_t>(x * kBoardSide + y)];
}

int card(const View& view, int k) {
  return view.hand[static_cast<std::size_t>(k)];
}

bool opponentChip(const View& view, int x, int y) {
  return kindAt(view, x, y) == kOpponentChip;
}

BotMove place(const View& view, int x, int y, int k) {
  return {BotMove::Place, view.seat, x, y, k};
}

int havecard(const View& view, int wanted) {
  for (int k = 1; k <= kHandSlots; ++k) {
    const int c = card(view, k);
    if (c != kNoCard && (c == wanted || isWild(c))) return k;
  }
  return 0;
}

// A square found by a line check, with the slot to play on it.
struct Hit {
  int x, y, slot;
};

// The square if a chip may go there and the hand holds its card or a wild card.
std::optional<Hit> playable(const View& view, int x, int y) {
  if (!onBoard(x, y) || kindAt(view, x, y) != kEmptySquare) return std::nullopt;
  const int k = havecard(view, view.board.at(x, y).card);
  if (k == 0) return std::nullopt;
  return Hit{x, y, k};
}

// Which ends of a run of four a walk tries to close.
enum class Ends { None, Beyond, BeyondThenBefore };

// Squares from (x, y) to the edge of the board in steps of (dx, dy), (x, y) included.
int stepsToEdge(int x, int y, int dx, int dy) {
  int steps = kBoardSide;
  if (dx != 0) steps = std::min(steps, dx > 0 ? kBoardSide - x : x + 1);
  if (dy != 0) steps = std::min(steps, dy > 0 ? kBoardSide - y : y + 1);
  return steps;
}

// The state of a walk along a line, packed as run count * 2 + (1 if a gap is recorded), and
// what each kind of square makes of it, for mode "w" (index 0) and mode "b" (index 1). A table
// keeps the walk free of branches the board's chips would make unpredictable.
using RunState = std::uint8_t;
inline constexpr int kRunStates = 2 * (kBoardSide + 1);
inline constexpr RunState kRunOfFour = 2 * (kLineLength - 1);
inline constexpr auto kRunTable = [] {
  std::array<std::array<std::array<RunState, 4>, kRunStates>, 2> table{};
  for (int block = 0; block < 2; ++block)
    for (int state = 0; state < kRunStates; ++state)
      for (int kind = kCornerSquare; kind <= kOpponentChip; ++kind) {
        const int longer = std::min(state / 2 + 1, kBoardSide);
        const bool gap = state % 2 == 1;
        const int runs = block == 1 ? kOpponentChip : kOwnChip;
        int next = 0;                               // the run and its gap are cleared
        if (kind == kCornerSquare || kind == runs)  // a corner belongs to every colour's line
          next = 2 * longer + (gap ? 1 : 0);
        else if (kind == kEmptySquare && block == 1 && !gap)
          next = 2 * longer + 1;
        table[static_cast<std::size_t>(block)][static_cast<std::size_t>(state)]
             [static_cast<std::size_t>(kind)] = static_cast<RunState>(next);
      }
  return table;
}();

// Walks one line from (x, y) in steps of (dx, dy) to the edge of the board. In mode "b" one empty
// square may sit inside a run; a second one ends the run, which is why the long lines are also
// walked backwards to find a gap that an earlier empty square hid.
std::optional<Hit> walk(const View& view, LineMode mode, int x, int y, int dx, int dy, Ends ends) {
  const int length = stepsToEdge(x, y, dx, dy);
  if (length < kLineLength - 1) return std::nullopt;  // too short to hold a run of four
  const auto& table = kRunTable[mode == LineMode::b ? 1 : 0];
  const int step = dx * kBoardSide + dy;
  const int end = x * kBoardSide + y + length * step;
  RunState state = 0;
  // While a gap is recorded a second empty square clears it, so the gap is the last empty one.
  int lastEmpty = 0;
  for (int at = x * kBoardSide + y; at != end; at += step) {
    const SquareKind kind = view.kind[static_cast<std::size_t>(at)];
    state = table[state][kind];
    lastEmpty = kind == kEmptySquare ? at : lastEmpty;
    if (state < kRunOfFour) continue;

    if (state == 2 * kLineLength + 1) {
      if (auto hit = playable(view, lastEmpty / kBoardSide, lastEmpty % kBoardSide)) return hit;
    }
    if (ends != Ends::None && state == kRunOfFour) {
      const int cx = at / kBoardSide, cy = at % kBoardSide;
      if (auto hit = playable(view, cx + dx, cy + dy)) return hit;
      if (ends == Ends::BeyondThenBefore) {
        const int back = kLineLength - 1;
        if (auto hit = playable(view, cx - back * dx, cy - back * dy)) return hit;
      }
    }
  }
  return std::nullopt;
}

std::optional<Hit> vertical(const View& view, LineMode mode) {
  for (int x = 0; x < kBoardSide; ++x)
    if (auto hit = walk(view, mode, x, 0, 0, 1, Ends::BeyondThenBefore)) return hit;
  for (int x = kBoardSide - 1; x >= 0; --x)
    if (auto hit = walk(view, mode, x, kBoardSide - 1, 0, -1, Ends::None)) return hit;
  return std::nullopt;
}

std::optional<Hit> horizontal(const View& view, LineMode mode) {
  for (int y = 0; y < kBoardSide; ++y)
    if (auto hit = walk(view, mode, 0, y, 1, 0, Ends::BeyondThenBefore)) return hit;
  for (int y = kBoardSide - 1; y >= 0; --y)
    if (auto hit = walk(view, mode, kBoardSide - 1, y, -1, 0, Ends::None)) return hit;
  return std::nullopt;
}

// Every square starts a line of its own, so the same diagonal is walked from each of its squares.
std::optional<Hit> diagonalUp(const View& view, LineMode mode) {
  for (int x0 = 0; x0 < kBoardSide; ++x0)
    for (int y0 = 0; y0 < kBoardSide; ++y0)
      if (auto hit = walk(view, mode, x0, y0, 1, 1, Ends::Beyond)) return hit;
  return std::nullopt;
}

std::optional<Hit> diagonalDown(const View& view, LineMode mode) {
  for (int x0 = 0; x0 < kBoardSide; ++x0)
    for (int y0 = kBoardSide - 1; y0 >= 0; --y0)
      if (auto hit = walk(view, mode, x0, y0, 1, -1, Ends::Beyond)) return hit;
  return std::nullopt;
}

using LineCheck = std::optional<Hit> (*)(const View&, LineMode);

std::optional<BotMove> placeOn(const View& view, const std::optional<Hit>& hit) {
  if (!hit) return std::nullopt;
  return place(view, hit->x, hit->y, hit->slot);
}

std::optional<BotMove> bestplay(const View& view) {
  for (LineMode mode : {LineMode::w, LineMode::b})
    for (LineCheck check : {vertical, horizontal, diagonalUp, diagonalDown})
      if (auto hit = check(view, mode)) return place(view, hit->x, hit->y, hit->slot);
  return std::nullopt;
}

std::optional<BotMove> checkfornextto(const View& view, int x, int y) {
  if (!onBoard(x, y) || view.board.at(x, y).chip != 0) return std::nullopt;
  const int wanted = view.board.at(x, y).card;
  for (int k = 1; k <= kHandSlots; ++k)
    if (card(view, k) == wanted) return place(view, x, y, k);
  return std::nullopt;
}

std::optional<BotMove> nextToOwnChips(const View& view) {
  static constexpr std::array<std::array<int, 2>, 8> kNeighbours{
      {{1, 0}, {0, 1}, {1, 1}, {-1, 0}, {0, -1}, {-1, -1}, {1, -1}, {-1, 1}}};
  for (int x = 0; x < kBoardSide; ++x)
    for (int y = 0; y < kBoardSide; ++y) {
      if (kindAt(view, x, y) != kOwnChip) continue;
      for (const auto& [dx, dy] : kNeighbours)
        if (auto move = checkfornextto(view, x + dx, y + dy)) return move;
    }
  return std::nullopt;
}

// Removes the first chip, in column order, of two touching opponent chips and never a lone one:
// a pair may be the start of a line, a lone chip is not worth a bomb.
std::optional<BotMove> bomb(const View& view) {
  for (int k = 1; k <= kHandSlots; ++k) {
    if (!isBomb(card(view, k))) continue;
    for (int x = 0; x < kBoardSide - 1; ++x)
      for (int y = 0; y < kBoardSide - 1; ++y)
        if (opponentChip(view, x, y) &&
            (opponentChip(view, x, y + 1) || opponentChip(view, x + 1, y) ||
             opponentChip(view, x + 1, y + 1)))
          return BotMove{BotMove::Remove, view.seat, x, y, k};
  }
  return std::nullopt;
}

std::optional<BotMove> firstFreeSquareFor(const View& view, int k) {
  const int wanted = card(view, k);
  if (wanted == kNoCard) return std::nullopt;
  for (int x = 0; x < kBoardSide; ++x)
    for (int y = 0; y < kBoardSide; ++y) {
      const Square& square = view.board.at(x, y);
      if (square.chip == 0 && square.card == wanted) return place(view, x, y, k);
    }
  return std::nullopt;
}

std::optional<BotMove> randomPlacement(const View& view, Rng& rng) {
  bool anyCard = false;
  for (int k = 1; k <= kHandSlots; ++k) anyCard = anyCard || card(view, k) != kNoCard;
  if (!anyCard) return std::nullopt;  // the redraw of empty slots would never end
  for (int tries = 0; tries < kRandomTries; ++tries) {
    int k;
    do {
      k = rng.random(kHandSlots) + 1;
    } while (card(view, k) == kNoCard);
    if (auto move = firstFreeSquareFor(view, k)) return move;
  }
  return std::nullopt;
}

std::optional<BotMove> exhaustivePlacement(const View& view) {
  for (int k = 1; k <= kHandSlots; ++k)
    if (auto move = firstFreeSquareFor(view, k)) return move;
  return std::nullopt;
}

// Only while the deck can give something back for the card.
std::optional<BotMove> exchangeDeadCard(const View& view, const Deck& deck) {
  if (deck.dealt() >= kDeckSize) return std::nullopt;
  for (int k = 1; k <= kHandSlots; ++k) {
    const int wanted = card(view, k);
    if (wanted == kNoCard) continue;
    int taken = 0;
    for (int x = 0; x < kBoardSide; ++x)
      for (int y = 0; y < kBoardSide; ++y) {
        const Square& square = view.board.at(x, y);
        if (square.card == wanted && square.chip != 0 && ++taken == kDeadCardChips)
          return BotMove{BotMove::Exchange, view.seat, 0, 0, k};
      }
  }
  return std::nullopt;
}

}  // namespace

BotMove computerplay(const HostState& state, int seat, Rng& rng) {
  const View view = viewOf(state, seat);
  if (auto move = bestplay(view)) return *move;
  if (auto move = nextToOwnChips(view)) return *move;
  if (auto move = bomb(view)) return *move;
  if (auto move = randomPlacement(view, rng)) return *move;
  if (auto move = exhaustivePlacement(view)) return *move;
  if (auto move = exchangeDeadCard(view, state.deck)) return *move;
  return {BotMove::Pass, seat};
}

std::string describe(const BotMove& move) {
  const std::string square =
      " (" + std::to_string(move.x) + "," + std::to_string(move.y) + ") with slot ";
  switch (move.kind) {
    case BotMove::Place:
      return "place at" + square + std::to_string(move.slot);
    case BotMove::Remove:
      return "remove at" + square + std::to_string(move.slot);
    case BotMove::Exchange:
      return "exchange slot " + std::to_string(move.slot);
    case BotMove::Pass:
      break;
  }
  return "pass";
}

std::optional<BotMove> bestplay(const HostState& state, int seat) {
  return bestplay(viewOf(state, seat));
}

std::optional<BotMove> checkvertblock(const HostState& state, int seat, LineMode mode) {
  const View view = viewOf(state, seat);
  return placeOn(view, vertical(view, mode));
}

std::optional<BotMove> checkhorzblock(const HostState& state, int seat, LineMode mode) {
  const View view = viewOf(state, seat);
  return placeOn(view, horizontal(view, mode));
}

std::optional<BotMove> checkdiagup(const HostState& state, int seat, LineMode mode) {
  const View view = viewOf(state, seat);
  return placeOn(view, diagonalUp(view, mode));
}

std::optional<BotMove> checkdiagdown(const HostState& state, int seat, LineMode mode) {
  const View view = viewOf(state, seat);
  return placeOn(view, diagonalDown(view, mode));
}

int havecard(const HostState& state, int seat, int card) {
  return havecard(viewOf(state, seat), card);
}

std::optional<BotMove> checkfornextto(const HostState& state, int seat, int x, int y) {
  return checkfornextto(viewOf(state, seat), x, y);
}

}  // namespace kivane
