// What the main window shows of the host's messages, read off its widgets: host messages go
// straight into the client's rules, the window is drawn offscreen, clicks are real mouse events.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QHostAddress>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <QTextBrowser>
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "client/ui/board_view.h"
#include "client/ui/main_window.h"
#include "host/board.h"
#include "input_probe.h"
#include "protocol/catalogue.h"
#include "window_fixture.h"

namespace kivane {
namespace {

using namespace window_testing;

using client::HandCard;
using proto::SlotCard;

// More than one colour: something was drawn, not just an empty background.
bool showsPicture(QWidget* widget) {
  const QImage image = widget->grab().toImage();
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != image.pixel(0, 0)) return true;
  return false;
}

// A list as one line, "|" between the entries.
std::string lines(const QStringList& list) {
  return list.join(u'|').toStdString();
}

bool reddish(QRgb pixel) {
  return qRed(pixel) > 200 && qGreen(pixel) < 80 && qBlue(pixel) < 80;
}

// A window drawn offscreen; tests reach its widgets by object name and click them with the mouse.
class WindowFixture : public ::testing::Test {
 protected:
  explicit WindowFixture(LaunchOptions launch)
      : window(std::move(launch), {[this](const QString& text) { boxes << text; },
                                   [this](const QString& name) { sounds << name; }}) {}

  template <typename T = QWidget>
  T* child(const QString& name) const {
    T* found = window.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
  }
  QLabel* label(const QString& name) const { return child<QLabel>(name); }
  // As UTF-8, so that a failure prints the words.
  std::string text(const QString& name) const {
    const QLabel* found = label(name);
    return found ? found->text().toStdString() : "<missing>";
  }
  bool visible(const QString& name) const {
    const QWidget* found = child(name);
    return found && found->isVisible();
  }
  HandCard* card(int slot) const {
    return child<HandCard>(QStringLiteral("image_card%1").arg(slot));
  }

  // A press and release through the window system, as a person's click arrives; a right click
  // so also raises the widget's context menu.
  void click(QWidget* widget, Qt::MouseButton button) {
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(window.windowHandle(), button, {},
                      widget->mapTo(&window, widget->rect().center()));
    QCoreApplication::processEvents();
  }
  // The seat menu as a right click on a name label leaves it.
  QMenu* seatMenuOf(int seat) {
    click(label(QStringLiteral("label_playername%1").arg(seat)), Qt::RightButton);
    return child<QMenu>(QStringLiteral("popup_kick"));
  }
  bool enabled(const char* action) const {
    const auto* found = child<QAction>(QLatin1StringView(action));
    return found && found->isEnabled();
  }

  QStringList boxes;
  QStringList sounds;
  Tchat window;
};

// A player's window that connects nowhere (one launch parameter); the test plays the host.
class WindowView : public WindowFixture {
 protected:
  WindowView() : WindowFixture({{"Ann"}, 0}) {}

  void SetUp() override {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }

  void feed(const std::string& bytes) { window_testing::feed(window, bytes); }

