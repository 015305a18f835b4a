// The mouse on the game panel, through the real window: every local refusal and every request a
// click sends, the logo and the window's smallest size, and a whole game that a scripted user
// plays against the computer with nothing but mouse events. Drawn offscreen.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "client/ui/board_view.h"
#include "client/ui/main_window.h"
#include "host/board.h"
#include "host/net/tcp_host.h"
#include "input_fixture.h"
#include "protocol/catalogue.h"
#include "window_fixture.h"
#include "windows/game_start.h"

namespace kivane {
namespace {

using namespace window_testing;

using client::HandCard;
using proto::SlotCard;

// One thing the user does with the mouse.
struct Step {
  // Each kind is acted out by the switch in the test below: the two card kinds click hand slot a
  // with the left or right button, kSquare clicks square (a, b), the two marker kinds click marker
  // a, kExchange and kPass ignore a and b, and kDragOff presses inside the board and releases at
  // pixel (a, b).
  enum Kind { kCard, kRightCard, kSquare, kFlash, kRightFlash, kExchange, kPass, kDragOff } kind;
  int a = 0;  // slot, marker, column, or for a drag the pixel column of the release
  int b = 0;  // row, or for a drag the pixel row of the release
};
// A left click on hand slot `slot`; b stays 0.
Step select(int slot) {
  return {Step::kCard, slot};
}
Step rightClick(int slot) {
  return {Step::kRightCard, slot};
}
// Column x and row y, passed to clickSquare in that order.
Step square(int x, int y) {
  return {Step::kSquare, x, y};
}
// n is 1 or 2, the number passed to flash().
Step marker(int n) {
  return {Step::kFlash, n};
}
// Pressed on square (5,5), released at this pixel of the paint box.
Step dragOff(int X, int Y) {
  return {Step::kDragOff, X, Y};
}

// What the panel shows after the steps.
struct Shown {
  // Given in squares, not pixels: the check compares the marker's pixel position with this point
  // times 40.
  std::optional<QPoint> flash1 = {};  // square of each marker; nullopt: hidden
  std::optional<QPoint> flash2 = {};
  bool exchange = false;
  // Cards that are not raised must stand at 454, so a case that selects nothing expects every slot
  // at 454.
  int raised = 0;  // the slot standing at 444; 0 none
  // When true, each slot's x must equal kSortedLeft[slot]; when false, x is not checked at all.
  bool sorted = false;
};

QPoint sq(int x, int y) {
  return {x, y};
}

// setup holds messages fed before the turn starts, turn is the seat to move, boxes lists the
// expected message-box texts in order, and sent lists the expected outgoing messages in order.
struct ClickCase {
  const char* what;
  std::vector<std::string> setup;
  int turn;
  std::vector<Step> steps;
  std::vector<std::string> boxes;
  std::vector<std::string> sent;
  Shown shown;
};

// A Zodezazi of seat 2 across row 5, (1,5) to (5,5).
std::string zodezaziRow5() {
  // Five squares in one row, so a chip taken from the middle of the line, such as (3,5) or (2,5),
  // is still part of it.
  const std::vector<Point> line{{1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}};
  // The cases use this line to show that a bomb still removes a chip of a line, while a wild card
  // is refused there as on any other chip.
  return proto::akivane(2, 2, 1, line);
}

// Slot 1 holds card 30, whose squares are (3,4) and (8,5), slot 2 holds card 5, slot 3 a bomb,
// slot 5 a wild card and slot 6 card 2, so positional Shown values such as {sq(3, 4), sq(8, 5),
// false, 1} mean both markers are up with slot 1 raised.
TEST_F(InputWindow, EveryClickIsCheckedBeforeItIsSent) {
  const std::string noCard = "You have not selected a card.";
  const std::string corner = "You cannot put a chip there";
  const std::string noChip = "There is no chip to remove.";
  const std::string taken = "There is a chip already there.";
  const std::string mismatch = "That card doesn't match the square.";
  // Seat 2's chip on (6,6), whose card is 35.
  const std::string chip66 = proto::playchip({2, 6, 6, 1});
  // Cases run in order in one window, and a case with no flash1 expects both markers hidden, so
  // each case also checks that the previous state was cleared.
  const ClickCase cases[] = {
      {"corner with a card selected",
       {},
       1,
       {select(1), square(0, 0)},
       {corner},
       {},
       {sq(3, 4), sq(8, 5), false, 1}},
      {"a bomb on a corner is a corner",
       {},
       1,
       {select(3), square(9, 9)},
       {corner},
       {},
       {.raised = 3}},
      {"no card selected, corner or not",
       {},
       1,
       {square(0, 0), square(3, 4)},
       {noCard, noCard},
       {},
       {}},
      {"the selected card clicked again is put down",
       {},
       1,
       {select(4), select(4), square(0, 7)},
       {noCard},
       {},
       {}},
      {"bomb on an empty square", {}, 1, {select(3), square(5, 5)}, {noChip}, {}, {.raised = 3}},
      {"bomb on a chip",
       {chip66},
       1,
       {select(3), square(6, 6)},
       {},
       {proto::removechip({1, 6, 6, 3})},
       {.raised = 3}},
      {"bomb on a Zodezazi chip",
       {zodezaziRow5()},
       1,
       {select(3), square(3, 5)},
       {},
       {proto::removechip({1, 3, 5, 3})},
       {.raised = 3}},
      {"wild on a chip", {chip66}, 1, {select(5), square(6, 6)}, {taken}, {}, {.raised = 5}},
      {"wild on a Zodezazi chip",
       {zodezaziRow5()},
       1,
       {select(5), square(2, 5)},
       {taken},
       {},
       {.raised = 5}},
      {"wild on a corner", {}, 1, {select(5), square(0, 9)}, {corner}, {}, {.raised = 5}},
      {"wild on any free square",
       {},
       1,
       {select(5), square(2, 7)},
       {},
       {proto::placewild({1, 2, 7, 5})},
       {.raised = 5}},
      {"a chip there before the card is compared",
       {chip66},
       1,
       {select(1), square(6, 6)},
       {taken},
       {},
       {sq(3, 4), sq(8, 5), false, 1}},
      {"mismatch",
       {},
       1,
       {select(1), square(5, 5)},
       {mismatch},
       {},
       {sq(3, 4), sq(8, 5), false, 1}},
      {"each marker sends its square",
       {},
       1,
       {select(2), marker(2)},
       {},
       {proto::placechip({1, 3, 3, 2})},
       {.raised = 2}},
      {"a right click on a marker sends as well",
       {},
       1,
       {select(2), {Step::kRightFlash, 1}},
       {},
       {proto::placechip({1, 1, 1, 2})},
       {.raised = 2}},
      {"a click on the square under a marker",
       {},
       1,
       {select(6), square(4, 1)},
       {},
       {proto::placechip({1, 4, 1, 6})},
       {.raised = 6}},
      {"one free square shows one marker",
       {proto::playchip({2, 3, 4, 1})},
       1,
       {select(1)},
       {},
       {},
       {sq(8, 5), {}, false, 1}},
      {"the one marker sends",
       {proto::playchip({2, 3, 4, 1})},
       1,
       {select(1), marker(1)},
       {},
       {proto::placechip({1, 8, 5, 1})},
       {.raised = 1}},
      {"a dead card shows the exchange button",
       {proto::playchip({2, 7, 0, 1}), proto::playchip({2, 1, 7, 1})},
       1,
       {select(7)},
       {},
       {},
       {{}, {}, true, 7}},
      {"the exchange button sends the dead card",
       {proto::playchip({2, 7, 0, 1}), proto::playchip({2, 1, 7, 1})},
       1,
       {select(7), {Step::kExchange}},
       {},
       {proto::exchangecard({1, 7})},
       {}},
      // Our own chip from slot 2 leaves that slot empty.
      {"an empty slot shows the exchange button",
       {proto::playchip({1, 1, 1, 2})},
       1,
       {select(2)},
       {},
       {},
       {{}, {}, true, 2}},
      {"jacks get neither markers nor the exchange button",
       {},
       1,
       {select(3), select(5)},
       {},
       {},
       {.raised = 5}},
      {"pass", {}, 1, {select(1), {Step::kPass}}, {}, {proto::pass({1})}, {}},
      {"a second click after sending does nothing",
       {},
       1,
       {select(2), marker(1), square(5, 5), select(4), square(0, 7)},
       {},
       {proto::placechip({1, 1, 1, 2})},
       {.raised = 2}},
      {"a release right of the board",
       {},
       1,
       {select(1), dragOff(420, 100)},
       {},
       {},
       {sq(3, 4), sq(8, 5), false, 1}},
      {"a release above the board",
       {},
       1,
       {select(1), dragOff(100, -3)},
       {},
       {},
       {sq(3, 4), sq(8, 5), false, 1}},
      {"right click in turn sorts and puts the card down",
       {},
       1,
       {select(4), rightClick(1), square(0, 7)},
       {noCard},
       {},
       {.sorted = true}},
      {"right click in another's turn sorts",
       {},
       2,
       {rightClick(6), square(1, 1)},
       {},
       {},
       {.sorted = true}},
      {"out of turn nothing is selected or sent", {}, 2, {select(1), square(3, 4)}, {}, {}, {}},
  };
  // The comparisons after the steps hold only if deal starts each case with a fresh hand and empty
  // lists of boxes, sounds and sent messages.
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(c.what);
    deal(c.setup, c.turn);
    for (const Step& step : c.steps) {
      switch (step.kind) {
        case Step::kCard:
          click(card(step.a));
          break;
        case Step::kRightCard:
          click(card(step.a), Qt::RightButton);
          break;
        case Step::kSquare:
          clickSquare(step.a, step.b);
          break;
        case Step::kFlash:
          click(flash(step.a));
          break;
        case Step::kRightFlash:
          click(flash(step.a), Qt::RightButton);
          break;
        case Step::kExchange:
          click(child(QStringLiteral("button_exchange")));
          break;
        case Step::kPass:
          click(child(QStringLiteral("button_pass")));
          break;
        // The release point may lie outside the board, as in the cases at (420, 100) and (100,
        // -3); those cases expect no box, no message and the markers still up.
        case Step::kDragOff: {
          // The board keeps the mouse from the press to the release, wherever that is.
          const QPoint press = board()->mapTo(&window, QPoint(220, 220));
          const QPoint release = board()->mapTo(&window, QPoint(step.a, step.b));
          // Events go to the window handle rather than the board widget, so Qt's own routing and
          // mouse grab decide who gets the move and the release.
          QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, press);
          QTest::mouseMove(window.windowHandle(), release);
          QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, release);
          // Lets the queued press, move and release be handled before the next step runs.
          QCoreApplication::processEvents();
          break;
        }
      }
    }
    // Order matters: two refusals in a row must give two boxes in the same order.
    EXPECT_EQ(boxes, c.boxes);
    // Every refusal, and nothing else, sounds "invalid".
    EXPECT_EQ(sounds, std::vector<std::string>(c.boxes.size(), "invalid"));
    EXPECT_EQ(sent, c.sent);

