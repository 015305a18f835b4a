// The game start dialog, driven with the mouse and keyboard as the hosting player would: what the
// Start button sends, what the boxes show, the score's range, and what survives hiding.
//
// Set KIVANE_SHOT_DIR to a folder to have the picture test save the dialog there as
// game_start.png.

#include "windows/game_start.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace kivane {
namespace {

// Counts the paint events of the widgets it watches.
class PaintCounter : public QObject {
 public:
  // Installs this object as an event filter on the widget, so the widget's Paint events reach
  // eventFilter.
  void watch(QWidget* widget) { widget->installEventFilter(this); }
  // A widget that never painted, or was never watched, counts 0.
  int paints(QObject* widget) const {
    const auto found = counts_.find(widget);
    return found == counts_.end() ? 0 : found->second;
  }
  int total() const {
    int sum = 0;
    for (const auto& [widget, count] : counts_) sum += count;
    return sum;
  }

 protected:
  // Returns false, so the watched widget still paints as usual.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++counts_[watched];
    return false;
  }

 private:
  std::map<QObject*, int> counts_;
};

class GameStartTest : public ::testing::Test {
 protected:
  // The dialog's parent gets a fixed place and size, so the centring checks below have known
  // numbers.
  GameStartTest() { table.setGeometry(140, 90, 711, 507); }

  void open() {
    table.show();
    dialog.show();
    // Waits until the window is on screen, then lets pending paints run, so paint counts taken
    // afterwards start from a settled dialog.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    flushPaints();
  }

  // Lets the dialog paint what its last changes asked for.
  static void flushPaints() {
    // Several rounds, because handling one round's events can post more.
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }

  template <typename T = QWidget>
  T* part(const char* name) {
    // A missing child is recorded as a test failure, but null is still returned, and every caller
    // checks it before use.
    auto* found = dialog.findChild<T*>(QLatin1StringView(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }

  void click(const char* name) {
    if (QWidget* widget = part(name)) QTest::mouseClick(widget, Qt::LeftButton);
  }
  void arrow(bool up) {
    QWidget* upDown = part("UpDown1");
    if (!upDown) return;
    // Clicks the middle of UpDown1 at 2 pixels from its top for up, or 3 from its bottom for down.
    const QPoint at(upDown->width() / 2, up ? 2 : upDown->height() - 3);
    QTest::mouseClick(upDown, Qt::LeftButton, {}, at);
  }

  // The picture each box shows, in the order game 1..3, then the board option.
  std::vector<int> boxes() {
    std::vector<int> shown;
    for (const char* name : {"image_game1", "image_game2", "image_game3", "image_gametype"}) {
      const auto* box = part<BoxImage>(name);
      // -1 marks a missing box. In the tests, 1 is a ticked box and 0 an empty one.
      shown.push_back(box ? box->picture() : -1);
    }
    return shown;
  }
  QString scoreText() {
    const auto* edit = part<QLineEdit>("edit_playtoscore");
    return edit ? edit->text() : QString();
  }

  std::vector<std::string> log;
  QWidget table;
  // log and table are declared before the dialog, so they exist when its callbacks are made and
  // outlive it. The dialog goes first and leaves its parent before table is destroyed. The
  // settings callback logs whether the dialog was already hidden when it ran.
  Tgamestart dialog{
      [this](int playto, int game, int board) {
        log.push_back("start " + std::to_string(playto) + " " + std::to_string(game) + " " +
                      std::to_string(board));
      },
      [this] { log.push_back(dialog.isHidden() ? "settings, hidden" : "settings, shown"); },
      &table};
};

TEST_F(GameStartTest, DefaultsStartATwoPlayerGameToThreeOnARandomBoard) {
  open();
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Kivane - Game Start"));
  EXPECT_EQ(dialog.size(), Tgamestart::kClientSize);
  // By default, game 1 and the random board are ticked and the score reads 3.
  EXPECT_EQ(boxes(), (std::vector<int>{1, 0, 0, 1}));
  EXPECT_EQ(scoreText(), QStringLiteral("3"));

  click("button_start");
  // "start 3 1 1" is score 3, game 1, board 1. The settings callback runs after Start and sees the
  // dialog already hidden.
  EXPECT_EQ(log, (std::vector<std::string>{"start 3 1 1", "settings, hidden"}));
  EXPECT_TRUE(dialog.isHidden());
}

TEST_F(GameStartTest, EveryOptionSitsBesideItsBox) {
  for (const auto& [box, text] :
       std::vector<std::pair<const char*, const char*>>{{"image_game1", "2 Player Game"},
                                                        {"image_game2", "3 Player Game"},
                                                        {"image_game3", "Partners Game"},
                                                        {"image_gametype", "Random Board"}}) {
    const QWidget* image = part(box);
    if (!image) continue;
    const QLabel* beside = nullptr;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
      if (label->text() == QLatin1StringView(text)) beside = label;
    ASSERT_NE(beside, nullptr) << text;
    EXPECT_EQ(beside->geometry().center().y(), image->geometry().center().y()) << text;
    EXPECT_GT(beside->x(), image->geometry().right()) << text;
  }
  const auto* title = part<QLabel>("Label3");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), QStringLiteral("Game Options"));
}

