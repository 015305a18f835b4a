// The host shell over real loopback TCP: clients are plain sockets in this process, and the test
// drives the event loop until what it waits for has happened.

#include "host/net/tcp_host.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KIVANE_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(KIVANE_ASAN)
// From the sanitizer's runtime; GCC ships no header for it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

#include "host/net/loopback_client.h"
#include "protocol/catalogue.h"
#include "protocol/limits.h"

namespace kivane::testing {
namespace {

// What the allocator has handed out and not had back: the host's memory without the address
// sanitizer's quarantine of freed blocks, which would make any busy process look like it grows.
std::size_t liveHeapBytes() {
#if defined(__SANITIZE_ADDRESS__) || defined(KIVANE_ASAN)
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

class TcpHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QString error;
    ASSERT_TRUE(host.listen(QHostAddress::LocalHost, 0, &error)) << error.toStdString();
  }

  LoopbackClient& connectClient(LoopbackClient::Reading reading = LoopbackClient::Reading::Normal) {
    clients.push_back(std::make_unique<LoopbackClient>(host.serverPort(), reading));
    return *clients.back();
  }
  // Connects and waits to be greeted with slot number `slot`; one at a time, so slots are known.
  LoopbackClient& connectAs(int slot) {
    LoopbackClient& client = connectClient();
    EXPECT_TRUE(client.waitFor(proto::sendlogininfo(slot))) << "slot " << slot;
    return client;
  }
  LoopbackClient& login(int slot, const std::string& name) {
    LoopbackClient& client = connectAs(slot);
    client.send(proto::logininfo({slot, kVersion, name}));
    EXPECT_TRUE(client.waitFor(proto::newplayerinfo({slot, name}))) << name;
    return client;
  }

