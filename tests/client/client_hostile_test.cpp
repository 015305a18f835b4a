// A host that sends malformed or out-of-range messages: each is dropped whole, nothing changes,
// nothing is read out of bounds (the test build runs under AddressSanitizer).
#include <random>

#include "client/wire_text.h"
#include "client_fixture.h"

namespace kivane::testing {
namespace {

// Only the first occurrence of from is replaced. If from is absent, EXPECT_NE records a failure
// naming it and the text comes back unchanged, so a stale pattern is reported instead of quietly
// feeding a valid message.
std::string replaced(std::string text, std::string_view from, std::string_view to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Without its terminator, for editing.
std::string bare(std::string message) {
  // Drops exactly one byte, so message must be non-empty and end in a one-byte terminator; the
  // malformed-line loop appends '\xff' back to every line.
  message.pop_back();
  return message;
}

// Seat 1 of a two-player game under way, Bob to move: a state with something to spoil.
class Hostile : public ClientTest {
 protected:
  // io.forget() comes last, so each test checks only the output its own input causes, not what the
  // login, seating, deal and turn change produced.
  void SetUp() override {
    login(1);
    seat(2, "Bob");
    startGame(1, 2, {{1, 38}, {2, 49}, {3, 51}, {4, 25}});
    feed(proto::nextplayer(2));
    io.forget();
  }
};

TEST_F(Hostile, MalformedMessagesChangeNothing) {
  // Both valid messages lose their terminator so that replaced() and substr() can edit their
  // fields; they are terminated again with every other line.
  const std::string board = bare(proto::theboard(fixedBoard()));
  const std::string stat = bare(proto::boardstat({1, 5, 1, 2, fixedBoard()}));
  // Each entry breaks one rule of a message kind. Examples are an empty, zero, negative,
  // non-numeric or overflowing number, a value past its range, a field too few or too many, a
  // board with a square repeated or cut short, and a misspelt or empty header.
  const std::string lines[] = {
      "CMD_sendlogininfo+",
      "CMD_sendlogininfo+0",
      "CMD_sendlogininfo+x",
      "CMD_sendlogininfo+-1",
      "CMD_sendlogininfo+3+",
      "CMD_sendlogininfo+99999999999",
      "CMD_newplayerinfo+",
      "CMD_newplayerinfo+0+Eve",
      "CMD_newplayerinfo+x+Eve",
      "CMD_newplayerinfo+3",
      "CMD_existingplayers+-2+Eve",
      "CMD_newplayerinfo+99999999999+Eve",
      "CMD_playerdisconnected+",
      "CMD_playerdisconnected+0+Bob",
      "CMD_playerdisconnected+2",
      "CMD_justwatching+",
      "CMD_justwatching+0+1",
      "CMD_justwatching+5+1",
      "CMD_justwatching+2",
      "CMD_justwatching+2+x",
      "CMD_justwatching+99999999999+1",
      "CMD_startgame+",
      "CMD_startgame+Eve",
      "CMD_startgame+Eve+5+1+",
      "CMD_startgame+Eve+5+5+",
      "CMD_startgame+Eve+x+3+",
      "CMD_startgame+Eve++3+",
      "CMD_startgame+Eve+5+",
      "CMD_theboard+",
      replaced(board, "+0+0+53", "+0+0+54"),
      replaced(board, "+0+0+53", "+0+10+53"),
      replaced(board, "+0+0+53", "+0+1+53"),  // a square twice, one missing
      board.substr(0, board.rfind("+9+9")),   // 99 squares
      board + "+9",
      "CMD_mycards+",
      "CMD_mycards+1+8+12",
      "CMD_mycards+1+0+12",
      "CMD_mycards+1+1+53",
      "CMD_mycards+1+1",
      "CMD_mycards+x+1+12",
      "CMD_mycards+1+1+12+2",
      "CMD_nextplayer+",
      "CMD_nextplayer+0+",
      "CMD_nextplayer+5+",
      "CMD_nextplayer+-1+",
      "CMD_nextplayer+99999999999+",
      "CMD_playchip+",
      "CMD_playchip+1+10+0+1+",
      "CMD_playchip+1+0+10+1+",
      "CMD_playchip+1+1+1+8+",
      "CMD_playchip+1+1+1+0+",
      "CMD_playchip+5+1+1+1+",
      "CMD_playchip+0+1+1+1+",
      "CMD_playchip+1+1+1+",
      "CMD_playawild+9+1+1+1+",
      "CMD_playawild+1+1+1+",
      "CMD_removeachip+1+1+-1+1+",
      "CMD_removeachip+1+1+1+99+",
      "CMD_akivane+",
      "CMD_akivane+5+2+1+1+1",
      "CMD_akivane+0+2+1+1+1",
      "CMD_akivane+1+5+1+1+1",
      "CMD_akivane+1+1+1+1+1",
      "CMD_akivane+1+2+1+10+1",
      "CMD_akivane+1+2+1+1",
      "CMD_akivane+1+2+x+1+1",
      "CMD_akivane+1+2",
      "CMD_anerror+",
      "CMD_anerror+1",
      "CMD_anerror+1+",
      "CMD_anerror+1+x+",
      "CMD_boardstat+",
      replaced(stat, "+5+1+2+", "+5+1+5+"),
      replaced(stat, "+5+1+2+", "+5+1+1+"),
      replaced(stat, "+5+1+2+", "+5+7+2+"),
      replaced(stat, "+0+0+53+0", "+0+0+53+5"),
      replaced(stat, "+0+0+53+0", "+0+0+54+0"),
      stat.substr(0, stat.rfind("+9+9")),
      "CMD_boardstat+1+5+1+2",
      "CMD_winner+",
      "CMD_winner+0+0+",
      "CMD_winner+5+0+",
      "CMD_winner+1+5+",
      "CMD_winner+1+",
      "CMD_winner+1+x+",
      "CMD_hepassed+",
      "CMD_hepassed+0+",
      "CMD_hepassed+5+",
      "CMD_nocards+9+",
      "CMD_nocards+x+",
      "CMD_outcards+",
      "CMD_outcards+x+",
      "CMD_outcards+01x+",
      "",
      "CMD_",
      "+",
      "CMD_nextplayer",
      "CMD_NEXTPLAYER+1+",
      std::string(5000, '+'),
  };
  // Every line runs against the same SetUp state, so a line that got through would change the
  // position the later lines are judged in. io.forget() keeps each line's output separate.
  for (const std::string& line : lines) {
    const ClientView before = view();
    // Appends the same byte that bare() removed, so each line arrives as one complete message.
    feed(line + '\xff');
    // Printing only 60 characters keeps the 5000-byte entry from flooding the failure output.
    EXPECT_EQ(view(), before) << line.substr(0, 60);
    EXPECT_TRUE(io.silent()) << line.substr(0, 60);
    EXPECT_EQ(io.viewChanges, 0) << line.substr(0, 60);
    EXPECT_EQ(core.mynumber(), 1) << line.substr(0, 60);
    io.forget();
  }
}

// Valid messages with random bytes changed: whatever gets through leaves a view that can be drawn.
TEST_F(Hostile, GarbledMessagesLeaveADrawableView) {
  const std::string valid[] = {
      proto::newplayerinfo({3, "Cy"}),
      proto::startgame({"Ann", 5, 3}),
      proto::theboard(fixedBoard()),
      proto::mycards(1, std::vector<proto::SlotCard>{{2, 17}}),
      proto::nextplayer(1),
      proto::playchip({2, 1, 0, 3}),
      proto::playawild({1, 4, 4, 2}),
      proto::removeachip({2, 4, 4, 1}),
      proto::akivane(1, 2, 3, std::vector<Point>{{2, 2}, {3, 3}}),
      proto::anerror({1, 2}),
      proto::boardstat({1, 5, 2, 2, fixedBoard()}),
      proto::winner({1, 3}),
      proto::playerdisconnected({2, "Bob"}),
      proto::justwatching({2, 1}),
      proto::hepassed(2),
  };
  // A fixed seed makes the 3000 rounds, and so any failure, repeat exactly.
  std::mt19937 random(12345);
  // Besides digits and field syntax, the alphabet holds '\xff', the byte the malformed-line test
  // ends its lines with. It also holds '\xe9', which is not valid UTF-8 on its own; that is what
  // the final name check looks for.
  const std::string alphabet = "0123456789+-x\xff\xe9";
  for (int round = 0; round < 3000; ++round) {
    std::string message = valid[random() % std::size(valid)];
    const int changes = 1 + static_cast<int>(random() % 3);
    for (int k = 0; k < changes; ++k) {
      // The index runs from 4 to size - 2. For a 20-byte message, 4 + random() % 15 gives 4..18,
      // so "CMD_" and the final byte stay intact. Each round edits a fresh copy, while the
      // client's state carries across rounds.
      const std::size_t at = 4 + random() % (message.size() - 5);  // keep "CMD_" and the end
      message[at] = alphabet[random() % alphabet.size()];
    }
    feed(message);
  }
  // No single message is checked. Only the state left after all rounds must keep its bounds: turn
  // up to 4, hand cards 0..52, board cards 0..53, overlays up to three past the first Zodezazi
  // picture, slot up to 7, and seat names valid UTF-8.
  const ClientView& v = view();
  EXPECT_GE(v.whoseturn, 0);
  EXPECT_LE(v.whoseturn, 4);
  EXPECT_LE(v.turnSeat, 4);
  for (int slot = 1; slot <= 7; ++slot) {
    EXPECT_GE(v.hand[slot].card, 0);
    EXPECT_LE(v.hand[slot].card, 52);
  }
  for (const auto& column : v.clientboard)
    for (const auto& sq : column) {
      EXPECT_GE(sq.card, 0);
      EXPECT_LE(sq.card, 53);
      EXPECT_GE(sq.overlay, 0);
      EXPECT_LE(sq.overlay, client::kFirstZodezaziPicture + 3);
    }
  EXPECT_LE(v.selectedslot, 7);
  for (int seat = 1; seat <= 4; ++seat) EXPECT_TRUE(client::isValidUtf8(v.seats[seat].name));
}

}  // namespace
}  // namespace kivane::testing