    const Shown& shown = c.shown;
    // Marker 1 is checked against flash1 and marker 2 against flash2.
    for (const auto& [n, where] : {std::pair{1, shown.flash1}, std::pair{2, shown.flash2}}) {
      // An ASSERT here ends the whole test, so the cases after a marker mismatch do not run.
      ASSERT_EQ(flash(n)->isVisible(), where.has_value()) << "marker " << n;
      if (where) {
        // For example, square (3,4) means the marker's top left corner is at pixel (120, 160).
        EXPECT_EQ(flash(n)->pos(), *where * 40) << "marker " << n;
      }
    }
    EXPECT_EQ(visible(QStringLiteral("button_exchange")), shown.exchange);
    for (int slot = 1; slot <= 7; ++slot) {
      // Exactly one slot, or none when raised is 0, may stand 10 pixels higher than the rest.
      EXPECT_EQ(card(slot)->y(), slot == shown.raised ? 444 : 454) << slot;
      if (shown.sorted) {
        EXPECT_EQ(card(slot)->x(), kSortedLeft[slot]) << slot;
      }
    }
  }
}

// A full click on the logo records the home page once; a press and release that do not both land
// on the logo record nothing.
TEST_F(InputWindow, TheLogoOpensTheHomePage) {
  QWidget* logo = child(QStringLiteral("image_logo"));
  click(logo);
  EXPECT_EQ(urls, std::vector<std::string>{"https://kivane.example/"});
  // Pressed on the logo but released beside it: no click.
  QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, logo->mapTo(&window, QPoint(5, 5)));
  QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {},
                      logo->mapTo(&window, QPoint(-20, 5)));
  QCoreApplication::processEvents();
  // Still one: the earlier click's entry is the only one.
  EXPECT_EQ(urls.size(), 1u);
}

