/*
 * Checks the message catalogue in three ways: the exact bytes each builder writes, readers that
 * turn a message's argument back into values, and how readers treat bad input. Builders return a
 * whole message ending in kTerminator. argumentOf strips that byte and the command name, so a
 * reader sees only the fields. Announcement and list readers give an empty result for anything
 * malformed or out of range. Request readers hand back a struct whose unreadable numbers are
 * std::nullopt and whose text fields keep what arrived. sampleBoard gives a fixed, fully filled
 * board, so board messages can be compared square by square.
 */
#include "protocol/catalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace kivane::proto {
namespace {

// The exact bytes of every message, minus the terminator that ends each of them.
TEST(Catalogue, EveryMessageHasItsExactFields) {
  // Hand slot first, then card: mycards(2, cards) below writes the seat, then 1+12 and 7+0, with
  // card 0 in slot 7 written like any other.
  const SlotCard cards[] = {{1, 12}, {7, 0}};
  // Five squares, written after seat, player count and score as x+y pairs, with no '+' after the
  // last one.
  const Point line[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}};
  // Each built message sits beside its expected text minus the final terminator. Whether a text
  // ends in '+' differs from message to message and is part of what is checked. logininfo's
  // expected text itself ends in a terminator, so that message carries two.
  const std::pair<std::string, std::string_view> cases[] = {
      // client to host
      {logininfo({3, kVersion, "Ann+Bo"}),
       "CMD_logininfo+3+1.0.2+Ann+Bo\xff"},  // second terminator
      {kickhim({1, 5}), "CMD_kickhim+1+5+"},
      {chat({2, "hi|clBlack"}), "CMD_chat+2+hi|clBlack"},
      {action({2, "waves|clRed"}), "CMD_action+2+waves|clRed"},
      {playasound({4, "wave12"}), "CMD_playasound+4+wave12+"},
      {startgameRequest({"Ann", 5, 3, 1}), "CMD_startgame+Ann+5+3+1+"},
      {justwatch({3, 1}), "CMD_justwatch+3+1"},
      {placechip({1, 4, 9, 7}), "CMD_placechip+1+4+9+7+"},
      {placewild({2, 0, 5, 1}), "CMD_placewild+2+0+5+1+"},
      {removechip({3, 9, 8, 2}), "CMD_removechip+3+9+8+2+"},
      {exchangecard({4, 6}), "CMD_exchangecard+4+6+"},
      {pass({2}), "CMD_pass+2+"},
      // host to client
      {sendlogininfo(9), "CMD_sendlogininfo+9"},
      {full(), "CMD_full+"},
      {newplayerinfo({2, "Bob"}), "CMD_newplayerinfo+2+Bob"},
      {existingplayers({1, "A+B"}), "CMD_existingplayers+1+A+B"},
      {havewrongversion("Cy"), "CMD_havewrongversion+Cy"},
      {wrongversion(), "CMD_wrongversion+"},
      {playerdisconnected({5, "Di"}), "CMD_playerdisconnected+5+Di"},
      {justwatching({2, 2}), "CMD_justwatching+2+2"},
      {startgame({"Ann", 3, 4}), "CMD_startgame+Ann+3+4+"},
      {mycards(2, cards), "CMD_mycards+2+1+12+7+0"},
      {nextplayer(3), "CMD_nextplayer+3+"},
      {outcards(1), "CMD_outcards+1+"},
      {nocards(2), "CMD_nocards+2+"},
      {hepassed(4), "CMD_hepassed+4+"},
      {draw(1), "CMD_draw+1+"},
      {anerror({2, 5}), "CMD_anerror+2+5+"},
      {playchip({1, 2, 3, 4}), "CMD_playchip+1+2+3+4+"},
      {playawild({1, 2, 3, 4}), "CMD_playawild+1+2+3+4+"},
      {removeachip({1, 2, 3, 4}), "CMD_removeachip+1+2+3+4+"},
      {akivane(3, 4, 2, line), "CMD_akivane+3+4+2+0+0+1+1+2+2+3+3+4+4"},
      {winner({2, 4}), "CMD_winner+2+4+"},
      {winner({3, 0}), "CMD_winner+3+0+"},
  };
  // ASSERT_FALSE keeps an empty result from reaching back(); the last byte must be kTerminator,
  // and the rest must match exactly.
  for (const auto& [built, expected] : cases) {
    ASSERT_FALSE(built.empty());
    EXPECT_EQ(built.back(), kTerminator) << expected;
    EXPECT_EQ(built.substr(0, built.size() - 1), expected);
  }
}