  // Logged in as seat 1.
  void login() {
    feed(proto::sendlogininfo(1));
    feed(proto::newplayerinfo({1, "Ann"}));
  }
  // Logged in as seat 1, a game of `numplayers` on the fixed board, kHand dealt.
  void dealt(int numplayers) {
    login();
    feed(proto::startgame({"Ann", 5, numplayers}));
    feed(proto::theboard(fixedBoard()));
    feed(proto::mycards(1, kHand));
  }
  void playMidGame();
};

TEST_F(WindowView, StartsIdleWithoutConnecting) {
  EXPECT_FALSE(window.core().loggedin());
  EXPECT_EQ(text("label_status"), "Welcome to Kivane");
  EXPECT_EQ(text("label_playtoscore"), "Play to Score: 0");
  EXPECT_FALSE(visible("button_start"));
  EXPECT_FALSE(child<QAction>(QStringLiteral("StartGame1"))->isEnabled());
  for (const char* hidden :
       {"button_pass", "button_exchange", "image_Turn", "image_highlite", "image_bomb",
        "image_flash1", "image_flash2", "shape_highlite", "image_eyes1", "image_winner1"})
    EXPECT_FALSE(visible(QLatin1StringView(hidden))) << hidden;
  EXPECT_EQ(text("label_playername2"), "<Waiting>");
  EXPECT_EQ(label(QStringLiteral("label_playername2"))->toolTip(), QStringLiteral("Vara"));
  EXPECT_EQ(label(QStringLiteral("label_playername4"))->toolTip(), QStringLiteral("Zidaz"));
  // The idle board shows a random spread of faces.
  EXPECT_TRUE(showsPicture(child(QStringLiteral("paintbox_board"))));
}

// Which seats a new game fills, marks as not playing and gives a colour.
struct StartCase {
  int numplayers;
  const char* names[5];  // seats 1..4
  bool notPlaying3, notPlaying4;
  const char* score3;
  const char* score4;
  bool colour[5];
};

TEST_F(WindowView, StartGameShowsTheSeatsOfTheGame) {
  const StartCase cases[] = {
      {2, {"", "Ann", "Vara", "<Waiting>", "<Waiting>"}, true, true, "", "", {0, 1, 1, 0, 0}},
      {3, {"", "Ann", "Vara", "Vuzav", "<Waiting>"}, false, true, "0", "", {0, 1, 1, 1, 0}},
      {4, {"", "Ann", "Vara", "Vuzav", "Zidaz"}, false, false, "0", "0", {0, 1, 1, 1, 1}},
  };
  login();
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.numplayers);
    // A previous game's bots keep their names; a disconnect gives the seats back.
    for (int seat = 2; seat <= 4; ++seat) feed(proto::playerdisconnected({seat, ""}));
    feed(proto::startgame({"Ann", c.numplayers + 3, c.numplayers}));
    EXPECT_EQ(text("label_playtoscore"), "Play to Score: " + std::to_string(c.numplayers + 3));
    for (int seat = 1; seat <= 4; ++seat) {
      EXPECT_EQ(text(QStringLiteral("label_playername%1").arg(seat)), c.names[seat]) << seat;
      QLabel* colour = label(QStringLiteral("image_color%1").arg(seat));
      EXPECT_EQ(colour->isVisible(), c.colour[seat]) << seat;
      if (c.colour[seat]) {
        EXPECT_TRUE(showsPicture(colour)) << seat;
      }
    }
    EXPECT_EQ(visible(QStringLiteral("image_notplaying3")), c.notPlaying3);
    EXPECT_EQ(visible(QStringLiteral("image_notplaying4")), c.notPlaying4);
    EXPECT_EQ(text("label_score3"), c.score3);
    EXPECT_EQ(text("label_score4"), c.score4);
    EXPECT_EQ(text("label_score1"), "0");
  }
}

TEST_F(WindowView, DealShowsTheHandWhereItsSlotsStand) {
  // With "Auto Sort" ticked the deal arrives sorted, in the places of the hand dealt unsorted.
  std::array<std::vector<int>, 2> lefts;
  for (const bool autoSort : {false, true}) {
    SCOPED_TRACE(autoSort);
    auto* item = child<QAction>(QStringLiteral("AutoSort1"));
    if (item->isChecked() != autoSort) item->trigger();
    EXPECT_EQ(item->isChecked(), autoSort);
    dealt(2);
    for (int slot = 1; slot <= 7; ++slot) {
      HandCard* shown = card(slot);
      EXPECT_EQ(shown->card(), kHand[static_cast<std::size_t>(slot - 1)].card) << slot;
      EXPECT_EQ(shown->pos(), QPoint(autoSort ? kSortedLeft[slot] : kDealtLeft[slot], 454)) << slot;
      EXPECT_TRUE(shown->isVisible()) << slot;
      EXPECT_TRUE(showsPicture(shown)) << slot;
      lefts[autoSort].push_back(shown->x());
    }
    std::sort(lefts[autoSort].begin(), lefts[autoSort].end());
    // A whole new hand is not framed.
    EXPECT_FALSE(visible(QStringLiteral("shape_highlite")));
  }
  EXPECT_EQ(lefts[0], lefts[1]) << "sorting moved the hand sideways";
}

