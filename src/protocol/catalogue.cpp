#include "protocol/catalogue.h"

namespace kivane::proto {
namespace {

std::string seatOnly(std::string_view command, int seat) {
  return MessageBuilder(command).field(seat).doneEmpty();
}

std::string seatSquareSlot(std::string_view command, int seat, int x, int y, int slot) {
  return MessageBuilder(command).field(seat).field(x).field(y).field(slot).doneEmpty();
}

// Reads one x, y group that must name a square of the board.
std::optional<Point> readPoint(FieldReader& in) {
  const auto x = in.nextInt();
  const auto y = in.nextInt();
  if (!x || !y || !onBoard(*x, *y)) return std::nullopt;
  return Point{*x, *y};
}

// Reads the 100 squares of a board list; with chips, each group carries a chip colour too.
std::optional<Board> readSquares(FieldReader& in, bool withChips) {
  Board board;
  std::array<bool, kBoardSide * kBoardSide> seen{};
  int count = 0;
  while (!in.atEnd()) {
    const auto point = readPoint(in);
    const auto card = in.nextInt();
    const auto chip = withChips ? in.nextInt() : std::optional<int>(0);
    if (!point || !card || !chip || *card > kCorner || *chip > kSeats) return std::nullopt;
    const auto index = static_cast<std::size_t>(point->x * kBoardSide + point->y);
    if (seen[index]) return std::nullopt;
    seen[index] = true;
    board.at(point->x, point->y) = {static_cast<std::uint8_t>(*card),
                                    static_cast<std::uint8_t>(*chip)};
    ++count;
  }
  if (count != kBoardSide * kBoardSide) return std::nullopt;
  return board;
}

void writeSquares(MessageBuilder& out, const Board& board, bool withChips) {
  for (int x = 0; x < kBoardSide; ++x) {
    for (int y = 0; y < kBoardSide; ++y) {
      const Square& square = board.at(x, y);
      out.field(x).field(y).field(square.card);
      if (withChips) out.field(square.chip);
    }
  }
}

}  // namespace

std::string logininfo(int n, std::string_view version, std::string_view name) {
  std::string text = MessageBuilder(cmd::logininfo).field(n).field(version).field(name).done();
  text += kTerminator;
  return text;
}
std::string kickhim(int n, int target) {
  return MessageBuilder(cmd::kickhim).field(n).field(target).doneEmpty();
}
std::string chat(int n, std::string_view text) {
  return MessageBuilder(cmd::chat).field(n).field(text).done();
}
std::string action(int n, std::string_view text) {
  return MessageBuilder(cmd::action).field(n).field(text).done();
}
std::string playasound(int n, std::string_view sound) {
  return MessageBuilder(cmd::playasound).field(n).field(sound).doneEmpty();
}
std::string startgameRequest(std::string_view name, int playto, int gametype, int boardtype) {
  return MessageBuilder(cmd::startgame)
      .field(name)
      .field(playto)
      .field(gametype)
      .field(boardtype)
      .doneEmpty();
}
std::string justwatch(int seat, int mode) {
  return MessageBuilder(cmd::justwatch).field(seat).field(mode).done();
}
std::string placechip(int n, int x, int y, int slot) {
  return seatSquareSlot(cmd::placechip, n, x, y, slot);
}
std::string placewild(int n, int x, int y, int slot) {
  return seatSquareSlot(cmd::placewild, n, x, y, slot);
}
std::string removechip(int n, int x, int y, int slot) {
  return seatSquareSlot(cmd::removechip, n, x, y, slot);
}
std::string exchangecard(int n, int slot) {
  return MessageBuilder(cmd::exchangecard).field(n).field(slot).doneEmpty();
}
std::string pass(int n) { return seatOnly(cmd::pass, n); }

std::string sendlogininfo(int n) { return MessageBuilder(cmd::sendlogininfo).field(n).done(); }
std::string full() { return MessageBuilder(cmd::full).doneEmpty(); }
std::string newplayerinfo(int n, std::string_view name) {
  return MessageBuilder(cmd::newplayerinfo).field(n).field(name).done();
}
std::string existingplayers(int m, std::string_view name) {
  return MessageBuilder(cmd::existingplayers).field(m).field(name).done();
}
std::string havewrongversion(std::string_view name) {
  return MessageBuilder(cmd::havewrongversion).field(name).done();
}
std::string wrongversion() { return MessageBuilder(cmd::wrongversion).doneEmpty(); }
std::string playerdisconnected(int n, std::string_view name) {
  return MessageBuilder(cmd::playerdisconnected).field(n).field(name).done();
}
std::string justwatching(int seat, int mode) {
  return MessageBuilder(cmd::justwatching).field(seat).field(mode).done();
}
std::string startgame(std::string_view name, int playto, int numplayers) {
  return MessageBuilder(cmd::startgame).field(name).field(playto).field(numplayers).doneEmpty();
}
std::string theboard(const Board& board) {
  MessageBuilder out(cmd::theboard);
  writeSquares(out, board, false);
  return out.done();
}
std::string mycards(int seat, std::span<const SlotCard> cards) {
  MessageBuilder out(cmd::mycards);
  out.field(seat);
  for (const SlotCard& c : cards) out.field(c.slot).field(c.card);
  return out.done();
}
std::string nextplayer(int seat) { return seatOnly(cmd::nextplayer, seat); }
std::string outcards(int seat) { return seatOnly(cmd::outcards, seat); }
std::string nocards(int seat) { return seatOnly(cmd::nocards, seat); }
std::string hepassed(int seat) { return seatOnly(cmd::hepassed, seat); }
std::string draw(int seat) { return seatOnly(cmd::draw, seat); }
std::string anerror(int seat, int error) {
  return MessageBuilder(cmd::anerror).field(seat).field(error).doneEmpty();
}
std::string playchip(int seat, int x, int y, int slot) {
  return seatSquareSlot(cmd::playchip, seat, x, y, slot);
}
std::string playawild(int seat, int x, int y, int slot) {
  return seatSquareSlot(cmd::playawild, seat, x, y, slot);
}
std::string removeachip(int seat, int x, int y, int slot) {
  return seatSquareSlot(cmd::removeachip, seat, x, y, slot);
}
std::string akivane(int seat, int numplayers, int score, std::span<const Point> line) {
  MessageBuilder out(cmd::akivane);
  out.field(seat).field(numplayers).field(score);
  for (const Point& p : line) out.field(p.x).field(p.y);
  return out.done();
}
std::string boardstat(int n, int playto, int current, int numplayers, const Board& board) {
  MessageBuilder out(cmd::boardstat);
  out.field(n).field(playto).field(current).field(numplayers);
  writeSquares(out, board, true);
  return out.done();
}
std::string winner(int seat, int partner) {
  return MessageBuilder(cmd::winner).field(seat).field(partner).doneEmpty();
}

std::optional<Board> readTheboard(std::string_view argument) {
  FieldReader in(argument);
  return readSquares(in, false);
}

std::optional<BoardStat> readBoardstat(std::string_view argument) {
  FieldReader in(argument);
  const auto n = in.nextInt();
  const auto playto = in.nextInt();
  const auto current = in.nextInt();
  const auto numplayers = in.nextInt();
  if (!n || !playto || !current || !numplayers) return std::nullopt;
  auto board = readSquares(in, true);
  if (!board) return std::nullopt;
  return BoardStat{*n, *playto, *current, *numplayers, *board};
}

std::optional<MyCards> readMycards(std::string_view argument) {
  FieldReader in(argument);
  MyCards result;
  const auto seat = in.nextInt();
  if (!seat) return std::nullopt;
  result.seat = *seat;
  while (!in.atEnd()) {
    const auto slot = in.nextInt();
    const auto card = in.nextInt();
    if (!slot || !card || *slot < 1 || *slot > kHandSlots || *card > kWild2) return std::nullopt;
    result.cards.push_back({*slot, *card});
  }
  return result;
}

std::optional<Akivane> readAkivane(std::string_view argument) {
  FieldReader in(argument);
  Akivane result;
  const auto seat = in.nextInt();
  const auto numplayers = in.nextInt();
  const auto score = in.nextInt();
  if (!seat || !numplayers || !score) return std::nullopt;
  result.seat = *seat;
  result.numplayers = *numplayers;
  result.score = *score;
  while (!in.atEnd()) {
    const auto point = readPoint(in);
    if (!point) return std::nullopt;
    result.line.push_back(*point);
  }
  return result;
}

}  // namespace kivane::proto
