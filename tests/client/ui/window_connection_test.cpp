// How the window's connection to a host ends or fails, over loopback: a join that comes to
// nothing says why and offers to try again or play solo; a player removed, or left by the host,
// is told so before the window closes; the hosting window asks before a running game is thrown
// away.
#include <gtest/gtest.h>

#include <QAction>
#include <QHostAddress>
#include <QMessageBox>
#include <QPushButton>
#include <QTcpSocket>
#include <QTest>
#include <QTextBrowser>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "client/ui/main_window.h"
#include "host/net/loopback_client.h"
#include "host/net/tcp_host.h"
#include "protocol/catalogue.h"
#include "protocol/version.h"
#include "windows/game_start.h"

namespace kivane {
namespace {

constexpr int kWaitMs = 10000;

// A listening socket on 127.0.0.1 whose queue of connections is full and that never accepts: the
// system drops every further attempt's first packet, and the attempt hangs without an answer.
class SilentListener {
 public:
  SilentListener() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof at;
    ok_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&at), size) == 0 &&
          ::listen(fd_, 0) == 0 && ::getsockname(fd_, reinterpret_cast<sockaddr*>(&at), &size) == 0;
    port_ = ntohs(at.sin_port);
    // A queue of none still takes one connection; this one fills it.
    filler_.connectToHost(QHostAddress::LocalHost, port_);
    ok_ = ok_ && filler_.waitForConnected(kWaitMs);
  }
  ~SilentListener() {
    if (fd_ >= 0) ::close(fd_);
  }
  SilentListener(const SilentListener&) = delete;
  SilentListener& operator=(const SilentListener&) = delete;
  bool ok() const { return ok_; }
  quint16 port() const { return port_; }

 private:
  int fd_ = -1;
  bool ok_ = false;
  quint16 port_ = 0;
  QTcpSocket filler_;
};

// A window that joins `address`, recording its message boxes and questions.
class JoiningWindow {
 public:
  explicit JoiningWindow(const std::string& address, int timeoutMs = client::kConnectTimeoutMs,
                         quint16 port = 0)
      : window({{"Ann", address, "true"}, port, {}, timeoutMs}, effects()) {
    window.show();
  }

  QMessageBox* failureBox() const {
    return window.findChild<QMessageBox*>(QStringLiteral("box_joinfailed"));
  }
  bool waitForFailureBox() const {
    return QTest::qWaitFor([&] { return failureBox() && failureBox()->isVisible(); }, kWaitMs);
  }
  void answer(const char* button) {
    QMessageBox* box = failureBox();
    ASSERT_NE(box, nullptr);
    auto* chosen = box->findChild<QPushButton*>(QLatin1StringView(button));
    ASSERT_NE(chosen, nullptr) << button;
    QTest::mouseClick(chosen, Qt::LeftButton);
    // The box is gone before the answer's own box may come.
    ASSERT_TRUE(QTest::qWaitFor([&] { return failureBox() == nullptr; }, kWaitMs));
  }
  // The chat's lines without the space each one starts with.
  std::vector<std::string> chatLines() const {
    std::vector<std::string> lines;
    for (const QString& line :
         window.findChild<QTextBrowser*>(QStringLiteral("mainchat"))->toPlainText().split(u'\n'))
      lines.push_back(line.trimmed().toStdString());
    return lines;
  }

  QStringList boxes;
  QStringList questions;
  bool visibleAtBox = false;
  Tchat window;

 private:
  WindowEffects effects() {
    WindowEffects e;
    e.messageBox = [this](const QString& text) {
      boxes << text;
      visibleAtBox = window.isVisible();
    };
    e.playSound = [](const QString&) {};
    e.ask = [this](const QString& question) {
      questions << question;
      return false;
    };
    return e;
  }
};

