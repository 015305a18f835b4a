// Connections, login, relay, removal and "Just Watch" on the host, driven by a virtual clock.
#include <algorithm>

#include "game_fixture.h"

namespace kivane::testing {
namespace {

using Seats = HostFixture;
using Lines = std::vector<std::string>;

// Returns true when the virtual clock recorded a close of this slot.
bool wasClosed(const VirtualClock& clock, int slot) {
  return std::count(clock.closed.begin(), clock.closed.end(), slot) > 0;
}

// Each new connection gets the lowest free slot and is asked at once for its login.
TEST_F(Seats, SlotsAreHandedOutLowestFreeFirst) {
  EXPECT_EQ(connect(), 1);
  EXPECT_EQ(take(1), Lines{"CMD_sendlogininfo+1"});
  EXPECT_EQ(connect(), 2);
  EXPECT_EQ(connect(), 3);
  core.connectionClosed(2);
  EXPECT_EQ(connect(), 2);  // the freed slot comes back before a new one
  EXPECT_EQ(take(2).back(), "CMD_sendlogininfo+2");
  EXPECT_EQ(connect(), 4);
}

// With every slot filled, one more connection is told CMD_full+ and closed at once. The players
// already seated are not affected.
TEST_F(Seats, TenthConnectionIsTurnedAwayAndNineStay) {
  for (int i = 1; i <= kMaxClients; ++i)
    ASSERT_EQ(join(std::string("P").append(std::to_string(i))), i);
  // The joins' own traffic is dropped, so only later lines are checked.
  clearAll();

  EXPECT_EQ(connect(), kTurnedAwaySlot);
  EXPECT_EQ(take(kTurnedAwaySlot), Lines{"CMD_full+"});
  EXPECT_TRUE(wasClosed(clock, kTurnedAwaySlot));
  for (int i = 1; i <= kMaxClients; ++i) {
    EXPECT_TRUE(core.state().slot(i).connected) << i;
    EXPECT_TRUE(take(i).empty()) << i;  // nobody else hears of it
  }

  core.connectionClosed(6);
  EXPECT_EQ(connect(), 6);  // once one leaves, the next is admitted into that slot
}

// A login sends the newcomer its own announcement, then one existingplayers line for each other
// player in slot order. Each other player hears only of the newcomer.
TEST_F(Seats, LoginAnnouncesTheNewcomerAndListsTheOthers) {
  join("Ann");
  join("Bob+Co");  // "+" in a name survives: the name is always the last field
  clearAll();
  const int cy = connect();
  take(cy);
  // The login carries the slot, the version and the name.
  send(cy, proto::logininfo({cy, kVersion, "Cy"}));
  drain();
  EXPECT_EQ(take(cy), (Lines{"CMD_newplayerinfo+3+Cy", "CMD_existingplayers+1+Ann",
                             "CMD_existingplayers+2+Bob+Co"}));
  EXPECT_EQ(take(1), Lines{"CMD_newplayerinfo+3+Cy"});
  EXPECT_EQ(take(2), Lines{"CMD_newplayerinfo+3+Cy"});
  EXPECT_EQ(core.state().slot(2).name, "Bob+Co");

  core.connectionClosed(2);
  // A close tells every remaining player the slot and name of the one who left.
  EXPECT_EQ(take(1), Lines{"CMD_playerdisconnected+2+Bob+Co"});
  EXPECT_EQ(take(3), Lines{"CMD_playerdisconnected+2+Bob+Co"});
  EXPECT_TRUE(take(2).empty());  // the leaver is not told
}

// A login with a different version is reported to everyone, yet the newcomer still keeps its slot
// and name.
TEST_F(Seats, AnotherVersionIsReportedButPlays) {
  join("Ann");
  const int bob = connect();
  clearAll();
  send(bob, proto::logininfo({bob, "1.0.1", "Bob"}));
  drain();
  // The others hear of the mismatch after the newcomer's announcement.
  EXPECT_EQ(take(1), (Lines{"CMD_newplayerinfo+2+Bob", "CMD_havewrongversion+Bob"}));
  EXPECT_EQ(take(bob),
            (Lines{"CMD_newplayerinfo+2+Bob", "CMD_existingplayers+1+Ann", "CMD_wrongversion+"}));
  EXPECT_TRUE(core.state().slot(bob).connected);
  EXPECT_EQ(core.state().slot(bob).name, "Bob");

  // The comparison is exact: a longer text is another version too.
  const int cy = connect();
  clearAll();
  // A trailing space is enough for the version to differ.
  send(cy, proto::logininfo({cy, "1.0.2 ", "Cy"}));
  drain();
  // commands() yields only the command word of each line.
  EXPECT_EQ(commands(cy).back(), "CMD_wrongversion");
}

// Sets up a game in progress for three players with seats 1 and 2 connected. The next connection
// therefore lands in playing seat 3, whose hand holds only slots 2 and 7.
class LateJoiner : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    join("Ann");
    join("Bob");
    HostState& s = core.stateForSetup();
    s.gameon = true;
    s.numplayers = 3;
    s.playto = 5;
    s.currentplayer = 2;
    for (int seat = 1; seat <= 3; ++seat) s.slot(seat).playing = true;
    s.slot(3).hand[2] = 17;
    s.slot(3).hand[7] = 51;
    Rng rng(1);
    // A fixed board with one chip on it, so the board sent can be compared with the host's.
    s.board = createboard(kFixedBoard, rng);
    s.board.at(4, 5).chip = 2;
    clearAll();
  }
};