TEST_F(WindowView, RightClickOnACardSortsTheHandAtAnyTime) {
  dealt(2);
  feed(proto::nextplayer(2));
  click(card(4), Qt::RightButton);
  for (int slot = 1; slot <= 7; ++slot)
    EXPECT_EQ(card(slot)->pos(), QPoint(kSortedLeft[slot], 454)) << slot;

  // Out of turn a left click leaves the card down; in turn it lifts it and marks the two free
  // squares of its card (12: (0,7) and (4,7) of the fixed board, in scan order).
  click(card(4), Qt::LeftButton);
  EXPECT_EQ(card(4)->y(), 454);
  feed(proto::nextplayer(1));
  click(card(4), Qt::LeftButton);
  EXPECT_EQ(card(4)->pos(), QPoint(kSortedLeft[4], 444));
  ASSERT_TRUE(visible(QStringLiteral("image_flash1")));
  EXPECT_EQ(child(QStringLiteral("image_flash1"))->pos(), QPoint(0, 280));
  EXPECT_EQ(child(QStringLiteral("image_flash2"))->pos(), QPoint(160, 280));
  click(card(4), Qt::LeftButton);
  EXPECT_EQ(card(4)->y(), 454);
  EXPECT_FALSE(visible(QStringLiteral("image_flash1")));
}

// Cards the host sends into the hand, and the slot that should be framed as just drawn (if any).
struct RefillCase {
  const char* what;
  std::vector<SlotCard> cards;
  bool framed;
  int slot;  // the framed slot
};

TEST_F(WindowView, OnlyASingleRefillFramesTheNewCard) {
  const RefillCase cases[] = {
      {"one card", {{3, 17}}, true, 3},
      {"last slot named", {{2, 0}, {6, 9}}, true, 6},
      {"two cards", {{3, 17}, {6, 9}}, false, 0},
      {"whole hand", kHand, false, 0},
  };
  dealt(2);
  for (const RefillCase& c : cases) {
    SCOPED_TRACE(c.what);
    feed(proto::playchip({1, 1, 1, c.cards.front().slot}));
    feed(proto::mycards(1, c.cards));
    QWidget* frame = child(QStringLiteral("shape_highlite"));
    ASSERT_EQ(frame->isVisible(), c.framed);
    if (!c.framed) continue;
    HandCard* framed = card(c.slot);
    EXPECT_EQ(frame->geometry(), QRect(framed->x() - 4, framed->y() - 4, 48, 47));
    // Behind the cards: drawn first among the panel's children.
    const QObjectList& stack = frame->parent()->children();
    for (int slot = 1; slot <= 7; ++slot)
      EXPECT_LT(stack.indexOf(frame), stack.indexOf(card(slot)));
    // A click on the board puts the frame away.
    click(child(QStringLiteral("paintbox_board")), Qt::LeftButton);
    EXPECT_FALSE(frame->isVisible());
  }
}

// A seat to move, the status line that says so and whether the pass button is offered.
struct TurnCase {
  int seat;
  const char* status;
  bool pass;
};

TEST_F(WindowView, NextPlayerShowsWhoseTurnItIs) {
  const TurnCase cases[] = {
      {1, "Your Turn.", true},
      {2, "Vara's turn.", false},
      {3, "Vuzav's turn.", false},
      {4, "Zidaz's turn.", false},
  };
  dealt(4);
  for (const TurnCase& c : cases) {
    SCOPED_TRACE(c.seat);
    feed(proto::nextplayer(c.seat));
    EXPECT_EQ(text("label_status"), c.status);
    EXPECT_EQ(visible(QStringLiteral("button_pass")), c.pass);
    const QLabel* arrow = label(QStringLiteral("image_Turn"));
    const QLabel* colour = label(QStringLiteral("image_color%1").arg(c.seat));
    ASSERT_TRUE(arrow->isVisible());
    EXPECT_EQ(arrow->pos(), QPoint(406, colour->y()));
    // The arrow points at the seat's colour from its left.
    EXPECT_LT(arrow->x(), colour->x());
    EXPECT_GT(arrow->geometry().right(), colour->x());
  }
  EXPECT_TRUE(sounds.contains(QStringLiteral("turn")));
}

