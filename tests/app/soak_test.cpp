// The soak's own judges: the mirror comparison, the byte count that says when a client is caught
// up, the /proc figures, and the command line.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "app/soak/counting_host.h"
#include "app/soak/mirror.h"
#include "app/soak/proc_stats.h"
#include "app/soak/soak_options.h"
#include "host/board_picture.h"
#include "host/net/loopback_client.h"
#include "protocol/catalogue.h"

namespace kivane::testing {
namespace {

using client::ClientView;

// Colour 1 holds a row of five from (1,2) to (5,2); colour 3 a row of four that the corner at
// (9,9) makes five; colour 2 a lone chip at (7,7).
constexpr std::string_view kPosition = R"(
  * . . . . . . . . *
  . . . . . . . . . .
  . 1 1 1 1 1 . . . .
  . . . . . . . . . .
  . . . . . . . . . .
  . . . . . . . . . .
  . . . . . . . . . .
  . . . . . . . 2 . .
  . . . . . . . . . .
  * . . . . 3 3 3 3 *
)";

// The view a correct client shows of `board`: each chip as picture 53 + colour.
ClientView shown(const Board& board) {
  // Card numbers are copied unchanged. A chip of colour c becomes overlay kFirstChipPicture + c,
  // and an empty square gets overlay 0. clientboard is filled as [x][y], matching board.at(x, y).
  ClientView view;
  for (int x = 0; x < kBoardSide; ++x)
    for (int y = 0; y < kBoardSide; ++y) {
      const Square& square = board.at(x, y);
      view.clientboard[x][y] = {square.card,
                                square.chip ? client::kFirstChipPicture + square.chip : 0};
    }
  return view;
}

// number is the seat whose hand is compared. change edits a view that otherwise agrees with the
// host.
struct MirrorCase {
  const char* name;
  std::function<void(ClientView&)> change;
  int number;
  const char* difference;  // a part of what is reported; empty: no difference
};

TEST(SoakMirror, ReportsTheFirstSquareOrHandSlotThatDiffers) {
  HostState host;
  host.board = boardFromPicture(kPosition);
  // Seat 2 holds card 17 in hand slot 3. The loop gives seat 2's view the same card, so only the
  // edited cases can differ.
  host.slot(2).hand[3] = 17;
  // A line picture, kFirstZodezaziPicture + colour, is accepted on the squares of a completed five
  // of that colour, including a corner that completes the row. The same picture on a corner
  // outside any line, or in another colour, is reported. Seat 5 has no cards on either side and
  // must agree.
  const MirrorCase cases[] = {
      {"agreeing", [](ClientView&) {}, 2, ""},
      {"chip of another colour", [](ClientView& v) { v.clientboard[7][7].overlay = 54; }, 2,
       "square (7,7): the client shows card"},
      {"chip never drawn", [](ClientView& v) { v.clientboard[3][2].overlay = 0; }, 2,
       "square (3,2)"},
      {"chip drawn on an empty square", [](ClientView& v) { v.clientboard[4][4].overlay = 55; }, 2,
       "square (4,4)"},
      {"the line of five drawn as one",
       [](ClientView& v) {
         // Row y=2 from x=1 to 5 is colour 1's five, so each of its squares may show colour 1's
         // line picture instead of the plain chip.
         for (int x = 1; x <= 5; ++x)
           v.clientboard[x][2].overlay = client::kFirstZodezaziPicture + 1;
       },
       2, ""},
      {"a lone chip drawn as a line", [](ClientView& v) { v.clientboard[7][7].overlay = 58; }, 2,
       "square (7,7)"},
      {"a line drawn through its corner",
       [](ClientView& v) {
         // Squares (5,9) to (8,9) are colour 3, and the corner (9,9) completes the five, so the
         // corner may carry the line picture too.
         for (int x = 5; x <= 9; ++x)
           v.clientboard[x][9].overlay = client::kFirstZodezaziPicture + 3;
       },
       2, ""},
      {"a line's picture on a corner off the line",
       [](ClientView& v) { v.clientboard[0][9].overlay = client::kFirstZodezaziPicture + 3; }, 2,
       "square (0,9)"},
      {"a line's picture of another colour on its corner",
       [](ClientView& v) { v.clientboard[9][9].overlay = client::kFirstZodezaziPicture + 1; }, 2,
       "square (9,9)"},
      {"another card on a square", [](ClientView& v) { v.clientboard[0][5].card += 1; }, 2,
       "square (0,5)"},
      {"a card missing from the hand", [](ClientView& v) { v.hand[3].card = 0; }, 2,
       "hand slot 3 of seat 2: the client shows card 0, the host holds card 17"},
      {"a spectator's empty hand", [](ClientView&) {}, 5, ""},
  };
  for (const MirrorCase& c : cases) {
    SCOPED_TRACE(c.name);
    ClientView view = shown(host.board);
    // Only seat 2's view is given the host's card, so seat 5's hand keeps the view's default.
    if (c.number == 2) view.hand[3].card = 17;
    c.change(view);
    const std::string difference = soak::mirrorDifference(view, c.number, host);
    // An empty expectation demands no report at all. Otherwise the report only has to contain the
    // fragment.
    if (std::string_view(c.difference).empty())
      EXPECT_EQ(difference, "");
    else
      EXPECT_NE(difference.find(c.difference), std::string::npos) << difference;
  }
}

TEST(SoakMirror, TheStateSeenByAClientHoldsItsBoardAndHand) {
  Board board = boardFromPicture(kPosition);
  ClientView view = shown(board);
  for (int x = 1; x <= 5; ++x) view.clientboard[x][2].overlay = client::kFirstZodezaziPicture + 1;
  view.numplayers = 3;
  view.hand[1].card = kWild1;
  view.hand[6].card = 12;

  // stateSeenBy rebuilds a host state from one seat's view: its board, that seat's hand and
  // numplayers. The equal boards show that the line pictures on row y=2 are read back as colour-1
  // chips.
  const HostState seen = soak::stateSeenBy(view, 3);
  EXPECT_EQ(seen.board, board);
  EXPECT_EQ(seen.slot(3).hand[1], kWild1);
  EXPECT_EQ(seen.slot(3).hand[6], 12);
  EXPECT_TRUE(seen.slot(3).playing);
  EXPECT_EQ(seen.numplayers, 3);
  // Round trip: the rebuilt state must agree with the view it came from.
  EXPECT_EQ(soak::mirrorDifference(view, 3, seen), "");
  // A client knows nothing of the deck: the computer player's rules must not count on it.
  EXPECT_EQ(seen.deck.remaining(), 0);
}

TEST(SoakProcess, ReadsStatusLinesAndCountsDescriptors) {
  // Lines in the form of /proc status entries. A value is read only where the key's line carries a
  // number in kB. An empty VmData, a Name line and an absent VmSwap all give nullopt.
  constexpr std::string_view kStatus =
      "Name:\tkivane-host\nVmHWM:\t  812344 kB\nVmRSS:\t   20480 kB\nVmRSSx:\t 1 kB\nVmData:\n";
  EXPECT_EQ(soak::statusKiB(kStatus, "VmHWM"), 812344);
  EXPECT_EQ(soak::statusKiB(kStatus, "VmRSS"), 20480);
  EXPECT_EQ(soak::statusKiB(kStatus, "VmSwap"), std::nullopt);
  EXPECT_EQ(soak::statusKiB(kStatus, "VmData"), std::nullopt);
  EXPECT_EQ(soak::statusKiB(kStatus, "Name"), std::nullopt);

  // Samples this test process itself. Its resident size is positive, and the high-water mark
  // cannot be below it.
  const soak::ProcessSample before = soak::sampleProcess();
  EXPECT_GT(before.rssKiB, 0);
  EXPECT_GE(before.hwmKiB, before.rssKiB);
  // Opening one temporary file must raise the descriptor count by exactly one, and closing it must
  // bring the count back. Nothing else may open or close descriptors between these samples.
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(soak::sampleProcess().fds, before.fds + 1);
  std::fclose(file);
  EXPECT_EQ(soak::sampleProcess().fds, before.fds);
}

TEST(SoakCountingHost, CountsWhatEachConnectionIsSentFromItsStart) {
  soak::CountingHost host(5);
  // Port 0 lets the system pick a free port, which serverPort() reports back.
  ASSERT_TRUE(host.listen(QHostAddress::LocalHost, 0));
  std::string lines;
  host.onLog([&](std::string_view line) { lines.append(line).append(1, '\n'); });
  // A client is caught up when its slot's count is non-zero and equals every byte it has received.
  // The non-zero check stops an untouched slot from passing with 0 == 0.
  const auto caughtUp = [&](const LoopbackClient& client, int slot) {
    return QTest::qWaitFor([&] {
      return host.bytesSent(slot) > 0 &&
             host.bytesSent(slot) == static_cast<std::uint64_t>(client.received().size());
    });
  };

  {
    LoopbackClient ann(host.serverPort());
    // The host asks slot 1 for login info. The client answers with its version and name, and the
    // host announces the new player. A chat is echoed back as "Ann chats: ..." with its colour
    // kept.
    ASSERT_TRUE(ann.waitFor(proto::sendlogininfo(1)));
    ann.send(proto::logininfo({1, kVersion, "Ann"}));
    ASSERT_TRUE(ann.waitFor(proto::newplayerinfo({1, "Ann"})));
    ann.send(proto::chat({1, "hello|clBlack"}));
    ASSERT_TRUE(ann.waitFor(proto::chat({1, "Ann chats: hello|clBlack"})));
    EXPECT_TRUE(caughtUp(ann, 1));
    // Slot 2 has no connection, so nothing has been counted for it.
    EXPECT_EQ(host.bytesSent(2), 0u);
  }
  // Leaving the block destroys ann and closes its connection. After the host core marks slot 1
  // disconnected, the slot's count reads 0.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !host.core().state().slot(1).connected; }));
  EXPECT_EQ(host.bytesSent(1), 0u);

  // The next connection in slot 1 counts from nothing, not on from Ann's.
  LoopbackClient bob(host.serverPort());
  ASSERT_TRUE(bob.waitFor(proto::sendlogininfo(1)));
  EXPECT_TRUE(caughtUp(bob, 1));
  // Bob has so far received only the login request, so his count equals that message's size.
  EXPECT_EQ(host.bytesSent(1), proto::sendlogininfo(1).size());
  // Chat lines reach the log callback prefixed with "chat: ".
  EXPECT_NE(lines.find("chat: Ann chats: hello|clBlack\n"), std::string::npos) << lines;
}

struct CommandLineCase {
  QStringList arguments;
  const char* error;  // a part of the error; empty: accepted
};

TEST(SoakCommandLine, AcceptsTheTwoModesAndNamesWhatIsWrong) {
  // Two modes. A soak takes --minutes above 0, --seed and --clients 1 to 9. An attack takes
  // letters from a, b and c ("all" among them) and exactly one of --host-binary or --address.
  const CommandLineCase cases[] = {
      {{}, ""},
      {{"--minutes", "0.5", "--seed=9", "--clients", "9"}, ""},
      {{"--attack", "all", "--host-binary", "kivane-host", "--seconds", "5"}, ""},
      {{"--attack", "ca", "--address", "127.0.0.1:7772"}, ""},
      {{"--minutes", "0"}, "--minutes takes a number above 0"},
      {{"--clients", "10"}, "--clients takes a number from 1 to 9, not '10'"},
      {{"--seed", "-1"}, "--seed takes a number"},
      {{"--attack", "d", "--address", "127.0.0.1:1"}, "--attack takes letters of a, b and c"},
      {{"--attack", "a"}, "either --host-binary PATH or --address"},
      {{"--attack", "a", "--address", "x:1", "--host-binary", "h"}, "either --host-binary"},
      {{"--seconds"}, "--seconds needs a value"},
      {{"--bogus"}, "unknown option '--bogus'"},
  };
  for (const CommandLineCase& c : cases) {
    SCOPED_TRACE(c.arguments.join(u' ').toStdString());
    const soak::ParsedSoakCommandLine parsed = soak::parseSoakOptions(c.arguments);
    if (std::string_view(c.error).empty())
      EXPECT_TRUE(parsed.ok()) << parsed.error.toStdString();
    else
      EXPECT_TRUE(parsed.error.contains(QString::fromUtf8(c.error))) << parsed.error.toStdString();
  }
  // --minutes accepts a fraction. Giving --seed sets seeded, and without --attack, storm stays
  // false.
  const soak::SoakCommandLine read =
      soak::parseSoakOptions({"--minutes=0.5", "--seed", "9", "--clients", "3"}).options;
  EXPECT_FALSE(read.storm);
  EXPECT_TRUE(read.seeded);
  EXPECT_EQ(read.soak.minutes, 0.5);
  EXPECT_EQ(read.soak.seed, 9u);
  EXPECT_EQ(read.soak.clients, 3);
  const soak::SoakCommandLine attack =
      soak::parseSoakOptions({"--attack", "all", "--address", "127.0.0.1:7772"}).options;
  EXPECT_TRUE(attack.storm);
  // "all" is stored as the three letters "abc".
  EXPECT_EQ(attack.attack.attacks, "abc");
}

}  // namespace
}  // namespace kivane::testing