// A late joiner in a playing seat gets the usual login lines, then the board state, then its hand.
TEST_F(LateJoiner, GetsBoardThenOwnHandInOrder) {
  const int slot = connect();
  take(slot);
  send(slot, proto::logininfo({slot, kVersion, "Cy"}));
  drain();
  const Lines got = take(slot);
  ASSERT_EQ(got.size(), 5u);
  EXPECT_EQ(got[0], "CMD_newplayerinfo+3+Cy");
  EXPECT_EQ(got[1], "CMD_existingplayers+1+Ann");
  EXPECT_EQ(got[2], "CMD_existingplayers+2+Bob");
  EXPECT_EQ(got[3].substr(0, got[3].find('+')), "CMD_boardstat");
  EXPECT_EQ(got[4], "CMD_mycards+3+2+17+7+51");  // only the cards it holds

  // The board state carries the play-to score, the current seat, the player count and the whole
  // board as the host holds them.
  const auto stat = proto::readBoardstat(proto::splitCommand(got[3]).argument);
  ASSERT_TRUE(stat);
  EXPECT_EQ(stat->n, 3);
  EXPECT_EQ(stat->playto, 5);
  EXPECT_EQ(stat->current, 2);
  EXPECT_EQ(stat->numplayers, 3);
  EXPECT_EQ(stat->board, core.state().board);
}

// When a move has been made and the next turn has not begun, the board state names no current
// seat.
TEST_F(LateJoiner, BetweenAMoveAndTheNextTurnNobodyIsToMove) {
  core.stateForSetup().turnTaken = true;  // seat 2 has moved; its refill is pending
  const int slot = connect();
  take(slot);
  send(slot, proto::logininfo({slot, kVersion, "Cy"}));
  drain();
  const Lines got = take(slot);
  // Only the board state line is checked here.
  ASSERT_GE(got.size(), 4u);
  const auto stat = proto::readBoardstat(proto::splitCommand(got[3]).argument);
  ASSERT_TRUE(stat);
  EXPECT_EQ(stat->current, 0);
}

