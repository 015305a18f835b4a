// The tally as the main window keeps it: read at start with a damaged file reported once, the
// players of the game offered by "View Tally", and each finished game counted.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include "client/ui/main_window.h"
#include "protocol/catalogue.h"
#include "records/lzrw1.h"
#include "records/tally_file.h"
#include "window_fixture.h"
#include "windows/tally_list.h"

namespace kivane {
namespace {

using namespace window_testing;

// Tests how the main window keeps the tally file. Each test runs windows against a file in its own
// scratch folder, feeds host messages that seat players and end games, then reads the tally
// window's lists and grid. open() builds a window whose message boxes are recorded in boxes_ and
// whose questions are all answered yes. seated() then puts Ann at seat 1 of a three-player game.
// The file is checked only after the window that wrote it has been closed or destroyed.
class WindowTally : public ::testing::Test {
 protected:
  // Each test gets a fresh temporary folder, so no tally file carries over from another test.
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

  QString file() const { return dir_.filePath(records::tallyFileName()); }
  void writeFile(const QByteArray& bytes) const {
    QFile out(file());
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
  }
  // A window of the player Ann, who connects nowhere (one launch parameter).
  std::unique_ptr<Tchat> open() {
    // The third launch option points the window at the scratch tally file instead of a default
    // location.
    LaunchOptions launch{{"Ann"}, 0, file()};
    WindowEffects effects;
    effects.messageBox = [this](const QString& text) { boxes_ << text; };
    effects.playSound = [](const QString&) {};
    effects.ask = [](const QString&) { return true; };
    auto window = std::make_unique<Tchat>(std::move(launch), std::move(effects));
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    return window;
  }
  // Ann in seat 1 of a game of three: Bob and Cy.
  static void seated(Tchat& window) {
    feed(window, proto::sendlogininfo(1));
    feed(window, proto::newplayerinfo({1, "Ann"}));
    feed(window, proto::existingplayers({2, "Bob"}));
    feed(window, proto::existingplayers({3, "Cy"}));
    feed(window, proto::startgame({"Ann", 3, 3}));
  }
  // Returns the rows of a list in the tally window, found by object name, in row order.
  static QStringList items(Tchat& window, const char* list) {
    QStringList texts;
    auto* widget = window.tallyList()->findChild<QListWidget*>(list);
    for (int i = 0; i < widget->count(); ++i) texts << widget->item(i)->text();
    return texts;
  }

  QTemporaryDir dir_;
  QStringList boxes_;
};

TEST_F(WindowTally, ViewTallyOffersTheOtherPlayersOfTheGame) {
  auto window = open();
  seated(*window);
  window->findChild<QAction*>("ViewTally1")->trigger();
  EXPECT_TRUE(window->tallyList()->isVisible());
  EXPECT_EQ(items(*window, "checklist"), (QStringList{"Bob", "Cy"}));  // no "<Waiting>", not Ann
}

TEST_F(WindowTally, FinishedGamesAreCountedAndKeptForTheNextStart) {
  {
    auto window = open();
    seated(*window);
    window->findChild<QAction*>("ViewTally1")->trigger();
    auto* checklist = window->tallyList()->findChild<QListWidget*>("checklist");
    // Row 1 is Cy, because the checklist lists Bob and then Cy.
    checklist->item(1)->setCheckState(Qt::Checked);  // tally Cy
    // Seat 3 (Cy) wins the first game, then a second game starts and seat 1 (Ann) wins it, so two
    // games are counted with Cy ticked.
    feed(*window, proto::winner({3, 0}));
    feed(*window, proto::startgame({"Ann", 3, 3}));
    feed(*window, proto::winner({1, 0}));
    window->close();
  }
  // boxes_ is shared by both windows, so this shows the first run reported nothing.
  EXPECT_TRUE(boxes_.isEmpty());

  auto window = open();
  const records::TallyGrid& grid = window->tallyList()->tally().grid();
  EXPECT_EQ(items(*window, "listbox_tally"), QStringList{"Cy"});
  EXPECT_EQ(grid.cell(1, 0), "2");
  EXPECT_EQ(grid.cell(2, 0), "1");
  const char* cy[] = {"Cy", "2", "1", "1", "0", "0", "0", "0", "0"};  // a new run
  for (int column = 0; column < 9; ++column) EXPECT_EQ(grid.cell(column, 1), cy[column]) << column;
}

TEST_F(WindowTally, ASpectatorCountsNothing) {
  auto window = open();
  feed(*window, proto::sendlogininfo(5));
  feed(*window, proto::newplayerinfo({5, "Ann"}));
  feed(*window, proto::existingplayers({1, "Bob"}));
  feed(*window, proto::existingplayers({2, "Cy"}));
  // Ann is connection 5, a spectator of Bob and Cy's two-player game, so seat 1's win must leave
  // the count at 0.
  feed(*window, proto::startgame({"Bob", 3, 2}));
  feed(*window, proto::winner({1, 0}));
  EXPECT_EQ(window->tallyList()->tally().grid().cell(1, 0), "0");
}

TEST_F(WindowTally, ADamagedFileIsReportedOnceAndKeptAside) {
  writeFile("not a tally");
  {
    auto window = open();
    // Hiding the window, showing it again and running the queued events would raise a second box
    // if the report were tied to showing; exactly one box is expected.
    window->hide();
    window->show();
    QCoreApplication::processEvents();
    // The message names the file with the platform's native separators.
    const QString name = QDir::toNativeSeparators(file());
    EXPECT_EQ(
        boxes_,
        QStringList{QString::fromStdString(records::lzrw1BadHeader(name.toStdString())) +
                    "\n\nThe tally starts empty. The damaged file was kept as " + name + ".bad."});
    EXPECT_EQ(window->tallyList()->tally().grid().rowCount(), 1);
  }
  // Read after the window is gone: the damaged bytes were kept unchanged under the same name with
  // ".bad" added.
  QFile bad(file() + QStringLiteral(".bad"));
  ASSERT_TRUE(bad.open(QIODevice::ReadOnly));
  EXPECT_EQ(bad.readAll(), "not a tally");
  // The end of the run wrote a good, empty tally in its place.
  EXPECT_TRUE(records::loadTallyFile(file()).error.isEmpty());
}

}  // namespace
}  // namespace kivane
