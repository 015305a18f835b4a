#include <string>

#include "host/host.h"
#include "host/lines.h"
#include "protocol/catalogue.h"

// The three moves that change the board, and the Zodezazi that a placement may make.
namespace kivane {

namespace {

std::string at(int x, int y) {
  std::string text(1, '(');
  text.append(std::to_string(x)).append(1, ',').append(std::to_string(y)).append(1, ')');
  return text;
}

}  // namespace

std::optional<int> HostCore::readMover(int from, std::string_view command, proto::FieldReader& in) {
  const auto n = readSender(from, command, in);
  if (!n) return std::nullopt;
  // Between a move and the next turn the mover is still `currentplayer`; a request then would be
  // a second move in one turn.
  if (!mayMove(*n)) {
    ignored(from, command, "not their turn");
    return std::nullopt;
  }
  return n;
}

std::optional<int> HostCore::readHandSlot(int from, std::string_view command,
                                          proto::FieldReader& in) {
  const auto k = in.nextInt();
  if (!k || *k < 1 || *k > handSizeFor(state_.numplayers)) {
    ignored(from, command, "no valid hand slot");
    return std::nullopt;
  }
  return k;
}

std::optional<HostCore::MoveRequest> HostCore::readMove(int from, std::string_view command,
                                                        std::string_view argument) {
  proto::FieldReader in(argument);
  const auto n = readMover(from, command, in);
  if (!n) return std::nullopt;
  const auto x = in.nextInt();
  const auto y = in.nextInt();
  if (!x || !y || !onBoard(*x, *y)) {
    ignored(from, command, "no square of the board");
    return std::nullopt;
  }
  const auto k = readHandSlot(from, command, in);
  if (!k) return std::nullopt;
  return MoveRequest{*n, *x, *y, *k};
}

void HostCore::refuse(const MoveRequest& move, std::string_view command, int error) {
  logLine("error " + std::to_string(error) + ": seat " + std::to_string(move.seat) + " " +
          std::string(command) + " at " + at(move.x, move.y) + " with slot " +
          std::to_string(move.slot) + " (card " +
          std::to_string(state_.slot(move.seat).hand[move.slot]) + ")");
  sendTo(move.seat, proto::anerror(move.seat, error));
}

void HostCore::placechip(int from, std::string_view argument) {
  place(from, proto::cmd::placechip, argument);
}

void HostCore::placewild(int from, std::string_view argument) {
  place(from, proto::cmd::placewild, argument);
}

void HostCore::place(int from, std::string_view command, std::string_view argument) {
  const auto move = readMove(from, command, argument);
  if (!move) return;
  if (checkforcorner(move->x, move->y)) {
    ignored(from, command, "a corner takes no chip");
    return;
  }
  const bool wildOnly = command == proto::cmd::placewild;
  const Square& square = state_.board.at(move->x, move->y);
  const int card = state_.slot(move->seat).hand[move->slot];
  if (square.chip != 0) return refuse(*move, command, 1);
  if (wildOnly && !isWild(card)) return refuse(*move, command, 4);
  if (card != square.card && !isWild(card)) return refuse(*move, command, 2);
  putchip(*move, wildOnly);
}

void HostCore::removechip(int from, std::string_view argument) {
  const auto move = readMove(from, proto::cmd::removechip, argument);
  if (!move) return;
  HostState& s = state_;
  Square& square = s.board.at(move->x, move->y);
  std::uint8_t& card = s.slot(move->seat).hand[move->slot];
  if (square.chip == 0) return refuse(*move, proto::cmd::removechip, 2);
  if (!isBomb(card)) return refuse(*move, proto::cmd::removechip, 3);

  logLine("move: seat " + std::to_string(move->seat) + " removes the chip of colour " +
          std::to_string(square.chip) + " at " + at(move->x, move->y) + " with slot " +
          std::to_string(move->slot) + " (card " + std::to_string(card) + ")");
  square.chip = 0;
  card = kNoCard;
  s.turnTaken = true;
  ++s.counters.moves;
  sendAll(proto::removeachip(move->seat, move->x, move->y, move->slot));
  s.dealto = s.currentplayer;
  schedule(kStepRefill, 1);
}

void HostCore::putchip(const MoveRequest& move, bool wild) {
  HostState& s = state_;
  const int colour = chipColour(move.seat, s.numplayers);
  std::uint8_t& card = s.slot(move.seat).hand[move.slot];
  logLine("move: seat " + std::to_string(move.seat) + " places colour " + std::to_string(colour) +
          " at " + at(move.x, move.y) + " with slot " + std::to_string(move.slot) + " (card " +
          std::to_string(card) + (wild ? ", as a wild card)" : ")"));
  s.board.at(move.x, move.y).chip = static_cast<std::uint8_t>(colour);
  card = kNoCard;
  s.turnTaken = true;
  ++s.counters.moves;
  sendAll(wild ? proto::playawild(move.seat, move.x, move.y, move.slot)
               : proto::playchip(move.seat, move.x, move.y, move.slot));

  const Line line = checkforkivane(s.board, colour, move.x, move.y);
  if (line.empty()) {
    s.dealto = s.currentplayer;
    schedule(kStepRefill, 1);
    return;
  }
  PlayerSlot& mover = s.slot(move.seat);
  ++mover.score;
  ++s.counters.zodezazis;
  if (s.numplayers == kSeats) s.slot(partnerOf(move.seat)).score = mover.score;
  const auto squares = line.points();
  logLine("Zodezazi: seat " + std::to_string(move.seat) + " scores " + std::to_string(mover.score) +
          " of " + std::to_string(s.playto) + " with " + std::to_string(squares.size()) +
          " squares from " + at(squares.front().x, squares.front().y) + " to " +
          at(squares.back().x, squares.back().y) + "\n" + boardPicture(s.board));
  sendAll(proto::akivane(move.seat, s.numplayers, mover.score, squares));
  schedule(kStepNextRound, mover.score >= s.playto ? kWinnerTicks : kNextRoundTicks);
}

}  // namespace kivane