// Each size is asked for in turn, including one far below the smallest size.
TEST_F(InputWindow, ThePanelIsWholeAndCentredAtEverySize) {
  // The height checks below subtract the menu bar, so the 500-pixel minimum applies to the area
  // under it.
  const int menu = window.menuBar()->height();
  QWidget* area = window.centralWidget();
  QWidget* panel = child(QStringLiteral("panel_board"));
  auto* chat = child<QTextBrowser>(QStringLiteral("mainchat"));
  // The items at the panel's right and bottom edges, the first to be cut.
  const QWidget* edges[] = {panel,
                            child(QStringLiteral("b_phrase10")),
                            child(QStringLiteral("button_smilies")),
                            chat->verticalScrollBar(),
                            child(QStringLiteral("mychat")),
                            card(6)};
  // 300 by 200 is below the minimum on both axes; 1280 by 1000 is above it on both.
  for (const QSize asked :
       {QSize(300, 200), QSize(690, 800), QSize(900, 400), QSize(1280, 1000), QSize(711, 526)}) {
    SCOPED_TRACE(asked.width());
    window.resize(asked);
    QCoreApplication::processEvents();
    // For example, asking for width 300 gives 691, and asking for 1280 gives 1280.
    EXPECT_EQ(window.width(), std::max(asked.width(), 691));
    // Asking for height 200 gives menu + 500, because 200 - menu is less than 500.
    EXPECT_EQ(window.height() - menu, std::max(asked.height() - menu, 500));
    EXPECT_GE(area->height(), 500);
    for (const QWidget* item : edges) {
      // Each item's rectangle is mapped into the central area's coordinates, so an item clipped by
      // any parent widget shows up here as outside.
      const QRect shown(item->mapTo(area, QPoint(0, 0)), item->size());
      EXPECT_TRUE(area->rect().contains(shown)) << item->objectName().toStdString();
    }
    const QRect place = panel->geometry();
    // QRect::right() is left + width - 1, so this compares the left margin with the right margin;
    // a 1-pixel gap is allowed when the leftover width is odd.
    EXPECT_LE(std::abs(place.left() - (area->width() - 1 - place.right())), 1);
    EXPECT_LE(std::abs(place.top() - (area->height() - 1 - place.bottom())), 1);
  }
}