// The window draws host messages once a frame while more of them wait, and at once with the last.
TEST_F(WindowView, ABurstOfMessagesIsDrawnWithItsLastOrOnceAFrame) {
  dealt(4);
  const std::string before = text("label_status");
  window.core().received(proto::nextplayer(2) + proto::nextplayer(3) + proto::nextplayer(4));
  window.Timer1Timer();
  window.Timer1Timer();
  EXPECT_EQ(text("label_status"), before) << "drawn while more messages waited";
  window.Timer1Timer();
  EXPECT_EQ(text("label_status"), "Zidaz's turn.");

  // A long burst shows its progress a frame in, long before its end.
  std::string burst;
  for (int i = 0; i < 500; ++i) burst += proto::nextplayer(i % 2 + 2);
  window.core().received(burst);
  ASSERT_TRUE(testing::runUntil([&] { return text("label_status") != "Zidaz's turn."; }, kWaitMs));
  EXPECT_GT(window.core().queuedLines(), 0u);
}

// A chip move from the host, where the last-move frame then stands, whether the bomb shows there,
// and the status line.
struct MoveCase {
  const char* what;
  std::string message;
  QPoint highlite;  // in the board frame
  bool bomb;
  const char* status;
};

TEST_F(WindowView, ChipMovesAreMarkedOnTheBoard) {
  const MoveCase cases[] = {
      {"chip", proto::playchip({2, 3, 4, 1}), {120, 160}, false, "Vara placed a chip."},
      {"own chip", proto::playchip({1, 7, 2, 1}), {280, 80}, false, "You placed a chip"},
      // A wild card leaves the frame on the previous move's square.
      {"wild", proto::playawild({2, 8, 8, 1}), {40, 40}, false, "Vara played a wild card."},
      {"bomb", proto::removeachip({2, 5, 6, 1}), {200, 240}, true, "Vara removed a chip."},
  };
  dealt(2);
  QWidget* frame = child(QStringLiteral("FlatPanel1"));
  QWidget* board = child(QStringLiteral("paintbox_board"));
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.what);
    feed(proto::playchip({1, 1, 1, 7}));
    feed(c.message);
    EXPECT_EQ(text("label_status"), c.status);
    QWidget* highlite = child(QStringLiteral("image_highlite"));
    ASSERT_TRUE(highlite->isVisible());
    EXPECT_EQ(highlite->parentWidget(), frame);
    EXPECT_EQ(highlite->geometry(), QRect(c.highlite, QSize(40, 39)));
    EXPECT_EQ(visible(QStringLiteral("image_bomb")), c.bomb);
    if (c.bomb) {
      EXPECT_EQ(child(QStringLiteral("image_bomb"))->pos(), c.highlite);
    }
    // Raised above the board, so the red frame is what shows on that square.
    const QObjectList& stack = frame->children();
    EXPECT_GT(stack.indexOf(highlite), stack.indexOf(board));
    if (!c.bomb) {
      EXPECT_TRUE(reddish(frame->grab().toImage().pixel(c.highlite + QPoint(20, 1))));
    }
  }
  EXPECT_TRUE(sounds.contains(QStringLiteral("place")));
  EXPECT_TRUE(sounds.contains(QStringLiteral("wild")));
  EXPECT_TRUE(sounds.contains(QStringLiteral("bomb")));
  // The own chip emptied the slot it was played from.
  EXPECT_EQ(card(1)->card(), 0);
}

TEST_F(WindowView, HoverPreviewShowsTheCardUnderThePointer) {
  dealt(2);
  HandCard* preview = child<HandCard>(QStringLiteral("image_mouseover"));
  EXPECT_EQ(preview->pos(), QPoint(408, 39));
  QWidget* board = child(QStringLiteral("paintbox_board"));
  // (6,1) carries card 36 on the fixed board, chip or no chip.
  feed(proto::playchip({2, 6, 1, 1}));
  QTest::mouseMove(window.windowHandle(), board->mapTo(&window, QPoint(6 * 40 + 20, 40 + 20)));
  QCoreApplication::processEvents();
  EXPECT_EQ(preview->card(), 36);
  EXPECT_TRUE(showsPicture(preview));
  QWidget* status = child(QStringLiteral("label_status"));
  QTest::mouseMove(window.windowHandle(), status->mapTo(&window, QPoint(5, 5)));
  QCoreApplication::processEvents();
  EXPECT_EQ(preview->card(), -1);
}