struct ClickCase {
  const char* name;
  std::vector<const char*> clicks;
  std::string sent;
  std::vector<int> boxes;
};

// Lets GoogleTest print a case by its name alone.
void PrintTo(const ClickCase& clickCase, std::ostream* out) {
  *out << clickCase.name;
}

class GameStartClicks : public GameStartTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(GameStartClicks, SendWhatTheBoxesShow) {
  open();
  // Clicks run in order, and the ticks are checked before Start sends.
  for (const char* name : GetParam().clicks) click(name);
  EXPECT_EQ(boxes(), GetParam().boxes);
  click("button_start");
  EXPECT_EQ(log, (std::vector<std::string>{GetParam().sent, "settings, hidden"}));
}

// The three game boxes keep exactly one tick, the last one clicked. The board box flips on each
// click: from 1, two clicks give 1 and three give 0. Each test is named after its case.
INSTANTIATE_TEST_SUITE_P(
    Choices, GameStartClicks,
    ::testing::Values(
        ClickCase{
            "PartnersOnFixedBoard", {"image_game3", "image_gametype"}, "start 3 3 0", {0, 0, 1, 0}},
        ClickCase{"ThreePlayers", {"image_game2"}, "start 3 2 1", {0, 1, 0, 1}},
        ClickCase{
            "LastGameClickedWins", {"image_game3", "image_game2"}, "start 3 2 1", {0, 1, 0, 1}},
        ClickCase{"BackToTwoPlayers", {"image_game2", "image_game1"}, "start 3 1 1", {1, 0, 0, 1}},
        ClickCase{"BoardToggledTwiceIsRandomAgain",
                  {"image_gametype", "image_gametype"},
                  "start 3 1 1",
                  {1, 0, 0, 1}},
        ClickCase{"BoardToggledThriceIsFixed",
                  {"image_gametype", "image_game2", "image_gametype", "image_gametype"},
                  "start 3 2 0",
                  {0, 1, 0, 0}}),
    [](const ::testing::TestParamInfo<ClickCase>& test) { return std::string(test.param.name); });

TEST_F(GameStartTest, ClickingTheChosenGameAgainChangesAndRedrawsNothing) {
  open();
  PaintCounter counter;
  for (const char* name : {"image_game1", "image_game2", "image_game3", "image_gametype"})
    if (QWidget* widget = part(name)) counter.watch(widget);

  // The chosen game clicked again must cause no paint at all in any of the four boxes.
  click("image_game1");
  flushPaints();
  EXPECT_EQ(counter.total(), 0);
  EXPECT_EQ(dialog.game(), 1);

  // The counter does see a real change, so the silence above means something.
  click("image_game3");
  flushPaints();
  // Moving the choice from game 1 to game 3 repaints both of those boxes and leaves the board box
  // alone.
  EXPECT_GT(counter.paints(part("image_game1")), 0);
  EXPECT_GT(counter.paints(part("image_game3")), 0);
  EXPECT_EQ(counter.paints(part("image_gametype")), 0);
  const int afterChange = counter.total();

  click("image_game3");
  flushPaints();
  EXPECT_EQ(counter.total(), afterChange);
  EXPECT_EQ(boxes(), (std::vector<int>{0, 0, 1, 1}));
  EXPECT_EQ(dialog.game(), 3);
}

TEST_F(GameStartTest, ScoreMovesOnlyThroughTheArrowsAndStopsAtOneAndTen) {
  open();
  for (int press = 1; press <= 10; ++press) {
    arrow(true);
    // From 3, presses 1 to 7 reach 10 and the last three stay at 10. Going down, press 9 reaches 1
    // and presses 10 to 14 stay there.
    const int expected = std::min(3 + press, 10);
    ASSERT_EQ(scoreText(), QString::number(expected)) << "up " << press;
  }
  EXPECT_EQ(dialog.playto(), 10);

  for (int press = 1; press <= 14; ++press) {
    arrow(false);
    const int expected = std::max(10 - press, 1);
    ASSERT_EQ(scoreText(), QString::number(expected)) << "down " << press;
  }
  EXPECT_EQ(dialog.playto(), 1);

  // Typing, deleting, pasting and the arrow keys leave the edit alone.
  QLineEdit* edit = part<QLineEdit>("edit_playtoscore");
  ASSERT_NE(edit, nullptr);
  EXPECT_TRUE(edit->isReadOnly());
  // The clipboard holds "9", so a paste that reached the edit would show.
  QApplication::clipboard()->setText(QStringLiteral("9"));
  QTest::mouseClick(edit, Qt::LeftButton);
  QTest::keyClick(edit, Qt::Key_End);
  QTest::keyClicks(edit, QStringLiteral("7"));
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClick(edit, Qt::Key_Home);
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_Up);
  EXPECT_EQ(edit->text(), QStringLiteral("1"));

  click("button_start");
  EXPECT_EQ(log.front(), "start 1 1 1");
}

