// The strong computer player's search: the sensible moves of the seat, each tried over the same
// random deals of the cards it cannot see and played out a few turns by a quick policy.
#include <algorithm>
#include <chrono>
#include <vector>

#include "host/host_io.h"
#include "host/strong_bot.h"
#include "host/strong_eval.h"

namespace kivane {

namespace {

// At most this many moves are played out; the rest are left to the ordering by evaluation.
constexpr std::size_t kSearchedMoves = 8;
// What spending a wild card or a bomb costs, in evaluation points: they win and block later.
constexpr int kJackCost = 30;
// Wild placements and removals worth looking at beside the plain ones.
constexpr std::size_t kJackMoves = 3;
// A playout's first evaluation counts as this many playouts, so a move little tried is not
// chosen on the luck of one deal.
constexpr double kPriorWeight = 2.0;

struct Candidate {
  BotMove move;
  double prior = 0;  // the scaled evaluation right after the move
  double sum = 0;
  int tries = 0;
  double value() const { return (sum + prior * kPriorWeight) / (tries + kPriorWeight); }
};

Candidate scored(const SeatView& view, const BotMove& move, int colour, int cost) {
  Board after = view.board;
  if (move.kind == BotMove::Place)
    after.at(move.x, move.y).chip = static_cast<std::uint8_t>(colour);
  if (move.kind == BotMove::Remove) after.at(move.x, move.y).chip = 0;
  return {move, strong::scaled(strong::evaluate(after, colour) - cost)};
}

// The best few of `moves` by the gain they make, those gaining at least `least`.
void keepBest(std::vector<std::pair<int, BotMove>>& moves, int least, std::vector<Candidate>& out,
              const SeatView& view, int colour) {
  std::sort(moves.begin(), moves.end(),
            [](const auto& a, const auto& b) { return a.first > b.first; });
  for (std::size_t i = 0; i < moves.size() && i < kJackMoves; ++i)
    if (moves[i].first >= least) out.push_back(scored(view, moves[i].second, colour, kJackCost));
}

std::vector<Candidate> candidates(const SeatView& view) {
  const int colour = chipColour(view.seat, view.numplayers);
  Board board = view.board;
  std::vector<Candidate> out;
  std::array<bool, kPlainCards + 1> tried{};
  for (int k = 1; k <= kHandSlots; ++k) {
    const int card = view.hand[k];
    if (card < 1 || card > kPlainCards ||
        std::exchange(tried[static_cast<std::size_t>(card)], true))
      continue;
    for (int index = 0; index < kBoardSide * kBoardSide; ++index) {
      const Square& square = board.squares[static_cast<std::size_t>(index)];
      if (square.card == card && square.chip == 0)
        out.push_back(scored(view, strong::placeAt(view.seat, index, k), colour, 0));
    }
  }
  const bool plain = !out.empty();

  if (const int wild = strong::slotWhere(view.hand, [](int c) { return isWild(c); })) {
    std::vector<std::pair<int, BotMove>> moves;
    for (int index = 0; index < kBoardSide * kBoardSide; ++index) {
      const Square& square = board.squares[static_cast<std::size_t>(index)];
      if (square.chip != 0 || square.card == kCorner) continue;
      moves.push_back(
          {strong::placementGain(board, index, colour), strong::placeAt(view.seat, index, wild)});
    }
    keepBest(moves, plain ? kJackCost : -1'000'000, out, view, colour);
  }
  if (const int bomb = strong::slotWhere(view.hand, [](int c) { return isBomb(c); })) {
    std::vector<std::pair<int, BotMove>> moves;
    for (int index = 0; index < kBoardSide * kBoardSide; ++index) {
      const int chip = board.squares[static_cast<std::size_t>(index)].chip;
      if (chip == 0 || chip == colour) continue;
      moves.push_back({strong::placementGain(board, index, colour, true),
                       {BotMove::Remove, view.seat, index / kBoardSide, index % kBoardSide, bomb}});
    }
    keepBest(moves, kJackCost, out, view, colour);
  }
  if (!plain && view.deckRemaining > 0) {
    for (int k = 1; k <= kHandSlots; ++k) {
      const int card = view.hand[k];
      if (card >= 1 && card <= kPlainCards && isDeadCard(board, card)) {
        out.push_back(scored(view, {BotMove::Exchange, view.seat, 0, 0, k}, colour, 0));
        break;
      }
    }
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const Candidate& a, const Candidate& b) { return a.prior > b.prior; });
  if (out.size() > kSearchedMoves) out.resize(kSearchedMoves);
  return out;
}

// One deal of the unseen cards to the other hands and the deck, consistent with what the seat
// knows: how many cards each holds and how many the deck has left.
strong::Playout deal(const SeatView& view, std::vector<std::uint8_t>& pool, Rng& rng) {
  for (std::size_t i = pool.size(); i > 1; --i)
    std::swap(pool[i - 1], pool[static_cast<std::size_t>(rng.random(static_cast<int>(i)))]);
  strong::Playout game;
  game.board = view.board;
  game.numplayers = view.numplayers;
  game.handSize = handSizeFor(view.numplayers);
  game.hands[static_cast<std::size_t>(view.seat)] = view.hand;
  std::size_t next = 0;
  for (int seat = 1; seat <= view.numplayers; ++seat) {
    if (seat == view.seat) continue;
    Hand& hand = game.hands[static_cast<std::size_t>(seat)];
    for (int k = 1; k <= view.handCounts[static_cast<std::size_t>(seat)] && next < pool.size(); ++k)
      hand[k] = pool[next++];
  }
  while (game.deckSize < view.deckRemaining && next < pool.size())
    game.deck[static_cast<std::size_t>(game.deckSize++)] = pool[next++];
  return game;
}

}  // namespace