// A Zodezazi in a partners game scores for both partners.
TEST_F(WindowView, ZodezaziScoresTheSeatAndItsPartner) {
  const int partnerOf[5] = {0, 3, 4, 1, 2};
  dealt(4);
  int score = 0;
  for (int seat = 1; seat <= 4; ++seat) {
    SCOPED_TRACE(seat);
    ++score;
    const std::vector<Point> line{{1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}};
    feed(proto::akivane(seat, 4, score, line));
    for (int other = 1; other <= 4; ++other) {
      const std::string shown = text(QStringLiteral("label_score%1").arg(other));
      if (other == seat || other == partnerOf[seat])
        EXPECT_EQ(shown, std::to_string(score)) << other;
      else
        EXPECT_NE(shown, std::to_string(score)) << other;
    }
  }
  EXPECT_EQ(text("label_status"), "Zidaz got a Zodezazi!");
}

// The end of a game: the seats that won and the status line that announces them.
struct WinnerCase {
  int numplayers;
  int seat;
  int partner;
  const char* status;
};

TEST_F(WindowView, WinnerShowsTheWinnersPictures) {
  const WinnerCase cases[] = {
      {2, 1, 0, "Game Over! You have Won the Game!"},
      {3, 3, 0, "Game Over! Vuzav has won the game!"},
      {4, 2, 4, "Game Over! Vara and Zidaz have Won the Game!"},
  };
  login();
  for (const WinnerCase& c : cases) {
    SCOPED_TRACE(c.status);
    feed(proto::startgame({"Ann", 1, c.numplayers}));
    for (int seat = 1; seat <= 4; ++seat)
      EXPECT_FALSE(visible(QStringLiteral("image_winner%1").arg(seat))) << seat;
    feed(proto::winner({c.seat, c.partner}));
    for (int seat = 1; seat <= 4; ++seat) {
      QLabel* picture = label(QStringLiteral("image_winner%1").arg(seat));
      EXPECT_EQ(picture->isVisible(), seat == c.seat || seat == c.partner) << seat;
      EXPECT_TRUE(showsPicture(picture)) << seat;
    }
    EXPECT_EQ(text("label_status"), c.status);
    // Connection 1 leads the next game, whether its host runs in this process or not.
    EXPECT_TRUE(visible(QStringLiteral("button_start")));
  }
}

// The own seat's "Just Watch" is the menu item's check mark; every seat's is its eyes.
TEST_F(WindowView, JustWatchingShowsTheEyesAndTheOwnCheckMark) {
  dealt(4);
  auto* item = child<QAction>(QStringLiteral("JustWatch1"));
  feed(proto::justwatching({3, 1}));
  EXPECT_TRUE(visible(QStringLiteral("image_eyes3")));
  EXPECT_FALSE(item->isChecked());
  feed(proto::justwatching({1, 1}));
  EXPECT_TRUE(visible(QStringLiteral("image_eyes1")));
  EXPECT_TRUE(item->isChecked());
  feed(proto::justwatching({1, 2}));
  EXPECT_FALSE(visible(QStringLiteral("image_eyes1")));
  EXPECT_FALSE(item->isChecked());
  // A player who leaves takes the eyes along; the computer plays on in the seat.
  feed(proto::newplayerinfo({3, "Cy"}));
  feed(proto::playerdisconnected({3, "Cy"}));
  EXPECT_FALSE(visible(QStringLiteral("image_eyes3")));
  EXPECT_EQ(text("label_playername3"), "Vuzav");
}