TEST_F(GameStartTest, ChoicesSurviveHideAndShowAndTheDialogCentresOnItsParent) {
  open();
  // Centres may differ by at most 2 pixels, which allows for rounding.
  EXPECT_LE((dialog.frameGeometry().center() - table.frameGeometry().center()).manhattanLength(),
            2);
  click("image_game2");
  click("image_gametype");
  // Four presses from 3 give 7. With game 2 and the board flipped to 0, Start sends "start 7 2 0"
  // before and after hiding.
  for (int press = 0; press < 4; ++press) arrow(true);
  click("button_start");
  ASSERT_TRUE(dialog.isHidden());

  table.move(300, 200);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  EXPECT_LE((dialog.frameGeometry().center() - table.frameGeometry().center()).manhattanLength(),
            2);
  EXPECT_EQ(boxes(), (std::vector<int>{0, 1, 0, 0}));
  EXPECT_EQ(scoreText(), QStringLiteral("7"));
  click("button_start");
  EXPECT_EQ(log, (std::vector<std::string>{"start 7 2 0", "settings, hidden", "start 7 2 0",
                                           "settings, hidden"}));
}

TEST_F(GameStartTest, RestoredSettingsAreClampedOrIgnoredWhenOutOfRange) {
  // Scores are clamped to 1..10, so 0 and -3 show 1 and 11 shows 10.
  const std::vector<std::pair<int, int>> scores{{5, 5},  {0, 1},   {11, 10},
                                                {-3, 1}, {10, 10}, {1, 1}};
  for (const auto& [stored, shown] : scores) {
    dialog.setPlayto(stored);
    EXPECT_EQ(dialog.playto(), shown) << stored;
    EXPECT_EQ(scoreText(), QString::number(shown)) << stored;
  }

  dialog.changebox(0);
  EXPECT_EQ(dialog.boardType(), 0);
  EXPECT_EQ(boxes().back(), 0);
  // Only 0 and 1 are board types; any other value leaves the board at 0.
  for (const int unknown : {2, -1, 255}) {
    dialog.changebox(unknown);
    EXPECT_EQ(dialog.boardType(), 0) << unknown;
    EXPECT_EQ(boxes().back(), 0) << unknown;
  }
  dialog.changebox(1);
  EXPECT_EQ(dialog.boardType(), 1);
  EXPECT_EQ(boxes().back(), 1);
}

TEST(GameStartWithoutSettings, StartsAndHidesWithoutTheSecondCallback) {
  std::vector<int> sent;
  // Built with only the start callback and no parent. Start must still send score 8, the default
  // game 1 and board 0, then hide.
  Tgamestart dialog([&](int playto, int game, int board) { sent = {playto, game, board}; });
  dialog.setPlayto(8);
  dialog.changebox(0);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  auto* start = dialog.findChild<QWidget*>(QStringLiteral("button_start"));
  ASSERT_NE(start, nullptr);
  QTest::mouseClick(start, Qt::LeftButton);
  EXPECT_EQ(sent, (std::vector<int>{8, 1, 0}));
  EXPECT_TRUE(dialog.isHidden());
}