// A joiner without a playing seat, or whose seat has no cards, gets the board state but no
// mycards.
TEST_F(LateJoiner, SpectatorsAndEmptyHandsGetNoCards) {
  join("Cy");
  core.stateForSetup().slot(4).hand[1] = 9;  // seat 4 holds a stale card but plays no part
  const int dee = connect();
  const int eve = connect();
  ASSERT_EQ(eve, 5);
  clearAll();
  send(dee, proto::logininfo({dee, kVersion, "Dee"}));
  send(eve, proto::logininfo({eve, kVersion, "Eve"}));
  drain();
  for (int slot : {dee, eve}) {
    const Lines got = commands(slot);
    EXPECT_EQ(std::count(got.begin(), got.end(), "CMD_boardstat"), 1) << slot;
    EXPECT_EQ(std::count(got.begin(), got.end(), "CMD_mycards"), 0) << slot;
  }

  // Seat 3's hand is emptied before it leaves, so its return tests the empty-hand case.
  core.stateForSetup().slot(3).hand = {};
  core.connectionClosed(3);
  const int back = connect();
  ASSERT_EQ(back, 3);  // the returning player gets the old seat back
  clearAll();
  send(back, proto::logininfo({back, kVersion, "Cy"}));
  drain();
  EXPECT_EQ(commands(back).back(), "CMD_boardstat");  // a seat with an empty hand gets no cards
}

// Chat, action and sound lines go to every player, the sender included, and chat and action text
// is prefixed with the sender's name.
TEST_F(Seats, ChatActionAndSoundAreRelayedToEveryone) {
  join("Ann");
  join("Bob");
  clearAll();
  send(1, proto::playasound({1, "wave7"}));
  send(2, proto::chat({2, "hi + bye|clBlack"}));
  send(2, proto::action({2, "waves|$00FF00"}));
  drain();
  // The sound line keeps its trailing plus, and a plus or a bar inside chat or action text passes
  // through untouched.
  const Lines expected = {"CMD_playasound+1+wave7+", "CMD_chat+2+Bob chats: hi + bye|clBlack",
                          "CMD_action+2+Bob waves|$00FF00"};
  EXPECT_EQ(take(1), expected);
  EXPECT_EQ(take(2), expected);
}

// Non-ASCII and control bytes in chat text reach the others unchanged.
TEST_F(Seats, ChatBytesAreRelayedUnchanged) {
  join("Ann");
  const std::string bytes = "caf\xc3\xa9 \x01\x80\xfe|clRed";  // anything but the terminator
  clearAll();
  send(1, proto::chat({1, bytes}));
  drain();
  EXPECT_EQ(take(1), Lines{"CMD_chat+1+Ann chats: " + bytes});
}

// Only slot 1, speaking for itself, may remove a player. The removed player is told, its
// connection is closed and its slot is freed.
TEST_F(Seats, OnlyTheHostingPlayerRemovesOthers) {
  join("Ann");
  join("Bob");
  join("Cy");
  clearAll();
  // Slot 2 asking in its own name and slot 2 asking in slot 1's name are both ignored.
  send(2, proto::kickhim({2, 3}));
  send(2, proto::kickhim({1, 3}));  // pretending to be the hosting player
  drain();
  EXPECT_TRUE(core.state().slot(3).connected);
  EXPECT_TRUE(clock.closed.empty());

  send(1, proto::kickhim({1, 3}));
  drain();
  EXPECT_FALSE(core.state().slot(3).connected);
  EXPECT_TRUE(wasClosed(clock, 3));
  EXPECT_EQ(take(3), Lines{"CMD_playerdisconnected+3+Cy"});  // told before the close
  EXPECT_EQ(take(2), Lines{"CMD_playerdisconnected+3+Cy"});
  // The freed slot is the next one handed out.
  EXPECT_EQ(connect(), 3);
}

// Queued lines are handled one per socket tick, so three lines sent together take three ticks.
TEST_F(Seats, DispatchHandlesOneLinePerTick) {
  join("Ann");
  clearAll();
  send(1, proto::chat({1, "a"}) + proto::chat({1, "b"}) + proto::chat({1, "c"}));
  // All three lines wait in the queue before any tick.
  EXPECT_EQ(core.queuedLines(), 3u);
  clock.advance(core, kSockTickMs - 1);
  EXPECT_TRUE(take(1).empty());
  clock.advance(core, 1);
  EXPECT_EQ(take(1), Lines{"CMD_chat+1+Ann chats: a"});
  clock.advance(core, 2 * kSockTickMs);
  EXPECT_EQ(take(1).size(), 2u);
}