TEST_F(WindowView, LongNamesAndResultsFitTheirLabels) {
  login();
  feed(proto::newplayerinfo({2, "Bartholomew Longname"}));
  feed(proto::startgame({"Ann", 5, 4}));
  feed(proto::winner({2, 4}));
  // Whole, in a smaller type.
  EXPECT_EQ(text("label_status"), "Game Over! Bartholomew Longname and Zidaz have Won the Game!");
  EXPECT_EQ(text("label_playername2"), "Bartholomew Longname");
  // Too long even in the smallest type: shortened with an ellipsis.
  feed(proto::newplayerinfo({3, std::string(60, 'W')}));
  EXPECT_TRUE(text("label_playername3").ends_with("\u2026")) << text("label_playername3");
  for (const char* name : {"label_status", "label_playername2", "label_playername3"}) {
    QLabel* shown = label(QLatin1StringView(name));
    EXPECT_LE(shown->fontMetrics().horizontalAdvance(shown->text()), shown->contentsRect().width())
        << name;
  }
  // A short text goes back to the full size.
  feed(proto::startgame({"Ann", 5, 4}));
  feed(proto::nextplayer(1));
  EXPECT_EQ(label(QStringLiteral("label_status"))->font().pixelSize(),
            label(QStringLiteral("label_playername1"))->font().pixelSize());
  // Markup in a name is shown as typed, not obeyed.
  feed(proto::newplayerinfo({4, "<i>Dee</i>"}));
  QLabel* marked = label(QStringLiteral("label_playername4"));
  EXPECT_EQ(marked->sizeHint().width() - marked->margin() * 2,
            marked->fontMetrics().horizontalAdvance(QStringLiteral("<i>Dee</i>")));
}

TEST_F(WindowView, SeatMenuOfAPlayerWhoDoesNotLeadIsDisabled) {
  feed(proto::sendlogininfo(2));
  feed(proto::newplayerinfo({2, "Bob"}));
  EXPECT_FALSE(child<QAction>(QStringLiteral("StartGame1"))->isEnabled());
  EXPECT_FALSE(visible(QStringLiteral("button_start")));
  for (int seat : {1, 2, 3}) {
    SCOPED_TRACE(seat);
    QMenu* menu = seatMenuOf(seat);
    ASSERT_TRUE(menu->isVisible());
    EXPECT_FALSE(enabled("RemoveFromGame1"));
    EXPECT_FALSE(enabled("SettoJustWatch1"));
    EXPECT_FALSE(enabled("UnsetJustWatch1"));
    menu->hide();
  }
}

// The hosting player's window of a solo game, listening on a port of its own; another player
// joins it from a plain socket.
class HostWindow : public WindowFixture {
 protected:
  HostWindow() : WindowFixture({{}, 0}) {}

  void SetUp() override {
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return text("label_playername1") == "You"; }, kWaitMs));
  }
  // Logs `name` in from `socket`; the host seats it at 2.
  void join(QTcpSocket& socket, const std::string& name) {
    joinHost(window, socket, 2, name);
    ASSERT_TRUE(QTest::qWaitFor([&] { return text("label_playername2") == name; }, kWaitMs));
  }
  // Clicks an item of the open menu.
  void choose(QMenu* menu, const char* item) {
    auto* action = child<QAction>(QLatin1StringView(item));
    ASSERT_TRUE(menu->isVisible());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    QCoreApplication::processEvents();
  }
};

TEST_F(HostWindow, SeatMenuRemovesThePlayerOfAnOccupiedSeatOnly) {
  QMenu* menu = seatMenuOf(2);
  ASSERT_TRUE(menu->isVisible());
  EXPECT_FALSE(enabled("RemoveFromGame1"));
  EXPECT_TRUE(enabled("SettoJustWatch1"));
  EXPECT_TRUE(enabled("UnsetJustWatch1"));
  menu->hide();

  QTcpSocket bob;
  join(bob, "Bob");
  menu = seatMenuOf(2);
  EXPECT_TRUE(enabled("RemoveFromGame1"));
  choose(menu, "RemoveFromGame1");
  EXPECT_FALSE(menu->isVisible());
  // The host cuts Bob's connection, and the seat is free again.
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return bob.state() == QAbstractSocket::UnconnectedState; }, kWaitMs));
  EXPECT_TRUE(QTest::qWaitFor([&] { return text("label_playername2") == "<Waiting>"; }, kWaitMs));
}

