// What one peer may cost the others: turns at dispatch, the login deadline, the chat pace, the
// length of what is relayed and what waits for a peer that does not read. Virtual clock.
#include <algorithm>

#include "game_fixture.h"
#include "protocol/limits.h"

namespace kivane::testing {
namespace {

using Bounds = GameFixture;
using Lines = std::vector<std::string>;

bool wasClosed(const VirtualClock& clock, int slot) {
  return std::count(clock.closed.begin(), clock.closed.end(), slot) > 0;
}

bool logged(const VirtualClock& clock, std::string_view part) {
  return std::any_of(clock.logLines.begin(), clock.logLines.end(),
                     [&](const std::string& line) { return line.find(part) != line.npos; });
}

TEST_F(Bounds, ConnectionsTakeTurnsAtDispatch) {
  join("Ann");
  join("Bob");
  join("Cy");
  clearAll();
  std::string flood;
  for (int i = 0; i < 90; ++i) flood += proto::chat({2, "flood"});
  send(2, flood);
  send(3, proto::justwatch({9, 1}) + proto::justwatch({9, 1}));  // ignored, but they take turns
  send(1, proto::chat({1, "first"}) + proto::chat({1, "second"}));
  // Bob is within his pace here: the eight lines of a burst are all his six ticks send.

  // With three connections waiting, each has a line out every three ticks, in its own order:
  // Bob's ninety lines before them do not hold Ann up.
  clock.advance(core, 3 * kSockTickMs);
  EXPECT_EQ(take(1), (Lines{"CMD_chat+1+Ann chats: first", "CMD_chat+2+Bob chats: flood"}));
  clock.advance(core, 3 * kSockTickMs);
  EXPECT_EQ(take(1), (Lines{"CMD_chat+1+Ann chats: second", "CMD_chat+2+Bob chats: flood"}));
}

TEST_F(Bounds, LinesThatNameNoRequestCostNoTick) {
  join("Ann");
  clearAll();
  send(1, std::string(50, '\xff') + "junk\xff" + "CMD_nextplayer+1+\xff" + proto::chat({1, "hi"}));
  EXPECT_EQ(core.queuedLines(), 1u);
}

TEST_F(Bounds, AConnectionThatDoesNotLogInIsClosedAfterThirtySeconds) {
  join("Ann");
  const int silent = connect();
  const int late = connect();
  run(limits::kLoginTimeoutMs - 10 * kSockTickMs);
  send(late, proto::logininfo({late, kVersion, "Late"}));
  run(9 * kSockTickMs);
  EXPECT_TRUE(core.state().slot(silent).connected);
  run(kSockTickMs);
  EXPECT_FALSE(core.state().slot(silent).connected);
  EXPECT_TRUE(wasClosed(clock, silent));
  EXPECT_TRUE(logged(clock, "closing slot 2: no login within 30 s"));
  EXPECT_TRUE(core.state().slot(late).connected);
  EXPECT_TRUE(core.state().slot(1).connected);
  // Nobody had been told of it, so nobody is told it left.
  EXPECT_TRUE(sentSince(0, 1, "CMD_playerdisconnected").empty());
}

TEST_F(Bounds, UntilItLogsInAConnectionIsNoPlayer) {
  const int host = connect();
  join("Bob");
  clearAll();
  send(host, proto::chat({host, "I have no name"}) + proto::startgameRequest({"", 3, 1, 0}) +
                 proto::kickhim({host, 2}));
  drain();
  EXPECT_TRUE(take(2).empty());
  EXPECT_FALSE(core.state().gameon);
  EXPECT_TRUE(core.state().slot(2).connected);
  EXPECT_TRUE(logged(clock, "ignored CMD_chat from slot 1: not logged in"));
  EXPECT_TRUE(sentSince(0, 2, "CMD_existingplayers").empty());
}

// A dedicated host whose first connection never logs in must not wait for that seat for ever.
TEST_F(Bounds, ASeatWhoseConnectionHasNotLoggedInIsPlayedByTheComputer) {
  connect();
  core.startGameAsHost(3, 1, kFixedBoard);
  const auto first = waitFor(1, "CMD_nextplayer+1+");
  ASSERT_TRUE(first);
  const auto second = waitFor(1, "CMD_nextplayer+2+");
  ASSERT_TRUE(second);
  EXPECT_LE(second->at - first->at, 2 * kDefaultBotDelayMs);
  EXPECT_TRUE(logged(clock, "turn: seat 1 (computer)"));
}

TEST_F(Bounds, ChatIsPacedPerConnectionAndTheSenderIsToldOnce) {
  join("Ann");
  join("Bob");
  clearAll();
  std::string burst;
  for (int i = 0; i < 20; ++i) burst += proto::chat({1, "line " + std::to_string(i)});
  send(1, burst);
  send(2, proto::action({2, "waves"}));
  drain();
  const Lines toBob = take(2);
  EXPECT_EQ(std::count_if(toBob.begin(), toBob.end(),
                          [](const std::string& l) { return l.starts_with("CMD_chat+1+"); }),
            limits::kChatBurst);
  EXPECT_NE(std::find(toBob.begin(), toBob.end(), "CMD_action+2+Bob waves"), toBob.end());
  const Lines toAnn = take(1);
  EXPECT_EQ(std::count_if(toAnn.begin(), toAnn.end(),
                          [](const std::string& l) { return l.starts_with("CMD_chat+0+"); }),
            1);
  EXPECT_TRUE(logged(clock, "chat: slot 1 is past 8 lines at once and 2 a second"));

  // At the pace it keeps, a line gets through again.
  run(1000 / limits::kChatLinesPerSecond);
  send(1, proto::chat({1, "calmer"}));
  drain();
  EXPECT_EQ(take(2), Lines{"CMD_chat+1+Ann chats: calmer"});
}

TEST_F(Bounds, LongChatAndNamesAreCutAtACharacter) {
  const std::string longName = std::string(63, 'n') + "\xC3\xA9";  // é straddles byte 64
  join(longName);
  join("Bob");
  clearAll();
  const std::string said = std::string(limits::kMaxChatBytes - 1, 'a') + "\xE2\x82\xAC" + "tail";
  send(2, proto::chat({2, said + "|clBlue"}));
  drain();
  const Lines toAnn = take(1);
  ASSERT_EQ(toAnn.size(), 1u);
  EXPECT_EQ(toAnn[0],
            "CMD_chat+2+Bob chats: " + std::string(limits::kMaxChatBytes - 1, 'a') + "|clBlue");
  EXPECT_EQ(core.state().slot(1).name, std::string(63, 'n'));
  EXPECT_TRUE(logged(clock, "cut: the name of slot 1 to 64 bytes"));
  EXPECT_TRUE(logged(clock, "cut: a line of slot 2 to 1024 bytes"));
}

TEST_F(Bounds, APeerThatDoesNotReadIsClosedOnceAMebibyteWaits) {
  join("Ann");
  const int silent = join("Sil");
  join("Cy");
  clock.reading[static_cast<std::size_t>(silent)] = false;
  const std::string text(limits::kMaxChatBytes, 't');
  long sent = 0;
  while (core.state().slot(silent).connected && sent < 4000) {
    send(1, proto::chat({1, text}));
    run(1000 / limits::kChatLinesPerSecond);
    ++sent;
  }
  EXPECT_FALSE(core.state().slot(silent).connected);
  EXPECT_LE(clock.unread[static_cast<std::size_t>(silent)],
            limits::kMaxUnsentBytes + 2 * limits::kMaxChatLineBytes);
  EXPECT_TRUE(logged(clock, "closing slot 2: more than 1048576 bytes waiting to be sent"));
  EXPECT_TRUE(core.state().slot(1).connected);
  EXPECT_TRUE(core.state().slot(3).connected);
  EXPECT_FALSE(sentSince(0, 3, "CMD_playerdisconnected+2+Sil").empty());
}

}  // namespace
}  // namespace kivane::testing
