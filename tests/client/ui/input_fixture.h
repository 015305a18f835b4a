#pragma once
// Windows for the input tests: one that records what leaves it and takes the host's messages from
// the test, and the hosting window of a solo game against the computer.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "client/ui/board_view.h"
#include "client/ui/main_window.h"
#include "protocol/catalogue.h"
#include "window_fixture.h"

namespace kivane::window_testing {

using client::HandCard;

// Presses and releases through the window system, so that the widget under the pointer (a
// marker over the board, say) is the one that gets them, as with a person's mouse.
inline void clickIn(QWidget* window, QWidget* widget, QPoint at, Qt::MouseButton button) {
  ASSERT_NE(widget, nullptr);
  ASSERT_TRUE(widget->isVisible());
  QTest::mouseClick(window->windowHandle(), button, {}, widget->mapTo(window, at));
  QCoreApplication::processEvents();
}
inline void clickIn(QWidget* window, QWidget* widget, Qt::MouseButton button = Qt::LeftButton) {
  ASSERT_NE(widget, nullptr);
  clickIn(window, widget, widget->rect().center(), button);
}

// A window that records what leaves it: message boxes, sounds, web pages and requests.
class InputFixture : public ::testing::Test {
 protected:
  // `captureSends`: requests are recorded instead of written to a socket.
  InputFixture(LaunchOptions launch, bool captureSends)
      : window(std::move(launch),
               {[this](const QString& text) { boxes.push_back(text.toStdString()); },
                [this](const QString& name) { sounds.push_back(name.toStdString()); },
                [this](const QString& url) { urls.push_back(url.toStdString()); },
                captureSends ? [this](std::string_view bytes) { sent.emplace_back(bytes); }
                             : std::function<void(std::string_view)>{}}) {}

  template <typename T = QWidget>
  T* child(const QString& name) const {
    T* found = window.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
  }
  QWidget* board() const { return child(QStringLiteral("paintbox_board")); }
  HandCard* card(int slot) const {
    return child<HandCard>(QStringLiteral("image_card%1").arg(slot));
  }
  QWidget* flash(int marker) const { return child(QStringLiteral("image_flash%1").arg(marker)); }
  bool visible(const QString& name) const {
    const QWidget* found = child(name);
    return found && found->isVisible();
  }

  void click(QWidget* widget, Qt::MouseButton button = Qt::LeftButton) {
    clickIn(&window, widget, button);
  }
  // A click in the middle of square (x, y) of the board, on whatever covers it.
  void clickSquare(int x, int y) {
    clickIn(&window, board(), {40 * x + 20, 40 * y + 20}, Qt::LeftButton);
  }

  std::vector<std::string> boxes;
  std::vector<std::string> sounds;
  std::vector<std::string> urls;
  std::vector<std::string> sent;
  Tchat window;
};

// A player's window without a host: the test feeds the host's messages and reads the requests.
class InputWindow : public InputFixture {
 protected:
  InputWindow() : InputFixture({{"Ann"}, 0}, true) {}

  void SetUp() override {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    feed(proto::sendlogininfo(1));
    feed(proto::newplayerinfo({1, "Ann"}));
    ASSERT_TRUE(window.core().loggedin());
  }

  void feed(const std::string& bytes) { window_testing::feed(window, bytes); }

  // A new 2-player game on the fixed board with kHand dealt, then `setup`, then `turn` to move;
  // what was recorded until then is forgotten.
  void deal(const std::vector<std::string>& setup, int turn) {
    feed(proto::startgame({"Ann", 5, 2}));
    feed(proto::theboard(fixedBoard()));
    feed(proto::mycards(1, kHand));
    for (const std::string& message : setup) feed(message);
    feed(proto::nextplayer(turn));
    boxes.clear();
    sounds.clear();
    sent.clear();
  }
};

// The hosting player's window of a solo game, with the computer in seat 2 playing at once.
class SoloWindow : public InputFixture {
 protected:
  SoloWindow() : InputFixture({{}, 0}, false) {}

  void SetUp() override {
    window.show();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window.core().loggedin() && window.core().view().seats[1].name == "You"; },
        kWaitMs));
    window.setBotSpeedForTest(0);
  }

  const client::ClientView& view() const { return window.core().view(); }
  bool myTurn() const { return view().whoseturn == window.core().mynumber(); }
  bool gameOver() const { return view().status.starts_with("Game Over!"); }

  // Has `playTurn` play each of our turns until a winner is announced, and checks what ends any
  // whole game: a winner, a few turns, and no move the client refused. `playTurn` says what it
  // did; the moves are returned in order.
  std::vector<std::string> playToTheEnd(const std::function<std::string()>& playTurn) {
    // A game to 1 is one round: some tens of turns of about half a second each.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(4);
    std::vector<std::string> moves;
    while (!gameOver()) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) {
        ADD_FAILURE() << "no winner after " << moves.size() << " turns";
        return moves;
      }
      if (!QTest::qWaitFor([&] { return myTurn() || gameOver(); }, static_cast<int>(left.count())))
        continue;
      if (gameOver()) break;
      moves.push_back(playTurn());
      // A pass keeps the turn until the host moves it on; a move gives it up at once.
      EXPECT_TRUE(QTest::qWaitFor([&] { return !myTurn() || gameOver(); }, kWaitMs))
          << moves.back();
    }
    EXPECT_TRUE(view().seats[1].winner || view().seats[2].winner);
    RecordProperty("turns", static_cast<int>(moves.size()));
    RecordProperty("result", view().status);
    EXPECT_GE(moves.size(), 3u);
    EXPECT_EQ(boxes, std::vector<std::string>{});
    return moves;
  }
};

}  // namespace kivane::window_testing