// A line is dropped silently when its command is unknown or wrongly cased, when it has no command,
// or when it is a command only the host sends. The connection keeps being served.
TEST_F(Seats, LinesThatAreNoCommandAreDropped) {
  join("Ann");
  clearAll();
  const std::string junk[] = {"\xff",
                              "CMD_pass\xff",
                              "CMD_Chat+1+x\xff",
                              "CMD_chatt+1+x\xff",
                              "cmd_chat+1+x\xff",
                              "+1+x\xff",
                              "CMD_nextplayer+1+\xff"};
  // Each junk line carries the same terminator byte as a real line.
  for (const std::string& line : junk) send(1, line);
  send(1, proto::chat({1, "still here"}));
  drain();
  EXPECT_EQ(take(1), Lines{"CMD_chat+1+Ann chats: still here"});
}

// ---- hostile peers ----

TEST_F(Seats, RequestsInAnotherPlayersNameAreIgnored) {
  // Requests from slot 3 that give slot 1 or 2 as their sender are all ignored, the login with a
  // new name included.
  join("Ann");
  join("Bob");
  join("Cy");
  core.stateForSetup().gameon = true;
  clearAll();
  send(3, proto::chat({2, "I am Bob"}));
  send(3, proto::action({1, "is the host"}));
  send(3, proto::playasound({2, "wave1"}));
  send(3, proto::logininfo({2, kVersion, "Mallory"}));
  send(3, proto::justwatch({2, 1}));
  drain();
  for (int slot = 1; slot <= 3; ++slot) EXPECT_TRUE(take(slot).empty()) << slot;
  EXPECT_EQ(core.state().slot(2).name, "Bob");
  EXPECT_FALSE(core.state().slot(2).watching);

  // The hosting player's seat menu may hand any seat to the computer.
  send(1, proto::justwatch({2, 1}));
  drain();
  EXPECT_TRUE(core.state().slot(2).watching);
  // The handover is broadcast, so seat 3 hears of it.
  EXPECT_EQ(take(3), Lines{"CMD_justwatching+2+1"});
}

// A bad number in the id or target field makes chat, action, sound, login, removal and Just Watch
// change nothing and send nothing. A good line sent afterwards is still served.
TEST_F(Seats, BadNumbersChangeNothingAndOthersAreServed) {
  join("Ann");
  join("Bob");
  core.stateForSetup().gameon = true;
  const HostState before = core.state();
  clearAll();
  // The list holds letters, an empty field, a negative number, zero, slots past the table, a
  // number too big to fit, a trailing space and exponent notation.
  const char* numbers[] = {"x", "", "-1", "0", "10", "11", "12", "99999999999", "2 ", "1e1"};
  for (const char* n : numbers) {
    const std::string bad = n;
    for (const char* command : {"CMD_chat", "CMD_action", "CMD_playasound", "CMD_logininfo",
                                "CMD_kickhim", "CMD_justwatch"})
      send(2, std::string(command) + "+" + bad + "+1.0.2+x\xff");
    // Slot 1 gives each bad number as the target.
    send(1, "CMD_kickhim+1+" + bad + "+\xff");
    send(1, "CMD_justwatch+" + bad + "+1\xff");
    drain();
  }
  EXPECT_TRUE(take(1).empty());
  EXPECT_TRUE(take(2).empty());
  // No connection is closed.
  EXPECT_TRUE(clock.closed.empty());
  for (int slot = 1; slot <= kTableSlots; ++slot) {
    EXPECT_EQ(core.state().slot(slot).name, before.slot(slot).name);
    EXPECT_EQ(core.state().slot(slot).connected, before.slot(slot).connected);
    EXPECT_EQ(core.state().slot(slot).watching, before.slot(slot).watching);
  }
  send(2, proto::chat({2, "ok"}));
  drain();
  EXPECT_EQ(take(1), Lines{"CMD_chat+2+Bob chats: ok"});
}

