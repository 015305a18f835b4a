/*
 * Scores boards for the strong player and runs its quick playouts. windows() lists every
 * five-square run once, squareWindows inverts that list per square, and so placementGain can
 * rescore only the windows through one square instead of the whole board. winningSquares finds the
 * squares one chip short of a line. A Playout holds one dealt game, where policy picks each move
 * cheaply and apply carries it out and refills the hand. playout repeats this until a line or the
 * ply limit, returning ±1 or the tanh-scaled evaluation.
 */
#include "host/strong_eval.h"

#include <cmath>

namespace kivane::strong {

namespace {

// The worth of a window holding n squares of one side (its chips and the corners). Four is one
// move from a line, so it weighs more than all the threes a chip can make at once.
constexpr std::array<int, kLineLength + 1> kRunWorth{0, 1, 4, 14, 70, 400};
// An evaluation of this size counts for about three quarters of a won playout.
constexpr double kScale = 90.0;
// Marks "no square" in byte-sized index fields; no board index reaches it.
constexpr int kNoSquare = 0xFF;

// The windows through each square, at most five in each of four directions.
struct SquareWindows {
  // A square lies in at most kLineLength windows in each of the four directions, hence 4 *
  // kLineLength slots.
  std::array<std::array<std::uint16_t, 4 * kLineLength>, kBoardSide * kBoardSide> list{};
  // Only the first count[square] entries of list[square] are filled.
  std::array<std::uint8_t, kBoardSide * kBoardSide> count{};
};

const SquareWindows& squareWindows() {
  // Built once, on first use, from the window list.
  static const SquareWindows table = [] {
    SquareWindows t;
    const auto& all = windows();
    for (std::size_t w = 0; w < all.size(); ++w)
      for (std::uint8_t square : all[w])
        t.list[square][t.count[square]++] = static_cast<std::uint16_t>(w);
    return t;
  }();
  return table;
}

bool cornerAt(int index) {
  return isCornerSquare(index / kBoardSide, index % kBoardSide);
}

}  // namespace

const std::array<Window, kWindows>& windows() {
  static const std::array<Window, kWindows> all = [] {
    std::array<Window, kWindows> list{};
    std::size_t n = 0;
    // Steps along x, along y and along both diagonals.
    constexpr int kSteps[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
    for (const auto& [dx, dy] : kSteps)
      for (int x = 0; x < kBoardSide; ++x)
        for (int y = 0; y < kBoardSide; ++y) {
          // A window is recorded from its first square only when its last square is on the board,
          // so each run appears once. On the 10-wide board a horizontal run can start at 6
          // positions, which gives 2·10·6 + 2·6·6 = 192 windows.
          const int ex = x + dx * (kLineLength - 1), ey = y + dy * (kLineLength - 1);
          if (!onBoard(ex, ey)) continue;
          for (int i = 0; i < kLineLength; ++i)
            list[n][static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>(squareIndex(x + dx * i, y + dy * i));
          ++n;
        }
    return list;
  }();
  return all;
}

int windowScore(const Board& board, const Window& window, int colour) {
  int corners = 0, own = 0, other = 0, otherColour = 0;
  for (std::uint8_t index : window) {
    const int chip = board.squares[index].chip;
    // A corner counts for whichever side is scored, so it is tested before any chip.
    if (board.squares[index].card == kCorner) {
      ++corners;
    } else if (chip == colour) {
      ++own;
    } else if (chip != 0) {
      // Chips of two different other colours make the window useless to everyone.
      if (other > 0 && chip != otherColour) return 0;
      otherColour = chip;
      ++other;
    }
  }
  // A window shared with an opponent can no longer become a line for either side.
  if (own > 0 && other > 0) return 0;
  // Corners add to the run. For example, two own chips and one corner give kRunWorth[3] = 14.
  if (own > 0) return kRunWorth[static_cast<std::size_t>(own + corners)];
  // The same corners strengthen an opponent's run, scored negatively. A window of corners alone is
  // worth nothing.
  if (other > 0) return -kRunWorth[static_cast<std::size_t>(other + corners)];
  return 0;
}

int evaluate(const Board& board, int colour) {
  int total = 0;
  for (const Window& window : windows()) total += windowScore(board, window, colour);
  return total;
}

// Only windows through `at` can change, so their scores are subtracted, the chip is set, and they
// are added again. The difference equals the change in evaluate.
int placementGain(Board& board, int at, int colour, bool remove) {
  const SquareWindows& table = squareWindows();
  const auto& all = windows();
  Square& square = board.squares[static_cast<std::size_t>(at)];
  const std::uint8_t before = square.chip;
  int gain = 0;
  const std::size_t count = table.count[static_cast<std::size_t>(at)];
  for (std::size_t i = 0; i < count; ++i)
    gain -= windowScore(board, all[table.list[static_cast<std::size_t>(at)][i]], colour);
  square.chip = remove ? std::uint8_t{0} : static_cast<std::uint8_t>(colour);
  for (std::size_t i = 0; i < count; ++i)
    gain += windowScore(board, all[table.list[static_cast<std::size_t>(at)][i]], colour);
  // The square is restored, so the board is mutated only during the call. That is why it takes a
  // non-const reference.
  square.chip = before;
  return gain;
}

double scaled(int evaluation) {
  // 0 maps to 0, and large evaluations approach ±1 without reaching the ±1 of a decided playout.
  return std::tanh(static_cast<double>(evaluation) / kScale);
}

int winningSquares(const Board& board, int colour,
                   std::array<std::uint8_t, kBoardSide * kBoardSide>& out) {
  std::array<bool, kBoardSide * kBoardSide> seen{};
  int n = 0;
  for (const Window& window : windows()) {
    // `free` keeps the first empty square seen.
    int mine = 0, free = kNoSquare;
    bool blocked = false;
    for (std::uint8_t index : window) {
      const Square& square = board.squares[index];
      // Corners count as own squares, as in windowScore.
      if (square.card == kCorner || square.chip == colour)
        ++mine;
      else if (square.chip == 0 && free == kNoSquare)
        free = index;
      else
        blocked = true;
    }
    // Exactly four own or corner squares plus one empty square. For example, corner, own, own,
    // empty, own yields the empty square.
    if (blocked || mine != kLineLength - 1 || free == kNoSquare ||
        seen[static_cast<std::size_t>(free)])
      continue;
    // A square that finishes two windows is written once.
    seen[static_cast<std::size_t>(free)] = true;
    out[static_cast<std::size_t>(n++)] = static_cast<std::uint8_t>(free);
  }
  return n;
}

CardSquares::CardSquares(const Board& board) {
  // Each plain card keeps the first two squares found for it; unused entries stay kNoSquare.
  for (auto& pair : at) pair = {kNoSquare, kNoSquare};
  for (int index = 0; index < kBoardSide * kBoardSide; ++index) {
    const int card = board.squares[static_cast<std::size_t>(index)].card;
    if (card < 1 || card > kPlainCards) continue;
    auto& pair = at[static_cast<std::size_t>(card)];
    pair[pair[0] == kNoSquare ? 0 : 1] = static_cast<std::uint8_t>(index);
  }
}

bool Playout::apply(const BotMove& move) {
  // `card` refers into the hand, so assigning kNoCard empties the played slot.
  Hand& hand = hands[static_cast<std::size_t>(move.seat)];
  std::uint8_t& card = hand[move.slot];
  bool line = false;
  switch (move.kind) {
    case BotMove::Place:
      // The asserts require that policy and the candidate list only produce legal moves.
      assert(!placementError(board, card, move.x, move.y, false) &&
             !cornerAt(squareIndex(move.x, move.y)));
      // placeChip's result lists completed lines; any entry ends the playout as a win for the
      // mover.
      line = !placeChip(board, colourOf(move.seat), move.x, move.y).empty();
      card = kNoCard;
      break;
    case BotMove::Remove:
      assert(!removalError(board, card, move.x, move.y));
      board.at(move.x, move.y).chip = 0;
      card = kNoCard;
      break;
    case BotMove::Exchange:
      assert(isDeadCard(board, card));
      // The dead card is swapped straight from the deck, or the slot is left empty once the deck
      // is used up.
      card = deckPos < deckSize ? deck[static_cast<std::size_t>(deckPos++)] : std::uint8_t{kNoCard};
      break;
    case BotMove::Pass:
      break;
  }
  // Every move, a pass included, is followed by a refill, so the next policy call sees a full hand
  // while the deck lasts.
  refill(move.seat);
  return line;
}

void Playout::refill(int seat) {
  Hand& hand = hands[static_cast<std::size_t>(seat)];
  // Empty slots fill in slot order until the deck runs out; any left over stay empty.
  for (int k = 1; k <= handSize && deckPos < deckSize; ++k)
    if (hand[k] == kNoCard) hand[k] = deck[static_cast<std::size_t>(deckPos++)];
}

namespace {

// The first slot holding exactly `card`, else the first wild card, or 0.
int slotFor(const Hand& hand, int handSize, int card, bool wildToo) {
  int wild = 0;
  for (int k = 1; k <= handSize; ++k) {
    // An exact card anywhere in the hand wins over a wild card found earlier, because the wild is
    // returned only after the whole loop.
    if (hand[k] == card) return k;
    if (wildToo && wild == 0 && isWild(hand[k])) wild = k;
  }
  return wild;
}

// The cheap policy of the playouts, the same for every seat: complete a line, block one, else
// the plain placement that gains most, with a little noise so the playouts spread.
BotMove policy(Playout& game, const CardSquares& cards, Rng& rng) {
  const int seat = game.toMove;
  const int colour = game.colourOf(seat);
  const Hand& hand = game.hands[static_cast<std::size_t>(seat)];
  std::array<std::uint8_t, kBoardSide * kBoardSide> squares{};

  // Completing its own line comes first, then blocking any other colour's completing square.
  int n = winningSquares(game.board, colour, squares);
  for (int i = 0; i < n; ++i) {
    const int index = squares[static_cast<std::size_t>(i)];
    if (const int k = slotFor(hand, game.handSize,
                              game.board.squares[static_cast<std::size_t>(index)].card, true))
      return placeAt(seat, index, k);
  }
  const int colours = colourCount(game.numplayers);
  for (int other = 1; other <= colours; ++other) {
    if (other == colour) continue;
    n = winningSquares(game.board, other, squares);
    for (int i = 0; i < n; ++i) {
      const int index = squares[static_cast<std::size_t>(i)];
      if (const int k = slotFor(hand, game.handSize,
                                game.board.squares[static_cast<std::size_t>(index)].card, true))
        return placeAt(seat, index, k);
    }
  }

  BotMove best{BotMove::Pass, seat};
  // Starts below any possible gain, so the first legal placement is always taken.
  int bestScore = -1'000'000;
  for (int k = 1; k <= game.handSize; ++k) {
    const int card = hand[k];
    if (card < 1 || card > kPlainCards) continue;
    for (std::uint8_t index : cards.at[static_cast<std::size_t>(card)]) {
      if (index == kNoSquare || game.board.squares[index].chip != 0) continue;
      // The gain is weighted by 4 against the rng.random(4) term, so chance mostly decides between
      // near-equal gains and the playouts spread.
      const int score = 4 * placementGain(game.board, index, colour) + rng.random(4);
      if (score > bestScore) bestScore = score, best = placeAt(seat, index, k);
    }
  }
  if (best.kind != BotMove::Pass) return best;
  // Exchanging only happens while the deck still has cards. Jacks are never exchanged.
  if (game.deckPos < game.deckSize)
    for (int k = 1; k <= game.handSize; ++k)
      if (hand[k] != kNoCard && !isJack(hand[k]) && isDeadCard(game.board, hand[k]))
        return {BotMove::Exchange, seat, 0, 0, k};
  // As a last resort, a wild card goes on the free non-corner square of highest gain. With no wild
  // card the move stays a pass.
  if (const int k = slotWhere(hand, [](int c) { return isWild(c); })) {
    for (int index = 0; index < kBoardSide * kBoardSide; ++index) {
      if (cornerAt(index) || game.board.squares[static_cast<std::size_t>(index)].chip != 0)
        continue;
      const int score = placementGain(game.board, index, colour);
      if (score > bestScore) bestScore = score, best = placeAt(seat, index, k);
    }
  }
  return best;
}

}  // namespace

double playout(Playout& game, int colour, int plies, const CardSquares& cards, Rng& rng) {
  for (int ply = 0; ply < plies; ++ply) {
    const BotMove move = policy(game, cards, rng);
    // The first completed line ends the game. A line by any seat whose colour is the searched
    // colour counts as 1.
    if (game.apply(move)) return game.colourOf(move.seat) == colour ? 1.0 : -1.0;
    game.toMove = game.nextSeat(game.toMove);
  }
  // When no line falls within `plies`, the board where play stopped is scored.
  return scaled(evaluate(game.board, colour));
}

}  // namespace kivane::strong
