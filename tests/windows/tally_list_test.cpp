// The tally list window, offscreen: choosing whom to tally, deleting with its question, resetting,
// and how a finished game shows.
#include "windows/tally_list.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "records/tally_file.h"

namespace kivane {
namespace {

using records::TallyGrid;

// A grid as a previous run left it: Ann with 4 games (1 hers, 2 mine, 1 neither; 3 this run).
TallyGrid previousRun() {
  TallyGrid grid;
  // Row 0 holds the user's own totals, which the window shows as mylabel_1 (9) and mylabel_2 (5).
  grid.setCell(1, 0, "9");
  grid.setCell(2, 0, "5");
  grid.appendRow("Ann");
  // Ann's counters fill columns 1 to 8 of row 1, all-time values first and this-run values after.
  const char* counters[] = {"4", "1", "2", "1", "3", "1", "1", "1"};
  for (int column = 1; column <= 8; ++column) grid.setCell(column, 1, counters[column - 1]);
  // Bob is given no counters at all.
  grid.appendRow("Bob");
  return grid;
}

class TallyList : public ::testing::Test {
 protected:
  // Each question is recorded and answered with the next of `answers`.
  TallyList()
      : window_(previousRun(), {}, [this](const QString& question) {
          questions_ << question;
          // Each question uses up one answer; once answers_ is empty, every further question is
          // answered no.
          return !answers_.isEmpty() && answers_.takeFirst();
        }) {}

  QListWidget* list(const char* name) { return window_.findChild<QListWidget*>(name); }
  QString label(const QString& name) { return window_.findChild<QLabel*>(name)->text(); }
  QStringList items(const char* name) {
    QStringList texts;
    for (int i = 0; i < list(name)->count(); ++i) texts << list(name)->item(i)->text();
    return texts;
  }
  QStringList checked(const char* name) {
    QStringList texts;
    for (int i = 0; i < list(name)->count(); ++i)
      if (list(name)->item(i)->checkState() == Qt::Checked) texts << list(name)->item(i)->text();
    return texts;
  }
  // The user's click on an item's check box toggles it.
  void clickCheck(const char* name, int row) {
    QListWidgetItem* item = list(name)->item(row);
    // The check state is flipped directly instead of by a mouse click, so the window reacts only
    // to the change of state.
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
  }
  QStringList panel() {
    // Ten texts: two name labels and then label_1 to label_8, in that order.
    QStringList texts{label("label_hisnametop"), label("label_hisname")};
    for (int n = 1; n <= 8; ++n) texts << label(QStringLiteral("label_%1").arg(n));
    return texts;
  }