TEST_F(Seats, AFloodClosesOnlyThatConnection) {
  join("Ann");
  join("Bob");
  join("Cy");
  clearAll();
  send(2, std::string(40 * 1024, 'a'));
  // 40 KiB of unterminated bytes is still accepted.
  EXPECT_TRUE(core.state().slot(2).connected);
  send(2, std::string(30 * 1024, 'b'));  // past 64 KiB with no terminator in sight
  EXPECT_FALSE(core.state().slot(2).connected);
  EXPECT_TRUE(wasClosed(clock, 2));

  std::string burst;
  // 150 chat lines are sent at once.
  for (int i = 0; i < 150; ++i) burst += proto::chat({3, "spam"});
  send(3, burst);  // more lines waiting than any honest client sends
  EXPECT_FALSE(core.state().slot(3).connected);

  send(1, proto::chat({1, "anyone?"}));
  drain();
  const Lines toAnn = take(1);
  ASSERT_FALSE(toAnn.empty());
  // Ann first hears of Bob's close and last of her own chat, so the floods did not cut her off.
  EXPECT_EQ(toAnn.front(), "CMD_playerdisconnected+2+Bob");
  EXPECT_EQ(toAnn.back(), "CMD_chat+1+Ann chats: anyone?");
  EXPECT_TRUE(core.state().slot(1).connected);
}

// Lines that a connection queued before closing are handled against that connection, never against
// whoever gets its slot next.
TEST_F(Seats, QueuedLinesOfAFormerConnectionAreNotTheNewOnes) {
  join("Ann");
  join("Bob");
  clearAll();
  // A chat and a login are queued together, and the connection closes before either is handled.
  send(2, proto::chat({2, "bye"}) + proto::logininfo({2, kVersion, "Ghost"}));
  core.connectionClosed(2);
  drain();
  // Still relayed under the name it was said under, but the login must not bring the slot back.
  EXPECT_EQ(take(1), (Lines{"CMD_playerdisconnected+2+Bob", "CMD_chat+2+Bob chats: bye"}));
  EXPECT_FALSE(core.state().slot(2).connected);

  // Once the slot belongs to someone else, what the former connection left queued is dropped.
  const int mallory = connect();
  ASSERT_EQ(mallory, 2);
  send(mallory, proto::logininfo({2, kVersion, "Mallory"}) + proto::chat({2, "not Dee"}));
  core.connectionClosed(mallory);
  const int dee = connect();
  ASSERT_EQ(dee, 2);
  clearAll();
  drain();
  EXPECT_TRUE(take(1).empty());
  // Neither the queued login nor the queued chat lands on the new occupant's slot.
  EXPECT_TRUE(core.state().slot(2).name.empty());
}

// Without a game, handing one's seat to the computer with value 1 is refused. The unknown value 3
// and the unconnected target 5 are ignored too, while value 2 still works.
TEST_F(Seats, JustWatchNeedsAGameToHandOverButNotToTakeBack) {
  join("Ann");
  join("Bob");
  clearAll();
  send(2, proto::justwatch({2, 1}));
  send(2, "CMD_justwatch+2+3\xff");
  send(1, proto::justwatch({5, 2}));
  drain();
  EXPECT_TRUE(take(1).empty());
  EXPECT_FALSE(core.state().slot(2).watching);

  send(2, proto::justwatch({2, 2}));
  drain();
  EXPECT_EQ(take(1), Lines{"CMD_justwatching+2+2"});
}

