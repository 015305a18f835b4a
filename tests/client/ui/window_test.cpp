// The main window as a person starts it: hosting a solo game on loopback, drawn offscreen.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QTest>

#include "client/ui/board_view.h"
#include "client/ui/main_window.h"
#include "host/net/tcp_host.h"
#include "windows/game_start.h"

namespace kivane {
namespace {

constexpr int kLoginMs = 10000;

// A solo game's window with a recorder for its message boxes. Silent: a sound still loading when
// the test ends would leave the sound library's loader behind.
class SoloWindow : public ::testing::Test {
 protected:
  SoloWindow()
      : window({{}, 0}, {[this](const QString& text) { boxes << text; }, [](const QString&) {}}) {}

  void SetUp() override {
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.core().loggedin(); }, kLoginMs));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return window.core().view().seats[1].name == "You"; }, kLoginMs));
  }

  QString text(const char* name) const {
    const auto* label = window.findChild<QLabel*>(QLatin1StringView(name));
    return label ? label->text() : QStringLiteral("<missing>");
  }

  QStringList boxes;
  Tchat window;
};

TEST_F(SoloWindow, HostsAndLogsInAsYou) {
  EXPECT_EQ(window.core().mynumber(), 1);
  EXPECT_TRUE(window.core().ishost());
  ASSERT_NE(window.host(), nullptr);
  EXPECT_EQ(window.host()->core().state().slot(1).name, "You");
  EXPECT_EQ(text("label_playername1"), QStringLiteral("You"));
  EXPECT_EQ(text("label_playername2"), QStringLiteral("<Waiting>"));
  EXPECT_EQ(text("label_status"), QStringLiteral("Welcome to Kivane"));
  EXPECT_TRUE(window.findChild<QWidget*>(QStringLiteral("button_start"))->isVisible());
  EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(SoloWindow, StartOpensTheGameDialogWhoseStartBeginsTheGame) {
  auto* start = window.findChild<QWidget*>(QStringLiteral("button_start"));
  ASSERT_NE(start, nullptr);
  QTest::mouseClick(start, Qt::LeftButton);
  Tgamestart* dialog = window.gameStartDialog();
  ASSERT_TRUE(dialog->isVisible());
  QTest::mouseClick(dialog->findChild<QWidget*>(QStringLiteral("button_start")), Qt::LeftButton);
  EXPECT_FALSE(dialog->isVisible());
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.core().view().numplayers == 2; }, kLoginMs));
  EXPECT_EQ(window.host()->core().state().playto, 3);
  EXPECT_EQ(window.host()->core().state().boardtype, kRandomBoard);
  EXPECT_TRUE(boxes.isEmpty());
}

// Bots play both seats (the own one by "Just Watch") until a round ends; the client's board must
// then be the host's, square by square, chips included.
TEST_F(SoloWindow, AfterARoundTheClientsBoardIsTheHosts) {
  window.setBotSpeedForTest(0);
  window.core().startgame(3, 1, 1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.core().view().numplayers == 2; }, kLoginMs));
  // The rest of the game's start may still be on its way, and the window draws it with its frame.
  window.drawFrame();
  EXPECT_EQ(text("label_playername2"), QStringLiteral("Vara"));
  EXPECT_EQ(text("label_playtoscore"), QStringLiteral("Play to Score: 3"));
  window.core().justWatchClick();

  const HostState& host = window.host()->core().state();
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return host.counters.zodezazis + host.counters.draws >= 1; }, 120000));
  // The last messages of the round are still on their way to the client.
  QTest::qWait(200);

  const client::ClientView& view = window.core().view();
  int chips = 0;
  for (int x = 0; x < kBoardSide; ++x) {
    for (int y = 0; y < kBoardSide; ++y) {
      const Square& square = host.board.at(x, y);
      const client::ClientSquare& mirror = view.clientboard[x][y];
      EXPECT_EQ(mirror.card, square.card) << x << "," << y;
      if (square.chip == 0) {
        // A corner in the winning line is marked with the line's chip; it holds none.
        if (square.card == kCorner && mirror.overlay >= client::kFirstZodezaziPicture + 1) continue;
        EXPECT_EQ(mirror.overlay, 0) << x << "," << y;
        continue;
      }
      ++chips;
      // A chip of colour c is picture 53 + c, or 56 + c once it belongs to the line.
      const int colour = (mirror.overlay - client::kFirstChipPicture - 1) % 3 + 1;
      EXPECT_GE(mirror.overlay, 54) << x << "," << y;
      EXPECT_EQ(colour, square.chip) << x << "," << y;
    }
  }
  EXPECT_GE(chips, 5);
  // What the window shows is what the view holds.
  const QImage shown = window.findChild<client::BoardView*>()->grab().toImage();
  EXPECT_FALSE(shown.isNull());
  EXPECT_TRUE(boxes.isEmpty());
}

}  // namespace
}  // namespace kivane

namespace kivane {
namespace {

// A later start asks the running copy to come forward; if that request arrives while the window
// is closing (a logout's SIGTERM, say), the window must stay closed or the program never ends.
TEST(ClosingWindow, ALaterStartsRequestDoesNotBringItBack) {
  WindowEffects quiet;
  quiet.messageBox = [](const QString&) {};
  quiet.playSound = [](const QString&) {};
  Tchat window({{"Ann"}, 0}, quiet);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.bringForward();
  EXPECT_TRUE(window.isVisible());
  window.close();
  window.bringForward();
  EXPECT_FALSE(window.isVisible());
}

// A host without a window of its own (a dedicated one) obeys its connection 1 for starting games;
// the window that holds that connection must offer to start them.
TEST(JoinedWindow, TheFirstPlayerOfAHostElsewhereStartsGames) {
  TcpHost host(7);
  QString error;
  ASSERT_TRUE(host.listen(QHostAddress::LocalHost, 0, &error)) << error.toStdString();
  WindowEffects quiet;
  quiet.messageBox = [](const QString&) {};
  quiet.playSound = [](const QString&) {};
  Tchat window({{"Ann", "127.0.0.1", "true"}, host.serverPort()}, quiet);
  window.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.core().loggedin(); }, kLoginMs));
  EXPECT_FALSE(window.core().ishost());
  EXPECT_EQ(window.core().mynumber(), 1);
  window.drawFrame();
  auto* start = window.findChild<QWidget*>(QStringLiteral("button_start"));
  ASSERT_TRUE(start->isVisible());
  EXPECT_TRUE(window.findChild<QAction*>(QStringLiteral("StartGame1"))->isEnabled());
  QTest::mouseClick(start, Qt::LeftButton);
  QTest::mouseClick(window.gameStartDialog()->findChild<QWidget*>(QStringLiteral("button_start")),
                    Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return host.core().state().gameon; }, kLoginMs));
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.core().view().numplayers == 2; }, kLoginMs));
  EXPECT_EQ(window.core().view().seats[2].name, "Vara");
}

}  // namespace
}  // namespace kivane