  QStringList questions_;
  QList<bool> answers_;
  Ttallylist window_;
};

TEST_F(TallyList, StartsANewRunOfThePreviousTally) {
  EXPECT_EQ(window_.windowTitle(), QStringLiteral("Kivane- Tally List"));
  EXPECT_EQ(items("listbox_tally"), (QStringList{"Ann", "Bob"}));
  EXPECT_EQ(checked("listbox_tally"), (QStringList{"Ann", "Bob"}));
  EXPECT_EQ(label("mylabel_1"), "9");
  EXPECT_EQ(label("mylabel_2"), "5");

  list("listbox_tally")->setCurrentRow(0);
  // Ann's all-time counters 4, 1, 2, 1 are kept, but her this-run counters show 0 because a new
  // run has started, even though the grid held 3, 1, 1, 1.
  EXPECT_EQ(panel(),
            (QStringList{"Ann's Tally", "Ann Wins:", "4", "1", "2", "1", "0", "0", "0", "0"}));
}

TEST_F(TallyList, CheckingAPlayerOfTheGameTalliesHimOnce) {
  window_.loadchecklist({"Cy", "Ann"});
  // Only Ann is already in the tally, so she is the only one who starts checked.
  EXPECT_EQ(checked("checklist"), QStringList{"Ann"});

  clickCheck("checklist", 0);  // Cy
  EXPECT_EQ(items("listbox_tally"), (QStringList{"Ann", "Bob", "Cy"}));
  EXPECT_EQ(checked("listbox_tally"), (QStringList{"Ann", "Bob", "Cy"}));
  // Four rows: the own row 0, Ann, Bob and Cy.
  EXPECT_EQ(window_.tally().grid().rowCount(), 4);

  // Unchecking a tallied name here removes nobody, and the check stays to say so.
  clickCheck("checklist", 1);  // Ann
  clickCheck("checklist", 0);  // Cy
  EXPECT_EQ(window_.tally().grid().rowCount(), 4);
  // Both names stay checked after being unchecked, and the grid still has four rows.
  EXPECT_EQ(checked("checklist"), (QStringList{"Cy", "Ann"}));
  EXPECT_TRUE(questions_.isEmpty());
}

TEST_F(TallyList, UncheckingATalliedPlayerAsksBeforeDeleting) {
  window_.loadchecklist({"Ann"});
  answers_ = {false};
  clickCheck("listbox_tally", 0);
  EXPECT_EQ(questions_, QStringList{"This will delete Ann's Tally, Are you want to delete it?"});
  EXPECT_EQ(checked("listbox_tally"), (QStringList{"Ann", "Bob"}));
  // After a "no" answer, Ann keeps her check and her game count.
  EXPECT_EQ(window_.tally().grid().cell(1, 1), "4");

  answers_ = {true};
  clickCheck("listbox_tally", 0);
  EXPECT_EQ(items("listbox_tally"), QStringList{"Bob"});
  EXPECT_EQ(window_.tally().names(), std::vector<std::string>{"Bob"});
  // The deletion also clears Ann's check in the game's checklist.
  EXPECT_EQ(checked("checklist"), QStringList{});
}

TEST_F(TallyList, ResetAsksAndThenForgetsEverything) {
  list("listbox_tally")->setCurrentRow(0);
  QPushButton* reset = window_.findChild<QPushButton*>("button_reset");
  answers_ = {false};
  QTest::mouseClick(reset, Qt::LeftButton);
  EXPECT_EQ(questions_, QStringList{"Are you sure you want to reset the Tally?"});
  EXPECT_EQ(items("listbox_tally").size(), 2);

  answers_ = {true};
  QTest::mouseClick(reset, Qt::LeftButton);
  EXPECT_TRUE(items("listbox_tally").isEmpty());
  for (const char* own : {"mylabel_1", "mylabel_2", "mylabel_3", "mylabel_4"})
    EXPECT_EQ(label(own), "0") << own;
  for (int n = 1; n <= 8; ++n) EXPECT_EQ(label(QStringLiteral("label_%1").arg(n)), "0");
  // Only row 0 is left after the reset.
  EXPECT_EQ(window_.tally().grid().rowCount(), 1);
}

TEST_F(TallyList, AFinishedGameShowsInTotalsAndInTheSelectedPanel) {
  list("listbox_tally")->setCurrentRow(0);
  // Players Ann and Cy, with Ann as winner: the user's games go from 9 to 10, and the user's wins
  // stay at 5.
  window_.addgame({"Ann", "Cy"}, "Ann");
  EXPECT_EQ(items("checklist"), (QStringList{"Ann", "Cy"}));
  EXPECT_EQ(label("mylabel_1"), "10");
  EXPECT_EQ(label("mylabel_2"), "5");
  // Ann's games go from 4 to 5 and her wins from 1 to 2; her this-run games and wins each go from
  // 0 to 1.
  EXPECT_EQ(panel(),
            (QStringList{"Ann's Tally", "Ann Wins:", "5", "2", "2", "1", "1", "1", "0", "0"}));
  // "addtomine" as the winner counts the game as the user's win: mylabel_2 goes from 5 to 6, and
  // label_3 goes from 2 to 3.
  window_.addgame({"Ann", "Cy"}, "addtomine");
  EXPECT_EQ(label("mylabel_2"), "6");
  EXPECT_EQ(panel()[4], "3");  // Your Wins, all-time
}

TEST(TallyListFile, WrittenWhenTheWindowGoesAtTheEnd) {
  QTemporaryDir dir;
  const QString file = dir.filePath(records::tallyFileName());
  {
    // The window lives only inside this block, because the file is written when the window is
    // destroyed and must be read after that.
    Ttallylist window(previousRun(), file);
    window.addgame({"Bob"}, "addtomine");
  }
  const records::TallyLoad load = records::loadTallyFile(file);
  ASSERT_TRUE(load.error.isEmpty());
  Ttallylist next(load.grid);
  // One more game, so the own count goes from 9 to 10.
  EXPECT_EQ(next.tally().grid().cell(1, 0), "10");
  EXPECT_EQ(next.tally().grid().cell(3, 2), "1");  // Bob: my win, kept
  EXPECT_EQ(next.tally().grid().cell(7, 2), "0");  // but a new run
}

}  // namespace
}  // namespace kivane