// The menu is opened with real clicks, first on the menu bar and then on the item in the open
// menu.
TEST_F(InputWindow, AutoSortFromTheMenuSortsEachNewHand) {
  deal({}, 2);
  // A hand dealt without auto sort must not already be in sorted order, or the checks below would
  // prove nothing.
  EXPECT_NE(card(1)->x(), kSortedLeft[1]);
  QMenuBar* bar = window.menuBar();
  QMenu* options = nullptr;
  // Found by its text, mnemonic ampersand included, among the menu bar's top-level actions.
  for (QAction* item : bar->actions())
    if (item->text() == QStringLiteral("&Options")) options = item->menu();
  ASSERT_NE(options, nullptr);
  auto* autoSort = child<QAction>(QStringLiteral("AutoSort1"));
  const auto chooseAutoSort = [&] {
    // A click at the centre of the Options title on the bar opens the popup.
    clickIn(&window, bar, bar->actionGeometry(options->menuAction()).center(), Qt::LeftButton);
    // qWaitFor processes events while it waits, up to kWaitMs, for the popup to appear.
    ASSERT_TRUE(QTest::qWaitFor([&] { return options->isVisible(); }, kWaitMs));
    // The click goes to the popup widget itself, at the centre of the AutoSort item.
    QTest::mouseClick(options, Qt::LeftButton, {}, options->actionGeometry(autoSort).center());
    QCoreApplication::processEvents();
  };
  chooseAutoSort();
  EXPECT_TRUE(autoSort->isChecked());
  // Ticking sorts nothing by itself; the next cards arrive sorted.
  EXPECT_NE(card(1)->x(), kSortedLeft[1]);
  // A new hand from the host is the first point at which the ticked option has an effect.
  feed(proto::mycards(1, kHand));
  for (int slot = 1; slot <= 7; ++slot) EXPECT_EQ(card(slot)->x(), kSortedLeft[slot]) << slot;
  // The same menu path unticks the item.
  chooseAutoSort();
  EXPECT_FALSE(autoSort->isChecked());
}

// A user of a solo game who plays with the mouse.
class SoloGame : public SoloWindow {
 protected:
  // One turn of a simple player: a card with a free square goes on its first marker; else a dead
  // card is exchanged; else a wild card goes on the first free square, a bomb takes the first
  // chip of the computer's; else the turn is passed. Returns what it did.
  std::string playTurn();

  // Counts chips placed by a marker or a wild card; a bomb's removal is not counted.
  int chipsPlaced = 0;
};