// Leaving clears the connection, the name and the watch flag, while the playing flag, score and
// hand stay with the seat.
TEST_F(Seats, LeavingClearsTheSlotButTheSeatStaysInTheGame) {
  join("Ann");
  join("Bob");
  HostState& s = core.stateForSetup();
  s.gameon = true;
  s.slot(2).playing = true;
  s.slot(2).score = 2;
  s.slot(2).watching = true;
  s.slot(2).hand[1] = 33;
  core.connectionClosed(2);
  const PlayerSlot& bob = core.state().slot(2);
  EXPECT_FALSE(bob.connected);
  EXPECT_TRUE(bob.name.empty());
  EXPECT_FALSE(bob.watching);
  EXPECT_TRUE(bob.playing);
  EXPECT_EQ(bob.score, 2);
  EXPECT_EQ(bob.hand[1], 33);
}

}  // namespace
}  // namespace kivane::testing

// ---- seats leaving and handing over during a game ----

namespace kivane::testing {
namespace {

using SeatsInGame = GameFixture;

// Handing one's seat to the computer on one's own turn ends the turn at once. The next seat moves
// on the same tick, and no chip is played for the seat handed over.
TEST_F(SeatsInGame, JustWatchOnOnesTurnPassesItAtOnce) {
  seat({"Ann", "Bob", "Cy"});
  ASSERT_EQ(startGame(2), "CMD_nextplayer+1+");
  request(1, "CMD_pass+1+");
  ASSERT_EQ(waitFor(1, "CMD_nextplayer")->text, "CMD_nextplayer+2+");
  const std::size_t from = mark();
  // The request is made without the line's final terminator byte.
  request(2, proto::justwatch({2, 1}).substr(0, proto::justwatch({2, 1}).size() - 1));
  const auto handed = waitFor(1, "CMD_justwatching");
  const auto next = waitFor(1, "CMD_nextplayer");
  ASSERT_TRUE(handed && next);
  EXPECT_EQ(next->text, "CMD_nextplayer+3+");
  EXPECT_EQ(next->at, handed->at);  // skipped, not played by the computer
  EXPECT_TRUE(sentSince(from, 1, "CMD_playchip").empty());
}

// After seat 1 has passed, its Just Watch does not touch seat 2's coming turn.
TEST_F(SeatsInGame, JustWatchAfterMovingDoesNotSkipTheNextSeat) {
  seat({"Ann", "Bob", "Cy"});
  ASSERT_EQ(startGame(2), "CMD_nextplayer+1+");
  request(1, "CMD_pass+1+");
  request(1, "CMD_justwatch+1+1");  // the turn is already over; the next one is seat 2's
  EXPECT_EQ(waitFor(1, "CMD_nextplayer")->text, "CMD_nextplayer+2+");
}

// A player who leaves on its turn passes the turn at the moment of leaving.
TEST_F(SeatsInGame, APlayerLeavingOnTheirTurnPassesIt) {
  seat({"Ann", "Bob", "Cy"});
  ASSERT_EQ(startGame(2), "CMD_nextplayer+1+");
  request(1, "CMD_pass+1+");
  ASSERT_EQ(waitFor(1, "CMD_nextplayer")->text, "CMD_nextplayer+2+");
  // The clock moves on 10 ms so that the leave does not fall on the tick the turn began.
  run(10);
  const long left = clock.now();
  core.connectionClosed(2);
  const auto next = waitFor(1, "CMD_nextplayer");
  ASSERT_TRUE(next);
  EXPECT_EQ(next->text, "CMD_nextplayer+3+");
  EXPECT_EQ(next->at, left);
}

// When slot 1 leaves on its turn, the turn stays with seat 1 and the Computer timer is armed to
// play it.
TEST_F(SeatsInGame, TheHostingSeatLeavingKeepsItsTurnForTheComputer) {
  seat({"Ann", "Bob"});
  ASSERT_EQ(startGame(1), "CMD_nextplayer+1+");
  EXPECT_FALSE(clock.armed(HostTimer::Computer));
  core.connectionClosed(1);
  EXPECT_EQ(core.state().currentplayer, 1);
  EXPECT_TRUE(clock.armed(HostTimer::Computer));  // a dedicated host must not wait for ever
  // Seat 2 is never given the turn.
  EXPECT_TRUE(sentSince(0, 2, "CMD_nextplayer+2").empty());
}

}  // namespace
}  // namespace kivane::testing
