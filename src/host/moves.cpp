/*
 * Carries out placement and removal requests. validMove checks, in this order, the sender, the
 * turn, the square and the hand slot, logging and dropping any request that fails. place and
 * removechip then ask move_rules about the card and either send an error with refuse or make the
 * move. moveMade empties the hand slot and marks the turn as taken. A move that makes no line
 * schedules the refill and the next turn, while a placement that completes a line scores and
 * schedules the next round.
 */
#include <string>

#include "host/host.h"
#include "host/lines.h"
#include "host/move_rules.h"
#include "protocol/catalogue.h"

// The three moves that change the board, and the Zodezazi that a placement may make.
namespace kivane {

namespace {

// A square written as "(x,y)" for the log lines.
std::string at(int x, int y) {
  std::string text(1, '(');
  text.append(std::to_string(x)).append(1, ',').append(std::to_string(y)).append(1, ')');
  return text;
}

}  // namespace

std::optional<int> HostCore::mover(int from, std::string_view command, const proto::Number& n) {
  const auto seat = sender(from, command, n);
  if (!seat) return std::nullopt;
  // Between a move and the next turn the mover is still `currentplayer`; a request then would be
  // a second move in one turn.
  if (!mayMove(*seat)) {
    ignored(from, command, "not their turn");
    return std::nullopt;
  }
  return seat;
}

std::optional<int> HostCore::handSlot(int from, std::string_view command, const proto::Number& k) {
  // The hand size depends on numplayers; the slot is bounded here before anything indexes the hand
  // with it.
  if (!k || *k < 1 || *k > handSizeFor(state_.numplayers)) {
    ignored(from, command, "no valid hand slot");
    return std::nullopt;
  }
  return k;
}

std::optional<HostCore::Move> HostCore::validMove(int from, std::string_view command,
                                                  const proto::ChipRequest& request) {
  const auto seat = mover(from, command, request.n);
  if (!seat) return std::nullopt;
  const auto x = request.x;
  const auto y = request.y;
  // Corners pass this check: place keeps them out itself, and removechip lets removalError answer,
  // since a corner never holds a chip.
  if (!x || !y || !onBoard(*x, *y)) {
    ignored(from, command, "no square of the board");
    return std::nullopt;
  }
  const auto k = handSlot(from, command, request.slot);
  if (!k) return std::nullopt;
  return Move{*seat, *x, *y, *k};
}

void HostCore::refuse(const Move& move, std::string_view command, MoveError error) {
  // The number the client receives is the MoveError's underlying value.
  const int number = static_cast<int>(error);
  logLine("error " + std::to_string(number) + ": seat " + std::to_string(move.seat) + " " +
          std::string(command) + " at " + at(move.x, move.y) + " with slot " +
          std::to_string(move.slot) + " (card " +
          std::to_string(state_.slot(move.seat).hand[move.slot]) + ")");
  sendTo(move.seat, proto::anerror({move.seat, number}));
}

void HostCore::place(int from, const proto::ChipRequest& request, Placement placement) {
  const bool wildOnly = placement == Placement::WildOnly;
  const std::string_view command = wildOnly ? proto::cmd::placewild : proto::cmd::placechip;
  const auto move = validMove(from, command, request);
  if (!move) return;
  // placementError leaves corners to its caller, so this check has to come before it.
  if (checkforcorner(move->x, move->y)) {
    ignored(from, command, "a corner takes no chip");
    return;
  }
  const int card = state_.slot(move->seat).hand[move->slot];
  if (const auto error = placementError(state_.board, card, move->x, move->y, wildOnly))
    return refuse(*move, command, *error);
  putchip(*move, wildOnly);
}

// card refers into the mover's hand, so clearing it empties that slot. Raising discarded keeps the
// hands, the deck and the played cards adding up to kDeckSize.
void HostCore::moveMade(std::uint8_t& card) {
  card = kNoCard;
  ++state_.discarded;
  state_.turnTaken = true;
  ++state_.counters.moves;
}

void HostCore::removechip(int from, const proto::ChipRequest& request) {
  const std::string_view command = proto::cmd::removechip;
  const auto move = validMove(from, command, request);
  if (!move) return;
  HostState& s = state_;
  Square& square = s.board.at(move->x, move->y);
  // Taken by reference so that moveMade can clear the slot once the checks pass.
  std::uint8_t& card = s.slot(move->seat).hand[move->slot];
  if (const auto error = removalError(s.board, card, move->x, move->y))
    return refuse(*move, command, *error);

  // Logged before the square is cleared, so that the colour removed can still be read.
  logLine("move: seat " + std::to_string(move->seat) + " removes the chip of colour " +
          std::to_string(square.chip) + " at " + at(move->x, move->y) + " with slot " +
          std::to_string(move->slot) + " (card " + std::to_string(card) + ")");
  square.chip = 0;
  moveMade(card);
  sendAll(proto::removeachip({move->seat, move->x, move->y, move->slot}));
  checkInvariants();
  // Between a move and the next turn, currentplayer is still the mover.
  scheduleRefill(s.currentplayer);
}

void HostCore::putchip(const Move& move, bool wild) {
  HostState& s = state_;
  const int colour = chipColour(move.seat, s.numplayers);
  std::uint8_t& card = s.slot(move.seat).hand[move.slot];
  // Logged before moveMade clears the card.
  logLine("move: seat " + std::to_string(move.seat) + " places colour " + std::to_string(colour) +
          " at " + at(move.x, move.y) + " with slot " + std::to_string(move.slot) + " (card " +
          std::to_string(card) + (wild ? ", as a wild card)" : ")"));
  // Sets the chip and then looks for a line through this square only.
  const Line line = placeChip(s.board, colour, move.x, move.y);
  moveMade(card);
  const proto::ChipMove announced{move.seat, move.x, move.y, move.slot};
  sendAll(wild ? proto::playawild(announced) : proto::playchip(announced));

  if (line.empty()) {
    checkInvariants();
    scheduleRefill(s.currentplayer);
    return;
  }
  PlayerSlot& scorer = s.slot(move.seat);
  ++scorer.score;
  ++s.counters.zodezazis;
  // Partners share one score: the partner's score is copied from the scorer's.
  if (isPartnersGame(s.numplayers)) s.slot(partnerOf(move.seat)).score = scorer.score;
  // Checked after the score rises, so a score pushed above playto would stop the program here.
  checkInvariants();
  const auto squares = line.points();
  logLine("Zodezazi: seat " + std::to_string(move.seat) + " scores " +
          std::to_string(scorer.score) + " of " + std::to_string(s.playto) + " with " +
          std::to_string(squares.size()) + " squares from " +
          at(squares.front().x, squares.front().y) + " to " +
          at(squares.back().x, squares.back().y) + "\n" + boardPicture(s.board));
  sendAll(proto::akivane(move.seat, s.numplayers, scorer.score, squares));
  // With playto 3, a third point waits kWinnerTicks (3 ticks, 0.75 s) and any lower score waits
  // kNextRoundTicks (21). This path schedules no refill.
  schedule(Step::NextRound, scorer.score >= s.playto ? kWinnerTicks : kNextRoundTicks);
}

}  // namespace kivane
