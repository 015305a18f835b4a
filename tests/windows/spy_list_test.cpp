// The spy list window, offscreen, driven with the mouse: which spectator "Remove From Game" acts
// on, and when it sends nothing.
#include "windows/spy_list.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QtTest/QTest>
#include <optional>
#include <vector>

namespace kivane {
namespace {

class SpyList : public ::testing::Test {
 protected:
  SpyList() : window_([this](int slot) { kicked_.push_back(slot); }) {}

  void SetUp() override {
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
  }

  QListWidget* list() const { return window_.findChild<QListWidget*>("listbox_spys"); }
  QAction* kickItem() const { return window_.findChild<QAction*>("popup_kickhim"); }
  // The middle of line `row`, or a point below the last line for -1.
  QPoint at(int row) const {
    if (row >= 0) return list()->visualItemRect(list()->item(row)).center();
    return {list()->viewport()->width() / 2, list()->viewport()->height() - 4};
  }
  // Points at `row` and right-clicks there, through the window system as a person's mouse does;
  // returns the menu that opened.
  QMenu* rightClick(int row) {
    const QPoint inWindow = list()->viewport()->mapTo(&window_, at(row));
    QTest::mouseMove(window_.windowHandle(), inWindow);
    QTest::mouseClick(window_.windowHandle(), Qt::RightButton, {}, inWindow);
    QCoreApplication::processEvents();
    return window_.findChild<QMenu*>("popup_kick");
  }
  void chooseRemove(QMenu* menu) {
    ASSERT_TRUE(menu->isVisible());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(kickItem()).center());
    QCoreApplication::processEvents();
  }

  std::vector<int> kicked_;
  Tspylist window_;
};

TEST_F(SpyList, RemoveFromGameActsOnThePointedLineWhileItsSpyIsStillThere) {
  struct Case {
    const char* what;
    QStringList lines;
    int selected;
    int pointed;  // -1: the empty part below the lines
    std::optional<QStringList> linesWhileMenuIsUp;
    std::vector<int> kicks;
  };
  const QStringList eveAndFinn{"5: Eve", "6: Finn + Co"};
  const Case cases[] = {
      {"the line under the pointer, not the selected one", eveAndFinn, 1, 0, {}, {5}},
      {"the empty part of the list", eveAndFinn, 0, -1, {}, {}},
      {"text before the colon that is no number", {"Eve: 5"}, 0, 0, {}, {}},
      {"the pointed spy left while the menu was up",
       eveAndFinn,
       1,
       0,
       QStringList{"6: Finn + Co"},
       {}},
      {"another spy left; the pointed one moved up a line",
       eveAndFinn,
       0,
       1,
       QStringList{"6: Finn + Co"},
       {6}},
  };
  window_.setKickEnabled(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kicked_.clear();
    window_.setSpys(c.lines);
    list()->setCurrentRow(c.selected);
    QMenu* menu = rightClick(c.pointed);
    EXPECT_EQ(window_.tag(), c.pointed);
    if (c.linesWhileMenuIsUp) window_.setSpys(*c.linesWhileMenuIsUp);
    chooseRemove(menu);
    EXPECT_EQ(kicked_, c.kicks);
  }
}

TEST_F(SpyList, TagFollowsThePointerOverTheLines) {
  window_.setSpys({"5: Eve", "6: Finn + Co"});
  // Each point differs from the one before: a move to where the pointer already is is no move.
  for (int row : {-1, 1, 0, -1, 1}) {
    QTest::mouseMove(window_.windowHandle(), list()->viewport()->mapTo(&window_, at(row)));
    QCoreApplication::processEvents();
    EXPECT_EQ(window_.tag(), row) << row;
  }
}

TEST_F(SpyList, OnlyTheHostMayRemoveAndDoneHides) {
  window_.setSpys({"5: Eve"});
  EXPECT_FALSE(kickItem()->isEnabled());
  QMenu* menu = rightClick(0);
  chooseRemove(menu);
  EXPECT_EQ(kicked_, std::vector<int>{});

  window_.setKickEnabled(true);
  EXPECT_TRUE(kickItem()->isEnabled());
  QTest::mouseClick(window_.findChild<QPushButton*>("button_done"), Qt::LeftButton);
  EXPECT_FALSE(window_.isVisible());
  EXPECT_TRUE(window_.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

}  // namespace
}  // namespace kivane
