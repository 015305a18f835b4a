#pragma once
// Every message of the game as a plain value, with the one builder and the one reader of each.
// Builders return the whole message, terminator included; readers take the argument text after
// the command name (what splitCommand leaves) and never throw.
//
// Requests (client to host) are read as they arrived: each number is a Number, empty when the
// field was missing or no decimal number, because what is wrong with a request is the host's to
// judge and log in its own order (sender, turn, square, slot). Their texts are views into the
// argument they were read from, so that the host reads a request without copying it. Announcements
// (host to client) are read strictly: a reader returns nothing unless every field is there and
// within the range the game gives it (a seat 1..4, a square of the board, a hand slot 1..7, a card
// code), so a client never indexes anything with a number it has not checked.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/cards.h"
#include "protocol/wire.h"

namespace kivane::proto {

namespace cmd {
inline constexpr std::string_view logininfo = "CMD_logininfo";
inline constexpr std::string_view kickhim = "CMD_kickhim";
inline constexpr std::string_view chat = "CMD_chat";
inline constexpr std::string_view action = "CMD_action";
inline constexpr std::string_view playasound = "CMD_playasound";
inline constexpr std::string_view startgame = "CMD_startgame";
inline constexpr std::string_view justwatch = "CMD_justwatch";
inline constexpr std::string_view placechip = "CMD_placechip";
inline constexpr std::string_view placewild = "CMD_placewild";
inline constexpr std::string_view removechip = "CMD_removechip";
inline constexpr std::string_view exchangecard = "CMD_exchangecard";
inline constexpr std::string_view pass = "CMD_pass";
inline constexpr std::string_view sendlogininfo = "CMD_sendlogininfo";
inline constexpr std::string_view full = "CMD_full";
inline constexpr std::string_view newplayerinfo = "CMD_newplayerinfo";
inline constexpr std::string_view existingplayers = "CMD_existingplayers";
inline constexpr std::string_view havewrongversion = "CMD_havewrongversion";
inline constexpr std::string_view wrongversion = "CMD_wrongversion";
inline constexpr std::string_view playerdisconnected = "CMD_playerdisconnected";
inline constexpr std::string_view justwatching = "CMD_justwatching";
inline constexpr std::string_view theboard = "CMD_theboard";
inline constexpr std::string_view mycards = "CMD_mycards";
inline constexpr std::string_view nextplayer = "CMD_nextplayer";
inline constexpr std::string_view outcards = "CMD_outcards";
inline constexpr std::string_view nocards = "CMD_nocards";
inline constexpr std::string_view hepassed = "CMD_hepassed";
inline constexpr std::string_view draw = "CMD_draw";
inline constexpr std::string_view anerror = "CMD_anerror";
inline constexpr std::string_view playchip = "CMD_playchip";
inline constexpr std::string_view playawild = "CMD_playawild";
inline constexpr std::string_view removeachip = "CMD_removeachip";
inline constexpr std::string_view akivane = "CMD_akivane";
inline constexpr std::string_view boardstat = "CMD_boardstat";
inline constexpr std::string_view winner = "CMD_winner";
}  // namespace cmd

// A number of a request as it arrived; empty when the field was missing or no decimal number.
// A builder writes an empty one as an empty field.
using Number = std::optional<int>;

// ---- client to host ----

// The player number that opens every request but CMD_startgame and CMD_justwatch, read without
// the rest of the request.
Number readSender(std::string_view argument);

// CMD_logininfo: n; version; name (rest). The login ends with a second terminator; the host
// sees an empty line after it and ignores it.
struct LoginRequest {
  Number n;
  std::string_view version;
  std::string_view name;
};
std::string logininfo(const LoginRequest& login);
LoginRequest readLogininfo(std::string_view argument);

// CMD_kickhim: n; the player number to remove.
struct KickRequest {
  Number n;
  Number target;
};
std::string kickhim(const KickRequest& kick);
KickRequest readKickhim(std::string_view argument);

// CMD_chat and CMD_action, both ways: n; text (rest). The client sends its line; the host relays
// "name chats: text" or "name text" under the sender's number.
struct ChatRequest {
  Number n;
  std::string_view text;
};
std::string chat(const ChatRequest& line);
std::string action(const ChatRequest& line);
ChatRequest readChatRequest(std::string_view argument);
// A chat or action text within the bounds: its line (before the first "|") cut to
// limits::kMaxChatBytes and its colour (after it) to limits::kMaxColourBytes, each at a character
// boundary; a text within them comes back as it is.
std::string boundChatText(std::string_view text);

// CMD_playasound, both ways: n; sound name.
struct SoundRequest {
  Number n;
  std::string_view sound;
};
std::string playasound(const SoundRequest& sound);
SoundRequest readPlayasoundRequest(std::string_view argument);

// CMD_startgame from the hosting player: starter's name; play-to score; game type; board type.
struct StartRequest {
  std::string_view starter;
  Number playto;
  Number gametype;  // GameType
  Number boardtype;
};
std::string startgameRequest(const StartRequest& start);
StartRequest readStartgameRequest(std::string_view argument);

// CMD_justwatch: seat; mode 1 (hand the seat to the computer) or 2 (take it back).
struct WatchRequest {
  Number seat;
  Number mode;
};
inline constexpr int kWatch = 1;
inline constexpr int kPlayAgain = 2;
std::string justwatch(const WatchRequest& watch);
WatchRequest readJustwatch(std::string_view argument);

// CMD_placechip, CMD_placewild and CMD_removechip: n; x; y; hand slot.
struct ChipRequest {
  Number n;
  Number x;
  Number y;
  Number slot;
};
std::string placechip(const ChipRequest& move);
std::string placewild(const ChipRequest& move);
std::string removechip(const ChipRequest& move);
ChipRequest readChipRequest(std::string_view argument);

// CMD_exchangecard: n; hand slot.
struct ExchangeRequest {
  Number n;
  Number slot;
};
std::string exchangecard(const ExchangeRequest& exchange);
ExchangeRequest readExchangecard(std::string_view argument);

// CMD_pass: n.
struct PassRequest {
  Number n;
};
std::string pass(const PassRequest& pass);
PassRequest readPass(std::string_view argument);

// ---- host to client ----

// A player's number and name: CMD_newplayerinfo, CMD_existingplayers and
// CMD_playerdisconnected. The name is the rest of the message and may hold "+", but the field
// must be there: without its "+" the name is missing, not empty.
struct PlayerName {
  int n = 0;  // 1 or more
  std::string name;
  friend bool operator==(const PlayerName&, const PlayerName&) = default;
};
std::string newplayerinfo(const PlayerName& player);
std::string existingplayers(const PlayerName& player);
std::string playerdisconnected(const PlayerName& player);
std::optional<PlayerName> readPlayerName(std::string_view argument);

// CMD_sendlogininfo: the whole argument is the new connection's number (1 or more).
std::string sendlogininfo(int n);
std::optional<int> readSendlogininfo(std::string_view argument);

std::string full();
std::string wrongversion();
// CMD_havewrongversion: the newcomer's name, the whole argument.
std::string havewrongversion(std::string_view name);
std::string_view readHavewrongversion(std::string_view argument);

// CMD_justwatching: seat 1..4; mode (kWatch, anything else plays again).
struct Watching {
  int seat = 0;
  int mode = 0;
  friend bool operator==(const Watching&, const Watching&) = default;
};
std::string justwatching(const Watching& watching);
std::optional<Watching> readJustwatching(std::string_view argument);

// A relayed chat line or sound: the sender's number and the text (CMD_chat, CMD_action) or the
// sound's name (CMD_playasound). As with a name, the field after the number must be there.
struct Relayed {
  int n = 0;
  std::string text;
  friend bool operator==(const Relayed&, const Relayed&) = default;
};
std::optional<Relayed> readChat(std::string_view argument);
std::optional<Relayed> readPlayasound(std::string_view argument);

// CMD_startgame to everyone: starter's name; play-to score; number of players 2..4.
struct GameStart {
  std::string starter;
  int playto = 0;
  int numplayers = 0;
  friend bool operator==(const GameStart&, const GameStart&) = default;
};
std::string startgame(const GameStart& start);
std::optional<GameStart> readStartgame(std::string_view argument);

// CMD_theboard: the 100 squares' cards.
std::string theboard(const Board& board);
std::optional<Board> readTheboard(std::string_view argument);

// A hand slot and the card now in it (kNoCard: the slot is empty now).
struct SlotCard {
  int slot = 0;
  int card = 0;
  friend bool operator==(const SlotCard&, const SlotCard&) = default;
};
// CMD_mycards: seat; the slots it names, each with its card.
struct MyCards {
  int seat = 0;
  std::vector<SlotCard> cards;
  friend bool operator==(const MyCards&, const MyCards&) = default;
};
std::string mycards(int seat, std::span<const SlotCard> cards);
std::optional<MyCards> readMycards(std::string_view argument);

// The messages that name only a seat: CMD_nextplayer, CMD_outcards, CMD_nocards, CMD_hepassed
// and CMD_draw. Their reader takes any number: whether it is a seat is the handler's question,
// since CMD_outcards for nobody is still a message to drop quietly.
std::string nextplayer(int seat);
std::string outcards(int seat);
std::string nocards(int seat);
std::string hepassed(int seat);
std::string draw(int seat);
std::optional<int> readSeat(std::string_view argument);

// CMD_anerror: seat; error number.
struct Refusal {
  int seat = 0;
  int error = 0;  // MoveError; clients show what they know and ignore the rest
  friend bool operator==(const Refusal&, const Refusal&) = default;
};
std::string anerror(const Refusal& refusal);
std::optional<Refusal> readAnerror(std::string_view argument);

// CMD_playchip, CMD_playawild and CMD_removeachip: seat 1..4; square; hand slot 1..7.
struct ChipMove {
  int seat = 0;
  int x = 0;
  int y = 0;
  int slot = 0;
  friend bool operator==(const ChipMove&, const ChipMove&) = default;
};
std::string playchip(const ChipMove& move);
std::string playawild(const ChipMove& move);
std::string removeachip(const ChipMove& move);
std::optional<ChipMove> readChipMove(std::string_view argument);

// CMD_akivane: seat 1..4; number of players; the seat's new score; the squares of the line.
struct Akivane {
  int seat = 0;
  int numplayers = 0;
  int score = 0;
  std::vector<Point> line;
  friend bool operator==(const Akivane&, const Akivane&) = default;
};
std::string akivane(int seat, int numplayers, int score, std::span<const Point> line);
std::optional<Akivane> readAkivane(std::string_view argument);

// CMD_boardstat to a player who joins a game in progress: its number; play-to score; the seat to
// move (0 between a move and the next turn); number of players; the squares with their chips.
struct BoardStat {
  int n = 0;
  int playto = 0;
  int current = 0;
  int numplayers = 0;
  Board board;
  friend bool operator==(const BoardStat&, const BoardStat&) = default;
};
std::string boardstat(const BoardStat& stat);
std::optional<BoardStat> readBoardstat(std::string_view argument);

// CMD_winner: the winning seat and its partner (0 when there is none).
struct Winner {
  int seat = 0;
  int partner = 0;
  friend bool operator==(const Winner&, const Winner&) = default;
};
std::string winner(const Winner& winner);
std::optional<Winner> readWinner(std::string_view argument);

}  // namespace kivane::proto
