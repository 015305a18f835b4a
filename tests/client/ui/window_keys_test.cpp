// The keyboard on the real window: keys on the board send what clicks send, the ring shows the
// highlight, the chat line keeps its keys until Esc, the menus' keys, the words a screen reader
// finds, and a whole game against the computer played with nothing but key events. Offscreen.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "client/ui/main_window.h"
#include "host/net/tcp_host.h"
#include "input_fixture.h"
#include "protocol/catalogue.h"
#include "windows/game_start.h"

namespace kivane {
namespace {

using namespace window_testing;

// A key pressed as a person would: to the window, which hands it to the widget with the focus.
void press(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(window.windowHandle(), key, modifiers);
  QCoreApplication::processEvents();
}

class KeyWindow : public InputWindow {
 protected:
  void SetUp() override {
    InputWindow::SetUp();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    kivane::press(window, key, modifiers);
  }
  std::optional<QPoint> ring() const {
    const QWidget* shown = child(QStringLiteral("image_keyhighlight"));
    if (!shown || !shown->isVisible()) return std::nullopt;
    return shown->pos() / 40;
  }
};

// As dealt, keys 1..7 pick slots 7, 1, 2, 3, 4, 5, 6 of kHand: 44, 30, 5, a bomb, 12, a wild
// card, 2. Card 30 lies on (3,4) and (8,5).
struct WindowKeyCase {
  const char* what;
  std::vector<std::string> setup;
  std::vector<Qt::Key> keys;
  std::optional<QPoint> ring;
  std::vector<std::string> sent = {};
  std::vector<std::string> boxes = {};
};

TEST_F(KeyWindow, KeysOnTheBoardSendWhatClicksSend) {
  const WindowKeyCase cases[] = {
      {"a card's ring on its square nearest the middle", {}, {Qt::Key_2}, QPoint(3, 4), {}, {}},
      {"Enter places it", {}, {Qt::Key_2, Qt::Key_Return}, {}, {proto::placechip({1, 3, 4, 1})}},
      {"the keypad's Enter too",
       {},
       {Qt::Key_2, Qt::Key_Right, Qt::Key_Enter},
       {},
       {proto::placechip({1, 8, 5, 1})}},
      {"a wild card anywhere free",
       {},
       {Qt::Key_6, Qt::Key_Up, Qt::Key_Return},
       {},
       {proto::placewild({1, 4, 3, 5})}},
      {"a bomb has no chip to go to", {}, {Qt::Key_4, Qt::Key_Return}, {}, {}},
      {"P passes", {}, {Qt::Key_P}, {}, {proto::pass({1})}},
      {"E exchanges a dead card",
       {proto::playchip({2, 7, 0, 1}), proto::playchip({2, 1, 7, 1})},
       {Qt::Key_1, Qt::Key_E},
       {},
       {proto::exchangecard({1, 7})}},
      {"Enter with nothing picked",
       {},
       {Qt::Key_Return},
       {},
       {},
       {"You have not selected a card."}},
      {"keys 8, 9 and 0 pick nothing", {}, {Qt::Key_8, Qt::Key_9, Qt::Key_0}, {}, {}},
  };
  for (const WindowKeyCase& c : cases) {
    SCOPED_TRACE(c.what);
    deal(c.setup, 1);
    for (Qt::Key key : c.keys) press(key);
    EXPECT_EQ(sent, c.sent);
    EXPECT_EQ(boxes, c.boxes);
    EXPECT_EQ(ring(), c.ring);
  }
  // Out of turn the keys neither pick nor send.
  deal({}, 2);
  for (Qt::Key key : {Qt::Key_2, Qt::Key_Return, Qt::Key_P}) press(key);
  EXPECT_EQ(sent, std::vector<std::string>{});
  EXPECT_EQ(window.core().view().selectedslot, 0);
}

TEST_F(KeyWindow, TheChatLineKeepsItsKeysUntilEsc) {
  deal({}, 1);
  auto* line = child<QLineEdit>(QStringLiteral("mychat"));
  // The window opens with the keys on the board; Tab goes to the chat line.
  EXPECT_EQ(QApplication::focusWidget(), board());
  press(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), line);
  press(Qt::Key_Escape);
  EXPECT_EQ(QApplication::focusWidget(), board());
  clickIn(&window, line);
  press(Qt::Key_2);
  press(Qt::Key_P);
  EXPECT_EQ(line->text(), QStringLiteral("2p"));
  EXPECT_EQ(sent, std::vector<std::string>{});
  press(Qt::Key_Escape);
  EXPECT_EQ(QApplication::focusWidget(), board());
  press(Qt::Key_2);
  press(Qt::Key_Return);
  EXPECT_EQ(sent, std::vector<std::string>{proto::placechip({1, 3, 4, 1})});
  EXPECT_EQ(line->text(), QStringLiteral("2p"));
}

TEST_F(KeyWindow, MenuKeys) {
  sent.clear();
  // F1 is "Content" of the Help menu: the help window comes up.
  auto* help = child(QStringLiteral("help"));
  ASSERT_FALSE(help->isVisible());
  press(Qt::Key_F1);
  EXPECT_TRUE(help->isVisible());
  help->hide();
  window.activateWindow();

  // Alt and the underlined letter open a menu; the next letter chooses an item of it.
  auto* autoSort = child<QAction>(QStringLiteral("AutoSort1"));
  ASSERT_FALSE(autoSort->isChecked());
  press(Qt::Key_O, Qt::AltModifier);
  QMenu* options = nullptr;
  for (QAction* item : window.menuBar()->actions())
    if (item->text() == QStringLiteral("&Options")) options = item->menu();
  ASSERT_NE(options, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return options->isVisible(); }, kWaitMs));
  QTest::keyClick(options, Qt::Key_A);
  QCoreApplication::processEvents();
  EXPECT_TRUE(autoSort->isChecked());

  // Ctrl+N is "Start Game", which the first player of the host may use; Esc closes the dialog.
  press(Qt::Key_N, Qt::ControlModifier);
  Tgamestart* dialog = window.gameStartDialog();
  ASSERT_TRUE(dialog->isVisible());
  kivane::press(*dialog, Qt::Key_Escape);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(sent, std::vector<std::string>{});
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  press(Qt::Key_Q, Qt::ControlModifier);
  EXPECT_FALSE(window.isVisible());
}