// Every square gets a card in 1..48 and a second value in 0..2 from its coordinates, then kCorner
// goes at (0,0). For example, (2,1) gets card 1 + (14 + 3) % 48 = 18 and second value (2 + 1) % 3
// = 0.
Board sampleBoard() {
  Board board;
  for (int x = 0; x < kBoardSide; ++x)
    for (int y = 0; y < kBoardSide; ++y)
      board.at(x, y) = {static_cast<std::uint8_t>(1 + (x * 7 + y * 3) % 48),
                        static_cast<std::uint8_t>((x + y) % 3)};
  board.at(0, 0).card = kCorner;
  return board;
}

// Drops the last byte, the terminator, then returns what follows the first '+'. The view points
// into message, so message must outlive it. Calls below pass temporaries only within one full
// expression.
std::string_view argumentOf(const std::string& message) {
  return splitCommand(std::string_view(message).substr(0, message.size() - 1)).argument;
}

TEST(Catalogue, BoardMessagesRoundTripInWireOrder) {
  const Board board = sampleBoard();
  // The expected prefix shows (0,0) written with the corner card as 53, and the next group
  // starting at (0,1).
  const std::string theboardMessage = theboard(board);
  // x outer, y inner: the second group is (0, 1).
  EXPECT_EQ(theboardMessage.rfind("CMD_theboard+0+0+53+0+1+", 0), 0u);

  // readTheboard carries only cards, so only cards are compared here. boardstat below carries the
  // whole board and is compared with Board equality.
  auto cardsOnly = readTheboard(argumentOf(theboardMessage));
  ASSERT_TRUE(cardsOnly);
  for (int i = 0; i < kBoardSide * kBoardSide; ++i)
    EXPECT_EQ(cardsOnly->squares[i].card, board.squares[i].card);

  // Fields go in as n, playto, current, numplayers, then the board, matching the checks that
  // follow.
  auto stat = readBoardstat(argumentOf(boardstat({6, 3, 2, 4, board})));
  ASSERT_TRUE(stat);
  EXPECT_EQ(stat->n, 6);
  EXPECT_EQ(stat->playto, 3);
  EXPECT_EQ(stat->current, 2);
  EXPECT_EQ(stat->numplayers, 4);
  EXPECT_EQ(stat->board, board);
}

// Card 52 and card 0 both read back. The seven points along y = 4 come back in order, so the line
// reader is not tied to five squares.
TEST(Catalogue, ListReadersRoundTrip) {
  const SlotCard cards[] = {{3, 52}, {5, 0}};
  auto mine = readMycards(argumentOf(mycards(2, cards)));
  ASSERT_TRUE(mine);
  EXPECT_EQ(mine->seat, 2);
  EXPECT_EQ(mine->cards, (std::vector<SlotCard>(std::begin(cards), std::end(cards))));

  std::vector<Point> seven;
  for (int x = 0; x < 7; ++x) seven.push_back({x, 4});
  auto line = readAkivane(argumentOf(akivane(1, 2, 3, seven)));
  ASSERT_TRUE(line);
  EXPECT_EQ(line->seat, 1);
  EXPECT_EQ(line->numplayers, 2);
  EXPECT_EQ(line->score, 3);
  EXPECT_EQ(line->line, seven);
}

// Builds a message from value, cuts it to its argument and reads it back. ASSERT_TRUE returns only
// from this helper, so a failed read is reported and the caller goes on.
template <class T, class Build, class Read>
void expectRoundTrip(const T& value, Build build, Read read) {
  const auto back = read(argumentOf(build(value)));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, value);
}

