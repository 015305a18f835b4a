#pragma once
// Every message of the game, built in one place. Readers take the argument text after the command
// name with a FieldReader; the list-carrying messages have readers here as well.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "protocol/cards.h"
#include "protocol/wire.h"

namespace kivane::proto {

// Compared exactly by the host at login; the only version constant of the program.
inline constexpr std::string_view kVersion = "1.0.2";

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

// A hand slot and the card now in it (0 = the slot is empty now).
struct SlotCard {
  int slot = 0;
  int card = 0;
  friend bool operator==(const SlotCard&, const SlotCard&) = default;
};

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// ---- client to host ----
// The login ends with a second terminator; the host sees an empty line after it and ignores it.
std::string logininfo(int n, std::string_view version, std::string_view name);
std::string kickhim(int n, int target);
// Both directions: the client sends its text, the host relays "name chats: text" / "name text".
std::string chat(int n, std::string_view text);
std::string action(int n, std::string_view text);
std::string playasound(int n, std::string_view sound);
std::string startgameRequest(std::string_view name, int playto, int gametype, int boardtype);
std::string justwatch(int seat, int mode);
std::string placechip(int n, int x, int y, int slot);
std::string placewild(int n, int x, int y, int slot);
std::string removechip(int n, int x, int y, int slot);
std::string exchangecard(int n, int slot);
std::string pass(int n);

// ---- host to client ----
std::string sendlogininfo(int n);
std::string full();
std::string newplayerinfo(int n, std::string_view name);
std::string existingplayers(int m, std::string_view name);
std::string havewrongversion(std::string_view name);
std::string wrongversion();
std::string playerdisconnected(int n, std::string_view name);
std::string justwatching(int seat, int mode);
std::string startgame(std::string_view name, int playto, int numplayers);
std::string theboard(const Board& board);
std::string mycards(int seat, std::span<const SlotCard> cards);
std::string nextplayer(int seat);
std::string outcards(int seat);
std::string nocards(int seat);
std::string hepassed(int seat);
std::string draw(int seat);
std::string anerror(int seat, int error);
std::string playchip(int seat, int x, int y, int slot);
std::string playawild(int seat, int x, int y, int slot);
std::string removeachip(int seat, int x, int y, int slot);
std::string akivane(int seat, int numplayers, int score, std::span<const Point> line);
std::string boardstat(int n, int playto, int current, int numplayers, const Board& board);
std::string winner(int seat, int partner);

// ---- readers of the list-carrying messages (argument text after the command name) ----
struct BoardStat {
  int n = 0;
  int playto = 0;
  int current = 0;
  int numplayers = 0;
  Board board;
};
struct MyCards {
  int seat = 0;
  std::vector<SlotCard> cards;
};
struct Akivane {
  int seat = 0;
  int numplayers = 0;
  int score = 0;
  std::vector<Point> line;
};

// Each returns nullopt for a malformed argument: a missing or non-numeric field, a coordinate,
// slot or card out of range, or a board that does not name all 100 squares.
std::optional<Board> readTheboard(std::string_view argument);
std::optional<BoardStat> readBoardstat(std::string_view argument);
std::optional<MyCards> readMycards(std::string_view argument);
std::optional<Akivane> readAkivane(std::string_view argument);

}  // namespace kivane::proto
