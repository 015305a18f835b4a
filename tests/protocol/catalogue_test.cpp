#include "protocol/catalogue.h"

#include <gtest/gtest.h>

#include <string>

namespace kivane::proto {
namespace {

// The exact bytes of every message, minus the terminator that ends each of them.
TEST(Catalogue, EveryMessageHasItsExactFields) {
  const SlotCard cards[] = {{1, 12}, {7, 0}};
  const Point line[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}};
  const std::pair<std::string, std::string_view> cases[] = {
      // client to host
      {logininfo(3, kVersion, "Ann+Bo"), "CMD_logininfo+3+1.0.2+Ann+Bo\xff"},  // second terminator
      {kickhim(1, 5), "CMD_kickhim+1+5+"},
      {chat(2, "hi|clBlack"), "CMD_chat+2+hi|clBlack"},
      {action(2, "waves|clRed"), "CMD_action+2+waves|clRed"},
      {playasound(4, "wave12"), "CMD_playasound+4+wave12+"},
      {startgameRequest("Ann", 5, 3, 1), "CMD_startgame+Ann+5+3+1+"},
      {justwatch(3, 1), "CMD_justwatch+3+1"},
      {placechip(1, 4, 9, 7), "CMD_placechip+1+4+9+7+"},
      {placewild(2, 0, 5, 1), "CMD_placewild+2+0+5+1+"},
      {removechip(3, 9, 8, 2), "CMD_removechip+3+9+8+2+"},
      {exchangecard(4, 6), "CMD_exchangecard+4+6+"},
      {pass(2), "CMD_pass+2+"},
      // host to client
      {sendlogininfo(9), "CMD_sendlogininfo+9"},
      {full(), "CMD_full+"},
      {newplayerinfo(2, "Bob"), "CMD_newplayerinfo+2+Bob"},
      {existingplayers(1, "A+B"), "CMD_existingplayers+1+A+B"},
      {havewrongversion("Cy"), "CMD_havewrongversion+Cy"},
      {wrongversion(), "CMD_wrongversion+"},
      {playerdisconnected(5, "Di"), "CMD_playerdisconnected+5+Di"},
      {justwatching(2, 2), "CMD_justwatching+2+2"},
      {startgame("Ann", 3, 4), "CMD_startgame+Ann+3+4+"},
      {mycards(2, cards), "CMD_mycards+2+1+12+7+0"},
      {nextplayer(3), "CMD_nextplayer+3+"},
      {outcards(1), "CMD_outcards+1+"},
      {nocards(2), "CMD_nocards+2+"},
      {hepassed(4), "CMD_hepassed+4+"},
      {draw(1), "CMD_draw+1+"},
      {anerror(2, 5), "CMD_anerror+2+5+"},
      {playchip(1, 2, 3, 4), "CMD_playchip+1+2+3+4+"},
      {playawild(1, 2, 3, 4), "CMD_playawild+1+2+3+4+"},
      {removeachip(1, 2, 3, 4), "CMD_removeachip+1+2+3+4+"},
      {akivane(3, 4, 2, line), "CMD_akivane+3+4+2+0+0+1+1+2+2+3+3+4+4"},
      {winner(2, 4), "CMD_winner+2+4+"},
      {winner(3, 0), "CMD_winner+3+0+"},
  };
  for (const auto& [built, expected] : cases) {
    ASSERT_FALSE(built.empty());
    EXPECT_EQ(built.back(), kTerminator) << expected;
    EXPECT_EQ(built.substr(0, built.size() - 1), expected);
  }
}

Board sampleBoard() {
  Board board;
  for (int x = 0; x < kBoardSide; ++x)
    for (int y = 0; y < kBoardSide; ++y)
      board.at(x, y) = {static_cast<std::uint8_t>(1 + (x * 7 + y * 3) % 48),
                        static_cast<std::uint8_t>((x + y) % 3)};
  board.at(0, 0).card = kCorner;
  return board;
}

std::string_view argumentOf(const std::string& message) {
  return splitCommand(std::string_view(message).substr(0, message.size() - 1)).argument;
}

TEST(Catalogue, BoardMessagesRoundTripInWireOrder) {
  const Board board = sampleBoard();
  const std::string theboardMessage = theboard(board);
  // x outer, y inner: the second group is (0, 1).
  EXPECT_EQ(theboardMessage.rfind("CMD_theboard+0+0+53+0+1+", 0), 0u);

  auto cardsOnly = readTheboard(argumentOf(theboardMessage));
  ASSERT_TRUE(cardsOnly);
  for (int i = 0; i < kBoardSide * kBoardSide; ++i)
    EXPECT_EQ(cardsOnly->squares[i].card, board.squares[i].card);

  auto stat = readBoardstat(argumentOf(boardstat(6, 3, 2, 4, board)));
  ASSERT_TRUE(stat);
  EXPECT_EQ(stat->n, 6);
  EXPECT_EQ(stat->playto, 3);
  EXPECT_EQ(stat->current, 2);
  EXPECT_EQ(stat->numplayers, 4);
  EXPECT_EQ(stat->board, board);
}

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

TEST(Catalogue, ListReadersRefuseMalformedArguments) {
  std::string board = std::string(argumentOf(theboard(sampleBoard())));
  EXPECT_FALSE(readTheboard(board.substr(0, board.rfind('+'))));   // a group cut short
  EXPECT_FALSE(readTheboard(board + "+0+0+1"));                    // a square named twice
  EXPECT_FALSE(readTheboard("0+0+53"));                            // 99 squares missing
  EXPECT_FALSE(readTheboard(std::string("10+0+1+") + board));      // x outside the board
  EXPECT_FALSE(readMycards("2+8+12"));                             // hand slot 8
  EXPECT_FALSE(readMycards("2+0+12"));                             // hand slot 0
  EXPECT_FALSE(readMycards("2+1+x"));
  EXPECT_FALSE(readMycards("2+1"));
  EXPECT_FALSE(readMycards("+1+5"));
  EXPECT_FALSE(readAkivane("1+2+3+4"));                            // half a square
  EXPECT_FALSE(readAkivane("1+2+3+4+10"));
  EXPECT_FALSE(readBoardstat("1+3+x+2+" + board));
}

}  // namespace
}  // namespace kivane::proto