TEST(Catalogue, AnnouncementReadersReadWhatTheBuildersWrite) {
  // A '+' inside the name and an empty name both survive, since the name is whatever follows the
  // seat.
  expectRoundTrip(PlayerName{3, "Ann+Bo"}, newplayerinfo, readPlayerName);
  expectRoundTrip(PlayerName{4, ""}, existingplayers, readPlayerName);
  expectRoundTrip(PlayerName{9, "Eve"}, playerdisconnected, readPlayerName);
  expectRoundTrip(Watching{2, kWatch}, justwatching, readJustwatching);
  expectRoundTrip(GameStart{"Ann", 10, 4}, startgame, readStartgame);
  expectRoundTrip(Refusal{3, 5}, anerror, readAnerror);
  // The three chip announcements share one argument layout and one reader.
  for (auto build : {playchip, playawild, removeachip})
    expectRoundTrip(ChipMove{4, 9, 0, 7}, build, readChipMove);
  expectRoundTrip(Winner{2, 4}, winner, readWinner);
  expectRoundTrip(BoardStat{7, 3, 0, 3, sampleBoard()}, boardstat, readBoardstat);
  EXPECT_EQ(readSendlogininfo(argumentOf(sendlogininfo(9))), 9);
  EXPECT_EQ(readSeat(argumentOf(nextplayer(3))), 3);
  // The name is the whole argument, '+' and all.
  EXPECT_EQ(readHavewrongversion(argumentOf(havewrongversion("Cy+1"))), "Cy+1");
  EXPECT_EQ(readChat(argumentOf(chat({2, "Ann chats: a+b|clRed"}))),
            (Relayed{2, "Ann chats: a+b|clRed"}));
  EXPECT_EQ(readPlayasound(argumentOf(playasound({4, "wave12"}))), (Relayed{4, "wave12"}));
}

// What a host needs to tell a bad request from a good one: each number that is not there, and
// the text fields as sent, "+" included in a last field.
TEST(Catalogue, RequestReadersKeepWhatArrivedAndMarkMissingNumbers) {
  // "x" is no number and the slot field is empty, yet 2 and 7 beside them are still read.
  const ChipRequest chip = readChipRequest("2+x+7++");
  EXPECT_EQ(chip.n, 2);
  EXPECT_EQ(chip.x, std::nullopt);
  EXPECT_EQ(chip.y, 7);
  EXPECT_EQ(chip.slot, std::nullopt);
  const ChipRequest full = readChipRequest(argumentOf(removechip({1, 0, 9, 6})));
  EXPECT_EQ(std::tie(full.n, full.x, full.y, full.slot), std::tuple(1, 0, 9, 6));
  // An empty argument leaves every number missing.
  EXPECT_EQ(readChipRequest("").n, std::nullopt);

  const LoginRequest login = readLogininfo("3+1.0.2+Ann+Bo");
  EXPECT_EQ(login.n, 3);
  EXPECT_EQ(login.version, "1.0.2");
  EXPECT_EQ(login.name, "Ann+Bo");
  // A sign makes the field no number, as parseNumber refuses "-1".
  EXPECT_EQ(readLogininfo("-3+1.0.2+Ann").n, std::nullopt);

  // An empty playto field reads as missing while the fields after it are still taken by position.
  const StartRequest start = readStartgameRequest("Ann++2+1+");
  EXPECT_EQ(start.starter, "Ann");
  EXPECT_EQ(start.playto, std::nullopt);
  EXPECT_EQ(start.gametype, 2);
  EXPECT_EQ(start.boardtype, 1);

  EXPECT_EQ(readChatRequest("4+hi + bye|clRed").text, "hi + bye|clRed");
  EXPECT_EQ(readPlayasoundRequest("4+wave3+").sound, "wave3");
  // A seat with no target after it leaves target missing.
  EXPECT_EQ(readKickhim("1+").target, std::nullopt);
  EXPECT_EQ(readJustwatch("3+2").mode, kPlayAgain);
  // A leading space makes the field no number.
  EXPECT_EQ(readExchangecard("2+ 4+").slot, std::nullopt);
  EXPECT_EQ(readPass("+").n, std::nullopt);
  // An empty number is written as an empty field, so a test can send what a faulty client would.
  EXPECT_EQ(placechip({1, std::nullopt, 3, 2}), "CMD_placechip+1++3+2+\xff");
}