TEST_F(GameStartTest, BoxesAreDrawnWhereTheyStand) {
  const std::array<QPixmap, 2> pictures = Tgamestart::boxPictures();
  // Both box pictures have the box size and differ, so the ticked and the empty box cannot look
  // alike.
  for (const QPixmap& picture : pictures) EXPECT_EQ(picture.size(), BoxImage::kSize);
  EXPECT_NE(pictures[0].toImage(), pictures[1].toImage());

  open();
  const QImage shot = dialog.grab().toImage();
  EXPECT_EQ(shot.size(), Tgamestart::kClientSize);
  // The ticked and the empty box must be told apart in the dialog itself, not only in the
  // picture list: only the tick is green on this blue table.
  const auto greenPixels = [&](const char* name) {
    const QWidget* widget = part(name);
    if (!widget) return -1;
    int green = 0;
    const QRect area = widget->geometry();
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) {
        const QColor c = shot.pixelColor(x, y);
        // A pixel counts as green when its green exceeds both red and blue by more than 40. The
        // box's geometry is read as a rectangle of the grab of the whole dialog.
        if (c.green() > c.red() + 40 && c.green() > c.blue() + 40) ++green;
      }
    }
    return green;
  };
  // The ticked game 1 and random-board boxes need more than 20 green pixels; the empty boxes need
  // none.
  EXPECT_GT(greenPixels("image_game1"), 20);
  EXPECT_EQ(greenPixels("image_game2"), 0);
  EXPECT_EQ(greenPixels("image_game3"), 0);
  EXPECT_GT(greenPixels("image_gametype"), 20);

  const QString folder = qEnvironmentVariable("KIVANE_SHOT_DIR");
  // The picture is saved only when KIVANE_SHOT_DIR names a folder.
  if (!folder.isEmpty()) {
    EXPECT_TRUE(shot.save(QDir(folder).filePath("game_start.png")));
  }
}

// The keyboard alone: the focus starts on the chosen game, Up and Down choose the game, Tab walks
// the rows to Start with a frame on the focused one, Space presses what has the focus, Enter starts
// from anywhere.
TEST_F(GameStartTest, KeysAloneChooseAndStart) {
  open();
  const auto key = [&](Qt::Key pressed) {
    // Keys go to the dialog's window, as a real press would, and paints are flushed after each
    // one.
    QTest::keyClick(dialog.windowHandle(), pressed);
    flushPaints();
  };
  const auto focused = [&] {
    const QWidget* widget = dialog.focusWidget();
    return widget ? widget->objectName().toStdString() : std::string("<none>");
  };
  EXPECT_EQ(focused(), "image_game1");
  key(Qt::Key_Up);  // nothing above the first game
  EXPECT_EQ(dialog.game(), 1);
  // Down moves 1 to 2 to 3, and the third press stays at 3 with the focus on game 3. Up then
  // chooses game 2.
  key(Qt::Key_Down);
  key(Qt::Key_Down);
  key(Qt::Key_Down);  // nothing below the last
  EXPECT_EQ(dialog.game(), 3);
  EXPECT_EQ(focused(), "image_game3");
  key(Qt::Key_Up);
  EXPECT_EQ(dialog.game(), 2);
  EXPECT_EQ(boxes(), (std::vector<int>{0, 1, 0, 1}));

  // Each stop of the path shows that it has the focus.
  const std::vector<std::string> path{"image_game3", "image_gametype", "UpDown1", "button_start"};
  // Tab from game 2 walks game 3, the board box, UpDown1 and Start. Each grab with the focus must
  // differ from one without it, and setFocus puts the focus back so the next Tab continues from
  // here.
  for (const std::string& name : path) {
    key(Qt::Key_Tab);
    ASSERT_EQ(focused(), name);
    QWidget* widget = dialog.focusWidget();
    const QImage withFocus = widget->grab().toImage();
    widget->clearFocus();
    const QImage without = widget->grab().toImage();
    widget->setFocus(Qt::TabFocusReason);
    EXPECT_NE(withFocus, without) << name;
  }
  // Back-tab returns to UpDown1, where two Downs take 3 to 1, a third stays at 1, and Up gives 2.
  key(Qt::Key_Backtab);
  key(Qt::Key_Down);
  key(Qt::Key_Down);
  EXPECT_EQ(scoreText(), QStringLiteral("1"));
  key(Qt::Key_Down);  // no lower than 1
  key(Qt::Key_Up);
  EXPECT_EQ(scoreText(), QStringLiteral("2"));
  // Back-tab reaches the board box, and Space flips it to 0 without starting. Two Tabs then reach
  // Start, and Space presses it.
  key(Qt::Key_Backtab);
  key(Qt::Key_Space);
  EXPECT_EQ(dialog.boardType(), 0);
  EXPECT_TRUE(log.empty());
  key(Qt::Key_Tab);
  key(Qt::Key_Tab);
  key(Qt::Key_Space);
  EXPECT_EQ(log, (std::vector<std::string>{"start 2 2 0", "settings, hidden"}));

  // Shown again, the focus is back on the chosen game; Enter starts at once.
  log.clear();
  // Opening again puts the focus on the chosen game 2, and Return starts with the kept score 2 and
  // board 0.
  open();
  EXPECT_EQ(focused(), "image_game2");
  key(Qt::Key_Return);
  EXPECT_EQ(log, (std::vector<std::string>{"start 2 2 0", "settings, hidden"}));
}

}  // namespace
}  // namespace kivane