TEST(FailedJoin, SaysWhyInTheChatAndInTheOffer) {
  const quint16 refused = testing::freePort();
  SilentListener silent;
  ASSERT_TRUE(silent.ok());
  struct Case {
    const char* what;
    std::string address;
    int timeoutMs;
    std::string reason;
  };
  const Case cases[] = {
      {"refused", "127.0.0.1:" + std::to_string(refused), client::kConnectTimeoutMs,
       "the connection was refused; no game is hosted there"},
      // A name the resolver rejects before it asks anybody, so nothing leaves the machine.
      {"a name that is found nowhere", "no such host", client::kConnectTimeoutMs,
       "no computer of that name was found"},
      {"a port past the last", "127.0.0.1:99999", client::kConnectTimeoutMs,
       "\"99999\" is not a port; a port is a number from 1 to 65535"},
      {"a port that is no number", "127.0.0.1:http", client::kConnectTimeoutMs,
       "\"http\" is not a port; a port is a number from 1 to 65535"},
      // The attempt's own timer, shortened: the host there never answers.
      {"no answer", "127.0.0.1:" + std::to_string(silent.port()), 300,
       "there was no answer within 10 seconds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    JoiningWindow joining(c.address, c.timeoutMs);
    ASSERT_TRUE(joining.waitForFailureBox());
    EXPECT_EQ(
        joining.chatLines(),
        (std::vector<std::string>{"Loading Multi-player Game.. Please Wait.",
                                  "Cannot join the game: " + c.address + " (" + c.reason + ")."}));
    std::string reason = c.reason;
    reason.front() = static_cast<char>(std::toupper(reason.front()));
    EXPECT_EQ(joining.failureBox()->text().toStdString(),
              "Cannot join the game at " + c.address + ".\n\n" + reason + ".");
    EXPECT_FALSE(joining.window.core().loggedin());
    EXPECT_TRUE(joining.boxes.isEmpty());
    joining.answer("button_exit");
    EXPECT_FALSE(joining.window.isVisible());
  }
}

TEST(FailedJoin, TryAgainJoinsOnceTheHostIsThereAndPlaySoloHostsHere) {
  const quint16 port = testing::freePort();
  const std::string address = "127.0.0.1:" + std::to_string(port);
  {
    JoiningWindow joining(address);
    ASSERT_TRUE(joining.waitForFailureBox());
    TcpHost host(7);
    ASSERT_TRUE(host.listen(QHostAddress::LocalHost, port));
    joining.answer("button_tryagain");
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return host.core().state().slot(1).name == "Ann"; }, kWaitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return joining.chatLines().size() >= 4; }, kWaitMs));
    const std::vector<std::string> lines = joining.chatLines();
    EXPECT_EQ(lines[2], "Loading Multi-player Game.. Please Wait.");
    EXPECT_EQ(lines[3], "You are Connected.");
    joining.window.closeWithoutAsking();
  }
  JoiningWindow joining(address);
  ASSERT_TRUE(joining.waitForFailureBox());
  joining.answer("button_playsolo");
  ASSERT_TRUE(QTest::qWaitFor([&] { return joining.window.core().loggedin(); }, kWaitMs));
  EXPECT_TRUE(joining.window.core().ishost());
  ASSERT_NE(joining.window.host(), nullptr);
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return joining.window.host()->core().state().slot(1).name == "You"; }, kWaitMs));
  EXPECT_TRUE(joining.boxes.isEmpty());
}

// The window joins as slot 2 of a host whose slot 1 is a bare client.
TEST(EndOfConnection, TheWindowSaysWhyBeforeItCloses) {
  struct Case {
    const char* what;
    bool kick;  // else the host goes away
    const char* box;
  };
  const Case cases[] = {
      {"removed by the hosting player", true, "You were removed from the game."},
      {"the host program ended", false, "The host closed the game."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto host = std::make_unique<TcpHost>(7);
    ASSERT_TRUE(host->listen(QHostAddress::LocalHost, 0));
    testing::LoopbackClient first(host->serverPort());
    ASSERT_TRUE(first.waitFor(proto::sendlogininfo(1)));
    first.send(proto::logininfo({1, kVersion, "Host"}));
    JoiningWindow joining("127.0.0.1", client::kConnectTimeoutMs, host->serverPort());
    ASSERT_TRUE(QTest::qWaitFor([&] { return joining.window.core().loggedin(); }, kWaitMs));
    ASSERT_EQ(joining.window.core().mynumber(), 2);
    if (c.kick)
      first.send(proto::kickhim({1, 2}));
    else
      host.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !joining.window.isVisible(); }, kWaitMs));
    EXPECT_EQ(joining.boxes, QStringList{QLatin1StringView(c.box)});
    EXPECT_TRUE(joining.visibleAtBox) << "the box came after the window was gone";
  }
}

// The hosting window of a solo game, a game running: nothing is thrown away on No.
TEST(HostingWindow, AsksBeforeARunningGameIsThrownAway) {
  QStringList questions;
  bool yes = false;
  WindowEffects effects;
  effects.messageBox = [](const QString&) {};
  effects.playSound = [](const QString&) {};
  effects.ask = [&](const QString& question) {
    questions << question;
    return yes;
  };
  Tchat solo({{}, 0}, effects);
  solo.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return solo.core().loggedin(); }, kWaitMs));
  solo.setBotSpeedForTest(0);
  // Before a game nothing is at stake.
  solo.findChild<QAction*>(QStringLiteral("StartGame1"))->trigger();
  EXPECT_TRUE(solo.gameStartDialog()->isVisible());
  solo.gameStartDialog()->hide();
  EXPECT_TRUE(questions.isEmpty());

  solo.core().startgame(3, 1, 1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return solo.core().view().gameOn; }, kWaitMs));
  const QString startQuestion =
      QStringLiteral("A game is being played. Do you want to end it and start a new game?");
  const QString exitQuestion = QStringLiteral(
      "A game is being played. Exiting ends it for every player. Do you want to exit?");
  solo.findChild<QAction*>(QStringLiteral("StartGame1"))->trigger();
  solo.findChild<QAction*>(QStringLiteral("Exit1"))->trigger();
  solo.close();  // as the close box does
  EXPECT_EQ(questions, (QStringList{startQuestion, exitQuestion, exitQuestion}));
  EXPECT_FALSE(solo.gameStartDialog()->isVisible());
  EXPECT_TRUE(solo.isVisible());
  ASSERT_NE(solo.host(), nullptr);
  EXPECT_TRUE(solo.host()->core().state().gameon);

  yes = true;
  questions.clear();
  solo.findChild<QAction*>(QStringLiteral("StartGame1"))->trigger();
  EXPECT_TRUE(solo.gameStartDialog()->isVisible());
  solo.gameStartDialog()->hide();
  solo.findChild<QAction*>(QStringLiteral("Exit1"))->trigger();
  EXPECT_EQ(questions, (QStringList{startQuestion, exitQuestion}));
  EXPECT_FALSE(solo.isVisible());
}

}  // namespace
}  // namespace kivane