TEST_F(KeyWindow, ScreenReadersHearTheTurnTheHandAndTheLastMove) {
  deal({proto::playchip({2, 6, 6, 1})}, 1);
  QWidget* paintbox = board();
  EXPECT_EQ(paintbox->accessibleName(), QStringLiteral("Board"));
  const QString before = paintbox->accessibleDescription();
  EXPECT_TRUE(before.startsWith(QStringLiteral("Your turn. Vara placed a chip on the ")))
      << before.toStdString();
  EXPECT_TRUE(before.contains(QStringLiteral("Your cards: 1: ")));
  press(Qt::Key_2);
  EXPECT_TRUE(paintbox->accessibleName().startsWith(QStringLiteral("Board: ")));
  EXPECT_TRUE(paintbox->accessibleName().endsWith(QStringLiteral("at column 4, row 5, free")));
  EXPECT_EQ(card(1)->accessibleName(), QStringLiteral("Card 2"));
  EXPECT_TRUE(card(1)->accessibleDescription().endsWith(QStringLiteral(", picked")));
  EXPECT_EQ(child(QStringLiteral("label_playername1"))->accessibleName(),
            QStringLiteral("Seat 1: Ann"));
  EXPECT_TRUE(child(QStringLiteral("label_playername1"))
                  ->accessibleDescription()
                  .contains(QStringLiteral("to move")));
  EXPECT_EQ(child(QStringLiteral("button_pass"))->accessibleName(),
            QStringLiteral("I have no moves"));
}

// A user of a solo game who has only the keyboard.
class KeyboardGame : public SoloWindow {
 protected:
  void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    kivane::press(window, key, modifiers);
    ++keysPressed;
  }
  bool ringShown() const { return visible(QStringLiteral("image_keyhighlight")); }
  Qt::Key keyOf(int position) const { return static_cast<Qt::Key>(Qt::Key_0 + position); }

  // One turn: a card whose ring shows goes there with Enter; else a dead card is exchanged with E;
  // else a wild card goes a step right and down from where its ring starts, a bomb on the ring's
  // chip; else P. Returns what it did.
  std::string playTurn();

  int keysPressed = 0;
  int chipsPlaced = 0;
};

std::string KeyboardGame::playTurn() {
  int dead = 0;
  int wild = 0;
  int bomb = 0;
  for (int position = 1; position <= 7; ++position) {
    const int slot = client::slotAtPosition(view(), position);
    const int code = view().hand[static_cast<std::size_t>(slot)].card;
    if (code == 0) continue;
    if (code >= 49) {
      (code >= 51 ? wild : bomb) = position;
      continue;
    }
    press(keyOf(position));
    if (ringShown()) {
      press(Qt::Key_Return);
      ++chipsPlaced;
      return "chip";
    }
    if (visible(QStringLiteral("button_exchange"))) dead = position;
  }
  if (dead != 0) {
    if (view().selectedslot != client::slotAtPosition(view(), dead)) press(keyOf(dead));
    press(Qt::Key_E);
    return "exchange";
  }
  if (wild != 0) {
    press(keyOf(wild));
    press(Qt::Key_Right);
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    ++chipsPlaced;
    return "wild";
  }
  if (bomb != 0) {
    press(keyOf(bomb));
    if (ringShown()) {
      press(Qt::Key_Return);
      return "bomb";
    }
  }
  press(Qt::Key_P);
  return "pass";
}

TEST_F(KeyboardGame, AUserPlaysAWholeGameWithTheKeyboardAlone) {
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  // The dialog: 2 Player Game as it stands, Tab down to the score, down from 3 to 1, Enter.
  press(Qt::Key_N, Qt::ControlModifier);
  Tgamestart* dialog = window.gameStartDialog();
  ASSERT_TRUE(dialog->isVisible());
  for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Down,
                      Qt::Key_Down, Qt::Key_Return}) {
    kivane::press(*dialog, key);
  }
  EXPECT_FALSE(dialog->isVisible());
  ASSERT_TRUE(QTest::qWaitFor([&] { return view().numplayers == 2; }, kWaitMs));
  EXPECT_EQ(window.host()->core().state().playto, 1);

  playToTheEnd([this] { return playTurn(); });
  RecordProperty("keys", keysPressed);
  EXPECT_GE(chipsPlaced, 1);
}

}  // namespace
}  // namespace kivane