  TcpHost host{1234};
  std::vector<std::unique_ptr<LoopbackClient>> clients;
};

TEST_F(TcpHostTest, ClientsLogInAndChatIsRelayedToAllWithPlusIntact) {
  LoopbackClient& ann = login(1, "Ann");
  LoopbackClient& bob = login(2, "Bob");
  bob.send(proto::chat({2, "hi+there|clBlack"}));

  const std::string relayed = proto::chat({2, "Bob chats: hi+there|clBlack"});
  ASSERT_EQ(relayed, "CMD_chat+2+Bob chats: hi+there|clBlack\xFF");
  ASSERT_TRUE(ann.waitFor(relayed));
  ASSERT_TRUE(bob.waitFor(relayed));
  EXPECT_EQ(ann.messages(),
            (std::vector<std::string>{proto::sendlogininfo(1), proto::newplayerinfo({1, "Ann"}),
                                      proto::newplayerinfo({2, "Bob"}), relayed}));
  EXPECT_EQ(bob.messages(),
            (std::vector<std::string>{proto::sendlogininfo(2), proto::newplayerinfo({2, "Bob"}),
                                      proto::existingplayers({1, "Ann"}), relayed}));
}

TEST_F(TcpHostTest, NamesAreBytesAndRelayedUnchanged) {
  LoopbackClient& ann = login(1, "Ann");
  // Latin-1 bytes that are no valid UTF-8: any decoding on the way would change them.
  const std::string name = "Zo\xEB \xC0\xFE";
  login(2, name);
  EXPECT_TRUE(ann.waitFor(proto::newplayerinfo({2, name})));
}

TEST_F(TcpHostTest, MessagesAreCutByTerminatorNotByRead) {
  LoopbackClient& ann = login(1, "Ann");
  LoopbackClient& bob = login(2, "Bob");

  // Ann's message is cut in two writes; Bob's complete one goes in between, and once it has been
  // relayed the host has read Ann's first part on its own.
  const std::string split = proto::chat({1, "hello+world"});
  ann.send(split.substr(0, 12));
  ann.socket().flush();
  bob.send(proto::chat({2, "between"}));
  ASSERT_TRUE(ann.waitFor(proto::chat({2, "Bob chats: between"})));
  ann.send(split.substr(12));
  ASSERT_TRUE(bob.waitFor(proto::chat({1, "Ann chats: hello+world"})));

  // Two messages in one write are two messages, in order.
  bob.send(proto::chat({2, "one"}) + proto::chat({2, "two"}));
  ASSERT_TRUE(ann.waitFor(proto::chat({2, "Bob chats: two"})));
  EXPECT_EQ(ann.messages(),
            (std::vector<std::string>{
                proto::sendlogininfo(1), proto::newplayerinfo({1, "Ann"}),
                proto::newplayerinfo({2, "Bob"}), proto::chat({2, "Bob chats: between"}),
                proto::chat({1, "Ann chats: hello+world"}), proto::chat({2, "Bob chats: one"}),
                proto::chat({2, "Bob chats: two"})}));
}

TEST_F(TcpHostTest, UnterminatedFloodClosesOnlyThatConnection) {
  LoopbackClient& ann = login(1, "Ann");
  LoopbackClient& bob = login(2, "Bob");
  bob.send(std::string(limits::kMaxUnterminated + 4096, 'x'));

  EXPECT_TRUE(bob.waitClosed());
  EXPECT_TRUE(ann.waitFor(proto::playerdisconnected({2, "Bob"})));
  EXPECT_EQ(host.socketAt(2), nullptr);
  ann.send(proto::chat({1, "still here"}));
  EXPECT_TRUE(ann.waitFor(proto::chat({1, "Ann chats: still here"})));
  EXPECT_FALSE(ann.isClosed());
}

TEST_F(TcpHostTest, TenthConnectionGetsFullWhileTheNineStay) {
  LoopbackClient& ann = login(1, "Ann");
  for (int slot = 2; slot <= kMaxClients; ++slot) connectAs(slot);

  LoopbackClient& tenth = connectClient();
  EXPECT_TRUE(tenth.waitFor(proto::full()));
  EXPECT_TRUE(tenth.waitClosed());
  EXPECT_EQ(tenth.messages(), (std::vector<std::string>{proto::full()}));

  ann.send(proto::chat({1, "nine of us"}));
  for (int slot = 1; slot <= kMaxClients; ++slot) {
    LoopbackClient& client = *clients[static_cast<std::size_t>(slot - 1)];
    EXPECT_TRUE(client.waitFor(proto::chat({1, "Ann chats: nine of us"}))) << "slot " << slot;
    EXPECT_FALSE(client.isClosed()) << "slot " << slot;
  }

  // Once one of the nine leaves, the next connection takes the freed slot. It never logged in,
  // so nobody is told.
  clients[4]->socket().disconnectFromHost();
  ASSERT_TRUE(QTest::qWaitFor([&] { return host.socketAt(5) == nullptr; }, kWaitMs));
  LoopbackClient& next = connectAs(5);
  EXPECT_FALSE(next.isClosed());
}

TEST_F(TcpHostTest, ClosedClientIsAnnouncedAndItsSlotReused) {
  LoopbackClient& ann = login(1, "Ann");
  LoopbackClient& bob = login(2, "Bob");
  LoopbackClient& cid = login(3, "Cid");

  // A last message sent together with the close is still handled.
  bob.send(proto::chat({2, "bye"}));
  bob.socket().disconnectFromHost();
  for (LoopbackClient* other : {&ann, &cid})
    EXPECT_TRUE(other->waitFor(proto::playerdisconnected({2, "Bob"})));
  EXPECT_TRUE(QTest::qWaitFor([&] { return ann.received().contains("chats: bye"); }, kWaitMs));

  LoopbackClient& dee = login(2, "Dee");
  EXPECT_TRUE(ann.waitFor(proto::newplayerinfo({2, "Dee"})));
  EXPECT_TRUE(dee.waitFor(proto::existingplayers({3, "Cid"})));
}

TEST_F(TcpHostTest, KickFromSlotOneClosesTargetAndFromOthersIsIgnored) {
  LoopbackClient& ann = login(1, "Ann");
  LoopbackClient& bob = login(2, "Bob");
  LoopbackClient& cid = login(3, "Cid");

  // Requests are handled in order, so once Cid's chat is out his kick has been turned down.
  cid.send(proto::kickhim({3, 2}) + proto::chat({3, "after my kick"}));
  ASSERT_TRUE(bob.waitFor(proto::chat({3, "Cid chats: after my kick"})));
  EXPECT_FALSE(bob.isClosed());

  ann.send(proto::kickhim({1, 2}));
  EXPECT_TRUE(bob.waitClosed());
  EXPECT_TRUE(ann.waitFor(proto::playerdisconnected({2, "Bob"})));
  EXPECT_TRUE(cid.waitFor(proto::playerdisconnected({2, "Bob"})));
  EXPECT_FALSE(ann.isClosed());
  EXPECT_FALSE(cid.isClosed());
}

// A kicked peer that never reads cannot keep its socket: the host cuts it after the grace time,
// and the connection that took over its slot in the meantime is not disturbed by that.
TEST_F(TcpHostTest, ClosingSocketOfPeerThatNeverReadsIsFreed) {
  host.setCloseGraceMs(2000);
  LoopbackClient& ann = login(1, "Ann");
  connectClient(LoopbackClient::Reading::Never);
  ASSERT_TRUE(QTest::qWaitFor([&] { return host.socketAt(2) != nullptr; }, kWaitMs));
  const QPointer<const QTcpSocket> stuckSocket = host.socketAt(2);

  // More than the network takes from a peer that does not read, written by the shell itself:
  // the core keeps far less than this for any one peer.
  const std::string chunk(1024 * 1024, 'z');
  const auto backedUp = [&] { return stuckSocket && stuckSocket->bytesToWrite() > 512 * 1024; };
  for (int round = 0; round < 40 && !backedUp(); ++round) {
    host.send(2, chunk);
    QTest::qWait(20);
  }
  ASSERT_TRUE(backedUp());

  ann.send(proto::kickhim({1, 2}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return host.socketAt(2) == nullptr; }, kWaitMs));
  ASSERT_TRUE(stuckSocket);  // still flushing to the peer that does not read