TEST_F(HostWindow, SeatMenuHandsASeatToTheComputerAndBack) {
  QTcpSocket bob;
  join(bob, "Bob");
  window.core().startgame(5, 1, 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.core().view().numplayers == 2; }, kWaitMs));
  for (const auto& [item, watching] :
       {std::pair{"SettoJustWatch1", true}, std::pair{"UnsetJustWatch1", false}}) {
    SCOPED_TRACE(item);
    choose(seatMenuOf(2), item);
    EXPECT_TRUE(QTest::qWaitFor([&] { return visible(QStringLiteral("image_eyes2")) == watching; },
                                kWaitMs));
  }
  EXPECT_FALSE(visible(QStringLiteral("image_eyes1")));
}

TEST_F(WindowView, SpectatorsComeAndGoInTheSpyList) {
  QSignalSpy changes(&window, &Tchat::spyListChanged);
  login();
  feed(proto::newplayerinfo({5, "Eve"}));
  feed(proto::existingplayers({6, "Finn + Co"}));
  EXPECT_EQ(lines(window.spyList()), "5: Eve|6: Finn + Co");
  feed(proto::playerdisconnected({5, "Eve"}));
  EXPECT_EQ(lines(window.spyList()), "6: Finn + Co");
  // Somebody the list never had: nothing changes.
  feed(proto::playerdisconnected({7, "Gus"}));
  EXPECT_EQ(lines(window.spyList()), "6: Finn + Co");
  EXPECT_EQ(changes.count(), 3);
  // Seats never enter it.
  feed(proto::newplayerinfo({2, "Bob"}));
  EXPECT_EQ(lines(window.spyList()), "6: Finn + Co");
  EXPECT_TRUE(
      window.findChild<QTextBrowser*>()->toPlainText().contains(QStringLiteral("Eve is spying.")));
}

TEST_F(WindowView, FullGameSaysSoAndCloses) {
  feed(proto::full());
  EXPECT_EQ(lines(boxes), "Game is full");
  EXPECT_FALSE(window.isVisible());
}

// A three-player game under way: chips of every colour, a finished line, a hand with a refilled
// card, the own turn, a watching seat, a spectator and the preview.
void WindowView::playMidGame() {
  login();
  feed(proto::newplayerinfo({2, "Bob"}));
  feed(proto::newplayerinfo({3, "Cleo"}));
  feed(proto::newplayerinfo({5, "Eve"}));
  feed(proto::startgame({"Ann", 5, 3}));
  feed(proto::theboard(fixedBoard()));
  feed(proto::mycards(1, kHand));
  const Point moves[][3] = {{{4, 4}, {1, 2}, {6, 6}},
                            {{5, 5}, {2, 2}, {3, 7}},
                            {{2, 8}, {3, 2}, {7, 3}},
                            {{8, 1}, {4, 2}, {6, 2}}};
  for (const auto& round : moves)
    for (int seat = 1; seat <= 3; ++seat) {
      const Point& at = round[seat - 1];
      feed(proto::playchip({seat, at.x, at.y, 5}));
    }
  feed(proto::mycards(1, std::vector<SlotCard>{{5, 51}}));
  feed(proto::playchip({2, 5, 2, 1}));
  feed(proto::akivane(2, 3, 1, std::vector<Point>{{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}}));
  feed(proto::playchip({1, 6, 4, 2}));
  feed(proto::mycards(1, std::vector<SlotCard>{{2, 33}}));
  feed(proto::justwatching({3, 1}));
  feed(proto::playchip({3, 7, 6, 1}));
  feed(proto::nextplayer(1));
  window.core().hover(6, 5);
  QCoreApplication::processEvents();
}

// A place the layout fixes, in the coordinates of the item's parent.
struct Placed {
  const char* name;
  QRect geometry;
};