// Announcements are checked against the ranges of the game before a client indexes anything.
TEST(Catalogue, AnnouncementReadersRefuseNumbersOutOfRange) {
  // Each case breaks one bound (seat, coordinate or hand slot) or drops the last field.
  EXPECT_FALSE(readChipMove("5+1+1+1+"));   // seat 5
  EXPECT_FALSE(readChipMove("1+10+1+1+"));  // off the board
  EXPECT_FALSE(readChipMove("1+1+1+0+"));   // hand slot 0
  EXPECT_FALSE(readChipMove("1+1+1+8+"));
  EXPECT_FALSE(readChipMove("1+1+1+"));
  // Seat 0 and a score field of 5 are both refused.
  EXPECT_FALSE(readWinner("0+0+"));
  EXPECT_FALSE(readWinner("1+5+"));
  EXPECT_FALSE(readStartgame("Ann+3+1+"));  // one player
  EXPECT_FALSE(readStartgame("Ann+3+5+"));
  EXPECT_FALSE(readStartgame("Ann+x+2+"));
  EXPECT_FALSE(readJustwatching("0+1"));
  EXPECT_FALSE(readPlayerName("0+Ann"));
  EXPECT_FALSE(readPlayerName("3"));  // the name field is missing, not empty
  // None of these texts holds a whole decimal sender followed by '+'. They fail on a letter, an
  // empty field, a space before '+', or no '+' at all.
  for (const char* noSender : {"a+x", "+x", "no plus", "", "1 +x", "5"}) {
    EXPECT_FALSE(readChat(noSender)) << noSender;
    EXPECT_FALSE(readPlayasound(noSender)) << noSender;
  }
  // An extra field after the number is refused, as is 0.
  EXPECT_FALSE(readSendlogininfo("3+"));
  EXPECT_FALSE(readSendlogininfo("0"));
  EXPECT_FALSE(readAkivane("5+2+1+0+0"));
  EXPECT_FALSE(readAkivane("1+5+1+0+0"));
  // Only the seat to move is out of range, so only that check can fail. The std::string copy keeps
  // the argument after the temporary message is gone.
  const std::string board(argumentOf(boardstat({1, 3, 5, 2, sampleBoard()})));
  EXPECT_FALSE(readBoardstat(board));  // seat 5 to move
}

TEST(Catalogue, ListReadersRefuseMalformedArguments) {
  // Copied, because argumentOf returns a view into the temporary message.
  std::string board = std::string(argumentOf(theboard(sampleBoard())));
  EXPECT_FALSE(readTheboard(board.substr(0, board.rfind('+'))));  // a group cut short
  EXPECT_FALSE(readTheboard(board + "+0+0+1"));                   // a square named twice
  EXPECT_FALSE(readTheboard("0+0+53"));                           // 99 squares missing
  EXPECT_FALSE(readTheboard(std::string("10+0+1+") + board));     // x outside the board
  EXPECT_FALSE(readMycards("2+8+12"));                            // hand slot 8
  EXPECT_FALSE(readMycards("2+0+12"));                            // hand slot 0
  EXPECT_FALSE(readMycards("2+1+x"));
  // A slot with no card, and then an empty seat field.
  EXPECT_FALSE(readMycards("2+1"));
  EXPECT_FALSE(readMycards("+1+5"));
  EXPECT_FALSE(readAkivane("1+2+3+4"));  // half a square
  EXPECT_FALSE(readAkivane("1+2+3+4+10"));
  // A non-number in the third field is refused even with a whole valid board after it.
  EXPECT_FALSE(readBoardstat("1+3+x+2+" + board));
}

}  // namespace
}  // namespace kivane::proto