  LoopbackClient& dee = login(2, "Dee");
  EXPECT_TRUE(QTest::qWaitFor([&] { return stuckSocket.isNull(); }, kWaitMs));
  ann.send(proto::chat({1, "welcome"}));
  EXPECT_TRUE(dee.waitFor(proto::chat({1, "Ann chats: welcome"})));
  EXPECT_FALSE(dee.isClosed());
  EXPECT_EQ(host.core().state().slot(2).name, "Dee");
}

// Seven connections that never log in nor read, while one player sends 60 KB chat lines ninety
// times a second: each silent peer would be sent every line, so the host must not keep them.
TEST_F(TcpHostTest, SilentPeersUnderAChatFloodCostTheHostLittle) {
  LoopbackClient& ann = login(1, "Ann");
  for (int i = 0; i < 7; ++i) connectClient(LoopbackClient::Reading::Never);
  ASSERT_TRUE(QTest::qWaitFor([&] { return host.socketAt(8) != nullptr; }, kWaitMs));

  const std::size_t before = liveHeapBytes();
  std::size_t peak = before;
  const std::string line = proto::chat({1, std::string(60000, 'z')});
  QElapsedTimer flood;
  flood.start();
  while (flood.elapsed() < 5000) {
    ann.send(line);
    QTest::qWait(11);
    peak = std::max(peak, liveHeapBytes());
  }
  EXPECT_LT(peak - before, 64u * 1024 * 1024) << "peak " << peak << ", before " << before;
  EXPECT_FALSE(ann.isClosed());
}

// Eight peers flood the host with lines it refuses: none names a request it could carry out, so
// none may keep an honest player's request waiting.
TEST_F(TcpHostTest, AnHonestRequestIsServedWhileEightPeersFloodJunk) {
  LoopbackClient& ann = login(1, "Ann");
  std::vector<LoopbackClient*> flooders;
  for (int slot = 2; slot <= kMaxClients; ++slot) {
    // Half of them log in; the others are refused for that alone.
    flooders.push_back(slot % 2 == 0 ? &login(slot, "F" + std::to_string(slot)) : &connectAs(slot));
  }
  std::string junk;
  for (int i = 0; i < 20; ++i) {
    junk += proto::chat({1, "in Ann's name"});
    junk += proto::pass({std::nullopt});
    junk += "CMD_nosuch+1+\xff";
    junk += std::string(40, 'x') + "\xff";
  }
  QTimer flood;
  QObject::connect(&flood, &QTimer::timeout, [&] {
    for (LoopbackClient* flooder : flooders) flooder->send(junk);
  });
  flood.start(100);  // 800 lines a second from each
  QTest::qWait(300);

  // As many lines as one burst of chat may hold, a while apart.
  qint64 slowest = 0;
  for (int round = 0; round < limits::kChatBurst; ++round) {
    const std::string text = "round " + std::to_string(round);
    QElapsedTimer answered;
    answered.start();
    ann.send(proto::chat({1, text}));
    ASSERT_TRUE(ann.waitFor(proto::chat({1, "Ann chats: " + text})));
    slowest = std::max(slowest, answered.elapsed());
    QTest::qWait(50);
  }
  flood.stop();
  EXPECT_LT(slowest, 100) << "ms until the host answered";
  EXPECT_EQ(host.core().queuedLines(), 0u);
  for (LoopbackClient* flooder : flooders) EXPECT_FALSE(flooder->isClosed());
}

// Strong seats think on a worker thread; their moves reach the core through the event loop. A host
// closed while a seat thinks waits for the worker, which would otherwise post to a freed object.
TEST(TcpHostThinking, StrongSeatsMoveFromTheWorkerAndAHostClosesMidThought) {
  auto host = std::make_unique<TcpHost>(77);
  host->setBotSpeed(0);
  host->setThinkMs(30);
  host->setBotLevel(BotLevel::Strong);
  host->core().startGameAsHost(3, 1, kRandomBoard);
  const HostCounters& counters = host->core().state().counters;
  QElapsedTimer waited;
  waited.start();
  while (counters.moves < 4 && waited.elapsed() < 20'000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_GE(counters.moves, 4);
  EXPECT_EQ(counters.botRefused, 0);
  // Run until a seat is thinking: its turn is open and no move has come yet.
  while (!host->core().state().turnTaken && waited.elapsed() < 20'000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  while (host->core().state().turnTaken && waited.elapsed() < 20'000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  QElapsedTimer started;  // the computer's timer fires at once and the thinking begins
  started.start();
  while (started.elapsed() < 10) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  host.reset();
}

}  // namespace
}  // namespace kivane::testing