TEST_F(WindowView, MidGameLayoutKeepsItsPlacesAndItemsApart) {
  playMidGame();
  // Set to a file name, the test also leaves a picture of the window there, to look at.
  if (const QByteArray out = qgetenv("KIVANE_WINDOW_PNG"); !out.isEmpty()) {
    EXPECT_TRUE(window.grab().save(QString::fromLocal8Bit(out)));
  }

  const Placed fixed[] = {
      {"panel_board", {12, 5, 687, 496}},       {"FlatPanel1", {2, 16, 400, 400}},
      {"paintbox_board", {1, 1, 398, 398}},     {"image_mouseover", {408, 39, 40, 39}},
      {"label_status", {1, 420, 400, 16}},      {"button_pass", {2, 420, 111, 15}},
      {"button_exchange", {290, 420, 111, 15}}, {"button_start", {495, 54, 120, 30}},
      {"image_color1", {424, 83, 25, 24}},      {"image_color2", {424, 115, 25, 24}},
      {"image_color3", {424, 147, 25, 24}},     {"image_color4", {424, 179, 25, 24}},
      {"mainchat", {410, 232, 274, 240}},       {"image_Turn", {406, 83, 27, 26}},
      {"image_highlite", {280, 240, 40, 39}},   {"shape_highlite", {132, 450, 48, 47}},
  };
  for (const Placed& p : fixed)
    EXPECT_EQ(child(QLatin1StringView(p.name))->geometry(), p.geometry) << p.name;
  EXPECT_EQ(window.centralWidget()->size(), QSize(711, 507));

  // Every item of the right column and the hand row stands apart from the others, inside the
  // panel; a seat's colour shares its place only with its "not playing" picture and the arrow.
  QWidget* panel = child(QStringLiteral("panel_board"));
  QStringList items{QStringLiteral("FlatPanel1"),        QStringLiteral("image_logo"),
                    QStringLiteral("label_playtoscore"), QStringLiteral("button_start"),
                    QStringLiteral("image_mouseover"),   QStringLiteral("mainchat"),
                    QStringLiteral("label_status")};
  for (int seat = 1; seat <= 4; ++seat)
    for (const char* kind :
         {"image_color", "label_playername", "label_score", "image_eyes", "image_winner"})
      items << QLatin1StringView(kind) + QString::number(seat);
  for (int slot = 1; slot <= 7; ++slot) items << QStringLiteral("image_card%1").arg(slot);
  for (qsizetype i = 0; i < items.size(); ++i) {
    const QRect a = child(items[i])->geometry();
    EXPECT_TRUE(panel->rect().contains(a)) << items[i].toStdString();
    for (qsizetype j = i + 1; j < items.size(); ++j)
      EXPECT_FALSE(a.intersects(child(items[j])->geometry()))
          << items[i].toStdString() << " overlaps " << items[j].toStdString();
  }

  for (int seat = 1; seat <= 4; ++seat) {
    const int rowMiddle = label(QStringLiteral("image_color%1").arg(seat))->geometry().center().y();
    for (const char* kind : {"label_playername", "label_score", "image_eyes", "image_winner"}) {
      const QWidget* item = child(QLatin1StringView(kind) + QString::number(seat));
      EXPECT_LE(std::abs(item->geometry().center().y() - rowMiddle), 1) << kind << seat;
    }
  }

  // No text is cut: each shown label is wide and high enough for its words.
  for (const QLabel* shown : panel->findChildren<QLabel*>()) {
    if (shown->text().isEmpty() || !shown->isVisible()) continue;
    const QSize need = shown->fontMetrics().size(0, shown->text());
    EXPECT_LE(need.width(), shown->contentsRect().width()) << shown->objectName().toStdString();
    EXPECT_LE(need.height(), shown->contentsRect().height()) << shown->objectName().toStdString();
  }
  // What the table shows in the middle of a game.
  EXPECT_EQ(text("label_score2"), "1");
  EXPECT_EQ(text("label_status"), "Your Turn.");
  EXPECT_TRUE(visible(QStringLiteral("image_eyes3")));
  EXPECT_TRUE(visible(QStringLiteral("image_notplaying4")));
  EXPECT_TRUE(visible(QStringLiteral("shape_highlite")));
  EXPECT_EQ(child<HandCard>(QStringLiteral("image_mouseover"))->card(), 36);
}

}  // namespace
}  // namespace kivane