std::string SoloGame::playTurn() {
  // Each holds a slot number, 0 for none; a later slot of the same kind overwrites an earlier one,
  // so the last one found is used.
  int dead = 0;
  int wild = 0;
  int bomb = 0;
  for (int slot = 1; slot <= 7; ++slot) {
    // The hand is indexed by slot, 1 to 7.
    const int code = view().hand[static_cast<std::size_t>(slot)].card;
    // Code 0 is an empty slot; such a slot is skipped here and never exchanged.
    if (code == 0) continue;
    // Codes 49 and 50 are taken as bombs and 51 and above as wild cards; they are not clicked
    // during the scan, because jacks show neither markers nor the exchange button.
    if (code >= 49) {
      (code >= 51 ? wild : bomb) = slot;
      continue;
    }
    // Each click selects this slot in place of the previous one, so the scan leaves the last card
    // it looked at selected.
    click(card(slot));
    // Marker 1 shows whenever the card has at least one free square, as in the case with a single
    // free square.
    if (flash(1)->isVisible()) {
      click(flash(1));
      ++chipsPlaced;
      return "chip";
    }
    // A dead card is only noted here; scanning goes on in case a later card can be placed.
    if (visible(QStringLiteral("button_exchange"))) dead = slot;
  }
  if (dead != 0) {
    // Clicked again, the selected card would be put down and its button hidden.
    if (view().selectedslot != dead) click(card(dead));
    click(child(QStringLiteral("button_exchange")));
    return "exchange";
  }
  // Columns run in the outer loop, so the first match has the smallest x and, within it, the
  // smallest y.
  const auto find = [&](auto wanted) -> std::optional<QPoint> {
    for (int x = 0; x < 10; ++x)
      for (int y = 0; y < 10; ++y)
        if (wanted(view().clientboard[x][y])) return QPoint(x, y);
    return std::nullopt;
  };
  if (wild != 0) {
    // A free square has no overlay picture and is not a corner.
    const auto free =
        find([](const client::ClientSquare& s) { return s.overlay == 0 && s.card != kCorner; });
    if (free) {
      click(card(wild));
      clickSquare(free->x(), free->y());
      ++chipsPlaced;
      return "wild";
    }
  }
  if (bomb != 0) {
    const auto theirs = find(
        [](const client::ClientSquare& s) { return s.overlay == client::kFirstChipPicture + 2; });
    if (theirs) {
      click(card(bomb));
      clickSquare(theirs->x(), theirs->y());
      return "bomb";
    }
  }
  // Reached also when a wild card finds no free square or a bomb finds no target.
  click(child(QStringLiteral("button_pass")));
  return "pass";
}

TEST_F(SoloGame, AUserPlaysAWholeGameWithTheMouse) {
  // The dialog: 2 Player Game, the score down from 3 to 1 with the lower arrow, Start.
  click(child(QStringLiteral("button_start")));
  Tgamestart* dialog = window.gameStartDialog();
  ASSERT_TRUE(dialog->isVisible());
  // Without a point, the click goes to the widget's centre; a missing widget fails only this call,
  // since an ASSERT in a lambda returns from the lambda.
  const auto inDialog = [&](const char* name, std::optional<QPoint> at = {}) {
    auto* widget = dialog->findChild<QWidget*>(QLatin1StringView(name));
    ASSERT_NE(widget, nullptr) << name;
    clickIn(dialog, widget, at.value_or(widget->rect().center()), Qt::LeftButton);
  };
  inDialog("image_game1");
  auto* upDown = dialog->findChild<QWidget*>(QStringLiteral("UpDown1"));
  ASSERT_NE(upDown, nullptr);
  for (int i = 0; i < 3; ++i)
    inDialog("UpDown1", QPoint(upDown->width() / 2, upDown->height() - 3));
  EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("edit_playtoscore"))->text(), "1");
  inDialog("button_start");
  EXPECT_FALSE(dialog->isVisible());
  // Waits, with events processed, until the view reports two players, the sign that the game has
  // started.
  ASSERT_TRUE(QTest::qWaitFor([&] { return view().numplayers == 2; }, kWaitMs));
  // Checks the host's own state, so the score chosen in the dialog must have reached the host.
  EXPECT_EQ(window.host()->core().state().playto, 1);

  // playTurn is handed over as the user's move for each turn.
  playToTheEnd([this] { return playTurn(); });
  // A game in which every turn was passed, exchanged or bombed fails here.
  EXPECT_GE(chipsPlaced, 1);
}

}  // namespace
}  // namespace kivane