BotMove strongplay(const ThinkRequest& request, const std::atomic<bool>* stop) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(request.budgetMs);
  const SeatView& view = request.view;
  if (auto move = tacticalMove(view)) return *move;
  std::vector<Candidate> moves = candidates(view);
  if (moves.empty()) return {BotMove::Pass, view.seat};
  if (moves.size() == 1) return moves.front().move;

  std::vector<std::uint8_t> pool;
  for (int code = 1; code <= kDeckCodes; ++code)
    pool.insert(pool.end(), view.unseen[static_cast<std::size_t>(code)],
                static_cast<std::uint8_t>(code));
  const strong::CardSquares cards(view.board);
  const int colour = chipColour(view.seat, view.numplayers);
  // Until the searching seat's next turn but one: its reply to what the others make of its move.
  const int plies = 2 * view.numplayers;
  Rng rng(request.seed);
  // A round that would not end by the deadline is not begun: the budget is a limit, not a goal.
  Clock::duration longestRound{};
  for (long round = 0; request.maxIterations == 0 || round < request.maxIterations; ++round) {
    if (stop && stop->load(std::memory_order_relaxed)) break;
    const auto roundStart = Clock::now();
    if (roundStart + longestRound >= deadline) break;
    const strong::Playout dealt = deal(view, pool, rng);
    const std::uint64_t policySeed = rng.next();
    for (Candidate& candidate : moves) {
      strong::Playout game = dealt;
      game.toMove = view.seat;
      game.apply(candidate.move);
      game.toMove = game.nextSeat(view.seat);
      Rng policyRng(policySeed);  // the same chances for every move: only the move differs
      candidate.sum += strong::playout(game, colour, plies, cards, policyRng);
      ++candidate.tries;
    }
    longestRound = std::max(longestRound, Clock::now() - roundStart);
  }
  return std::max_element(
             moves.begin(), moves.end(),
             [](const Candidate& a, const Candidate& b) { return a.value() < b.value(); })
      ->move;
}

std::optional<BotMove> HostIo::think(const ThinkRequest& request) {
  return strongplay(request);
}

}  // namespace kivane
