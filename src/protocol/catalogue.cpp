/*
 * Builds and reads the text messages of the game protocol, with one builder and one reader per
 * command or per family of commands that share a layout. Builders push fields in a fixed order
 * through MessageBuilder and readers take them back in the same order through FieldReader, so each
 * pair must keep its fields in step. Readers of client-to-host requests return every field as it
 * came, with an absent number as an empty Number, and leave the judging to the caller. Readers of
 * host-to-client messages return nullopt when a needed field is missing or out of range. Both
 * kinds of board list go through writeSquares and readSquares.
 */
#include "protocol/catalogue.h"

#include "protocol/limits.h"
#include "protocol/text.h"

namespace kivane::proto {
namespace {

// A request's number, or an empty field where it has none.
MessageBuilder& number(MessageBuilder& out, const Number& value) {
  // A missing number still takes up a field, an empty one, so the fields after it keep their
  // positions.
  return value ? out.field(*value) : out.field(std::string_view{});
}

std::string seatOnly(std::string_view command, int seat) {
  return MessageBuilder(command).field(seat).doneEmpty();
}

std::string chipRequest(std::string_view command, const ChipRequest& move) {
  MessageBuilder out(command);
  // The order n, x, y, slot is the order readChipRequest reads back.
  for (const Number& field : {move.n, move.x, move.y, move.slot}) number(out, field);
  return out.doneEmpty();
}

std::string chipMove(std::string_view command, const ChipMove& move) {
  return MessageBuilder(command)
      .field(move.seat)
      .field(move.x)
      .field(move.y)
      .field(move.slot)
      .doneEmpty();
}

std::string playerName(std::string_view command, const PlayerName& player) {
  return MessageBuilder(command).field(player.n).field(player.name).done();
}

std::string relayed(std::string_view command, const ChatRequest& line) {
  MessageBuilder out(command);
  number(out, line.n);
  return out.field(line.text).done();
}

bool isSeat(int n) {
  return n >= 1 && n <= kSeats;
}

// Reads one x, y group that must name a square of the board.
std::optional<Point> readPoint(FieldReader& in) {
  // Both numbers are read before either is checked, so a bad x still uses up the y field.
  const auto x = in.nextInt();
  const auto y = in.nextInt();
  if (!x || !y || !onBoard(*x, *y)) return std::nullopt;
  return Point{*x, *y};
}

// Reads the 100 squares of a board list; with chips, each group carries a chip colour too.
std::optional<Board> readSquares(FieldReader& in, bool withChips) {
  // seen catches a square named twice; together with the count of exactly 100, it makes every
  // square appear once.
  Board board;
  std::array<bool, kBoardSide * kBoardSide> seen{};
  int count = 0;
  while (!in.atEnd()) {
    const auto point = readPoint(in);
    const auto card = in.nextInt();
    // Without chips each group is x, y and card, and the chip is taken as 0.
    const auto chip = withChips ? in.nextInt() : std::optional<int>(0);
    // A card above kCorner or a chip above kSeats in any one group fails the whole board.
    if (!point || !card || !chip || *card > kCorner || *chip > kSeats) return std::nullopt;
    // The same column-major index Board::at uses, x * 10 + y.
    const auto index = static_cast<std::size_t>(point->x * kBoardSide + point->y);
    if (seen[index]) return std::nullopt;
    seen[index] = true;
    board.at(point->x, point->y) = {static_cast<std::uint8_t>(*card),
                                    static_cast<std::uint8_t>(*chip)};
    ++count;
  }
  // A list with fewer than 100 groups is refused here instead of giving a board with blank
  // squares.
  if (count != kBoardSide * kBoardSide) return std::nullopt;
  return board;
}

void writeSquares(MessageBuilder& out, const Board& board, bool withChips) {
  // Column by column, x outer and y inner, the order Board stores; readSquares accepts the groups
  // in any order.
  for (int x = 0; x < kBoardSide; ++x) {
    for (int y = 0; y < kBoardSide; ++y) {
      const Square& square = board.at(x, y);
      out.field(x).field(y).field(square.card);
      if (withChips) out.field(square.chip);
    }
  }
}

}  // namespace

// ---- client to host ----

Number readSender(std::string_view argument) {
  return FieldReader(argument).nextInt();
}

std::string logininfo(const LoginRequest& login) {
  MessageBuilder out(cmd::logininfo);
  number(out, login.n);
  // Unlike the other builders, the login text gets kTerminator appended after done().
  std::string text = out.field(login.version).field(login.name).done();
  text += kTerminator;
  return text;
}
LoginRequest readLogininfo(std::string_view argument) {
  FieldReader in(argument);
  LoginRequest login;
  login.n = in.nextInt();
  login.version = in.next();
  // The name is the rest of the argument, so it may hold separators; nothing here is
  // range-checked.
  login.name = in.rest();
  return login;
}

std::string kickhim(const KickRequest& kick) {
  MessageBuilder out(cmd::kickhim);
  number(out, kick.n);
  number(out, kick.target);
  return out.doneEmpty();
}
KickRequest readKickhim(std::string_view argument) {
  FieldReader in(argument);
  KickRequest kick;
  kick.n = in.nextInt();
  kick.target = in.nextInt();
  return kick;
}

std::string chat(const ChatRequest& line) {
  return relayed(cmd::chat, line);
}
std::string action(const ChatRequest& line) {
  return relayed(cmd::action, line);
}
ChatRequest readChatRequest(std::string_view argument) {
  FieldReader in(argument);
  ChatRequest line;
  line.n = in.nextInt();
  line.text = in.rest();
  return line;
}

// Splits at the first '|': the part before it is cut to kMaxChatBytes and the part after to
// kMaxColourBytes, each by cutAtCharacter; "hello|blue" comes back unchanged when both parts fit.
// With no bar, the whole text is cut as chat.
std::string boundChatText(std::string_view text) {
  const std::size_t bar = text.find('|');
  const std::string_view line = text.substr(0, bar);
  if (bar == std::string_view::npos)
    return std::string(cutAtCharacter(line, limits::kMaxChatBytes));
  return joined({cutAtCharacter(line, limits::kMaxChatBytes), "|",
                 cutAtCharacter(text.substr(bar + 1), limits::kMaxColourBytes)});
}

std::string playasound(const SoundRequest& sound) {
  MessageBuilder out(cmd::playasound);
  number(out, sound.n);
  return out.field(sound.sound).doneEmpty();
}
SoundRequest readPlayasoundRequest(std::string_view argument) {
  FieldReader in(argument);
  SoundRequest sound;
  sound.n = in.nextInt();
  sound.sound = in.next();
  return sound;
}

std::string startgameRequest(const StartRequest& start) {
  MessageBuilder out(cmd::startgame);
  // The starter is written as it is; the three optional numbers may go out as empty fields.
  out.field(start.starter);
  for (const Number& field : {start.playto, start.gametype, start.boardtype}) number(out, field);
  return out.doneEmpty();
}
StartRequest readStartgameRequest(std::string_view argument) {
  FieldReader in(argument);
  StartRequest start;
  start.starter = in.next();
  start.playto = in.nextInt();
  start.gametype = in.nextInt();
  start.boardtype = in.nextInt();
  return start;
}

std::string justwatch(const WatchRequest& watch) {
  MessageBuilder out(cmd::justwatch);
  number(out, watch.seat);
  number(out, watch.mode);
  return out.done();
}
WatchRequest readJustwatch(std::string_view argument) {
  FieldReader in(argument);
  WatchRequest watch;
  watch.seat = in.nextInt();
  watch.mode = in.nextInt();
  return watch;
}

std::string placechip(const ChipRequest& move) {
  return chipRequest(cmd::placechip, move);
}
std::string placewild(const ChipRequest& move) {
  return chipRequest(cmd::placewild, move);
}
std::string removechip(const ChipRequest& move) {
  return chipRequest(cmd::removechip, move);
}
ChipRequest readChipRequest(std::string_view argument) {
  FieldReader in(argument);
  ChipRequest move;
  move.n = in.nextInt();
  move.x = in.nextInt();
  move.y = in.nextInt();
  move.slot = in.nextInt();
  return move;
}

std::string exchangecard(const ExchangeRequest& exchange) {
  MessageBuilder out(cmd::exchangecard);
  number(out, exchange.n);
  number(out, exchange.slot);
  return out.doneEmpty();
}
ExchangeRequest readExchangecard(std::string_view argument) {
  FieldReader in(argument);
  ExchangeRequest exchange;
  exchange.n = in.nextInt();
  exchange.slot = in.nextInt();
  return exchange;
}

std::string pass(const PassRequest& pass) {
  MessageBuilder out(cmd::pass);
  number(out, pass.n);
  return out.doneEmpty();
}
PassRequest readPass(std::string_view argument) {
  FieldReader in(argument);
  return PassRequest{in.nextInt()};
}

// ---- host to client ----

std::string newplayerinfo(const PlayerName& player) {
  return playerName(cmd::newplayerinfo, player);
}
std::string existingplayers(const PlayerName& player) {
  return playerName(cmd::existingplayers, player);
}
std::string playerdisconnected(const PlayerName& player) {
  return playerName(cmd::playerdisconnected, player);
}
std::optional<PlayerName> readPlayerName(std::string_view argument) {
  FieldReader in(argument);
  const auto n = in.nextInt();
  // A number of at least 1 is not enough: the argument must also contain a separator, so that a
  // name field follows, even an empty one.
  if (!n || *n < 1 || argument.find(kSeparator) == std::string_view::npos) return std::nullopt;
  return PlayerName{*n, std::string(in.rest())};
}

std::string sendlogininfo(int n) {
  return MessageBuilder(cmd::sendlogininfo).field(n).done();
}
std::optional<int> readSendlogininfo(std::string_view argument) {
  // The whole argument is taken as one number rather than read field by field.
  const auto n = parseNumber(argument);
  if (!n || *n < 1) return std::nullopt;
  return n;
}

std::string full() {
  return MessageBuilder(cmd::full).doneEmpty();
}
std::string wrongversion() {
  return MessageBuilder(cmd::wrongversion).doneEmpty();
}
std::string havewrongversion(std::string_view name) {
  return MessageBuilder(cmd::havewrongversion).field(name).done();
}
std::string_view readHavewrongversion(std::string_view argument) {
  // Returns a view into the argument itself, valid only while the argument's storage lives.
  return argument;
}

std::string justwatching(const Watching& watching) {
  return MessageBuilder(cmd::justwatching).field(watching.seat).field(watching.mode).done();
}
std::optional<Watching> readJustwatching(std::string_view argument) {
  FieldReader in(argument);
  const auto seat = in.nextInt();
  const auto mode = in.nextInt();
  // Only the seat is checked against 1..kSeats; any number passes as the mode.
  if (!seat || !mode || !isSeat(*seat)) return std::nullopt;
  return Watching{*seat, *mode};
}

std::optional<Relayed> readChat(std::string_view argument) {
  FieldReader in(argument);
  const auto n = in.nextInt();
  // Any number passes as n, but a separator must be present so that a text field follows.
  if (!n || argument.find(kSeparator) == std::string_view::npos) return std::nullopt;
  return Relayed{*n, std::string(in.rest())};
}
std::optional<Relayed> readPlayasound(std::string_view argument) {
  FieldReader in(argument);
  const auto n = in.nextInt();
  if (!n || argument.find(kSeparator) == std::string_view::npos) return std::nullopt;
  // Unlike readChat, only the next field becomes the sound, not the rest of the argument.
  return Relayed{*n, std::string(in.next())};
}

std::string startgame(const GameStart& start) {
  return MessageBuilder(cmd::startgame)
      .field(start.starter)
      .field(start.playto)
      .field(start.numplayers)
      .doneEmpty();
}
std::optional<GameStart> readStartgame(std::string_view argument) {
  FieldReader in(argument);
  const std::string_view starter = in.next();
  const auto playto = in.nextInt();
  const auto numplayers = in.nextInt();
  // numplayers must pass isPlayerCount; playto and the starter are not checked.
  if (!playto || !numplayers || !isPlayerCount(*numplayers)) return std::nullopt;
  return GameStart{std::string(starter), *playto, *numplayers};
}

std::string theboard(const Board& board) {
  MessageBuilder out(cmd::theboard);
  writeSquares(out, board, false);
  return out.done();
}
std::optional<Board> readTheboard(std::string_view argument) {
  FieldReader in(argument);
  return readSquares(in, false);
}

std::string mycards(int seat, std::span<const SlotCard> cards) {
  MessageBuilder out(cmd::mycards);
  out.field(seat);
  // After the seat, each card goes out as a slot, card pair, the layout readMycards expects.
  for (const SlotCard& c : cards) out.field(c.slot).field(c.card);
  return out.done();
}
std::optional<MyCards> readMycards(std::string_view argument) {
  FieldReader in(argument);
  MyCards result;
  const auto seat = in.nextInt();
  if (!seat) return std::nullopt;
  result.seat = *seat;
  // The seat is not range-checked; each pair needs a slot in 1..kHandSlots and a card no higher
  // than kWild2, and a seat with no pairs gives an empty card list.
  while (!in.atEnd()) {
    const auto slot = in.nextInt();
    const auto card = in.nextInt();
    if (!slot || !card || *slot < 1 || *slot > kHandSlots || *card > kWild2) return std::nullopt;
    result.cards.push_back({*slot, *card});
  }
  return result;
}

std::string nextplayer(int seat) {
  return seatOnly(cmd::nextplayer, seat);
}
std::string outcards(int seat) {
  return seatOnly(cmd::outcards, seat);
}
std::string nocards(int seat) {
  return seatOnly(cmd::nocards, seat);
}
std::string hepassed(int seat) {
  return seatOnly(cmd::hepassed, seat);
}
std::string draw(int seat) {
  return seatOnly(cmd::draw, seat);
}
std::optional<int> readSeat(std::string_view argument) {
  FieldReader in(argument);
  // No range check: any number passes, and nullopt comes back when the first field is not a
  // number.
  return in.nextInt();
}

std::string anerror(const Refusal& refusal) {
  return MessageBuilder(cmd::anerror).field(refusal.seat).field(refusal.error).doneEmpty();
}
std::optional<Refusal> readAnerror(std::string_view argument) {
  FieldReader in(argument);
  const auto seat = in.nextInt();
  const auto error = in.nextInt();
  // Both numbers must be present; their values are not limited here.
  if (!seat || !error) return std::nullopt;
  return Refusal{*seat, *error};
}

std::string playchip(const ChipMove& move) {
  return chipMove(cmd::playchip, move);
}
std::string playawild(const ChipMove& move) {
  return chipMove(cmd::playawild, move);
}
std::string removeachip(const ChipMove& move) {
  return chipMove(cmd::removeachip, move);
}
std::optional<ChipMove> readChipMove(std::string_view argument) {
  FieldReader in(argument);
  const auto seat = in.nextInt();
  const auto x = in.nextInt();
  const auto y = in.nextInt();
  const auto slot = in.nextInt();
  // Every field is checked: the seat in 1..kSeats, the square on the board and the slot in
  // 1..kHandSlots.
  if (!seat || !x || !y || !slot || !isSeat(*seat) || !onBoard(*x, *y) || *slot < 1 ||
      *slot > kHandSlots)
    return std::nullopt;
  return ChipMove{*seat, *x, *y, *slot};
}

std::string akivane(int seat, int numplayers, int score, std::span<const Point> line) {
  MessageBuilder out(cmd::akivane);
  out.field(seat).field(numplayers).field(score);
  // The line's squares follow the three numbers as flat x, y pairs.
  for (const Point& p : line) out.field(p.x).field(p.y);
  return out.done();
}
std::optional<Akivane> readAkivane(std::string_view argument) {
  FieldReader in(argument);
  Akivane result;
  const auto seat = in.nextInt();
  const auto numplayers = in.nextInt();
  const auto score = in.nextInt();
  if (!seat || !numplayers || !score || !isSeat(*seat) || !isPlayerCount(*numplayers))
    return std::nullopt;
  result.seat = *seat;
  result.numplayers = *numplayers;
  result.score = *score;
  // Takes x, y pairs until the end; any pair off the board fails the whole message, and zero pairs
  // leave an empty line.
  while (!in.atEnd()) {
    const auto point = readPoint(in);
    if (!point) return std::nullopt;
    result.line.push_back(*point);
  }
  return result;
}

std::string boardstat(const BoardStat& stat) {
  MessageBuilder out(cmd::boardstat);
  out.field(stat.n).field(stat.playto).field(stat.current).field(stat.numplayers);
  writeSquares(out, stat.board, true);
  return out.done();
}
std::optional<BoardStat> readBoardstat(std::string_view argument) {
  FieldReader in(argument);
  const auto n = in.nextInt();
  const auto playto = in.nextInt();
  const auto current = in.nextInt();
  const auto numplayers = in.nextInt();
  // current is checked only against kSeats from above; the board that follows carries chips, and a
  // bad board fails the whole message.
  if (!n || !playto || !current || !numplayers || *current > kSeats || !isPlayerCount(*numplayers))
    return std::nullopt;
  auto board = readSquares(in, true);
  if (!board) return std::nullopt;
  return BoardStat{*n, *playto, *current, *numplayers, *board};
}

std::string winner(const Winner& winner) {
  return MessageBuilder(cmd::winner).field(winner.seat).field(winner.partner).doneEmpty();
}
std::optional<Winner> readWinner(std::string_view argument) {
  FieldReader in(argument);
  const auto seat = in.nextInt();
  const auto partner = in.nextInt();
  // seat must be a real seat; partner only has to be no higher than kSeats.
  if (!seat || !partner || !isSeat(*seat) || *partner > kSeats) return std::nullopt;
  return Winner{*seat, *partner};
}

}  // namespace kivane::proto
