// The main window's spy list, help and about windows: the menu items that show them, the list
// kept with the host's announcements, and a spectator removed over loopback by the hosting player.
#include <gtest/gtest.h>

#include <QAction>
#include <QHostAddress>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTcpSocket>
#include <QTest>
#include <array>
#include <memory>
#include <string>

#include "client/ui/main_window.h"
#include "protocol/catalogue.h"
#include "window_fixture.h"

namespace kivane {
namespace {

using namespace window_testing;

// Checks the spy list window against the host's messages. A test either feeds announcements
// straight into a window or, as the host, joins real loopback sockets, then reads the list's rows
// through lines() and finds the list, its popup item and the menu actions by object name.
// SpyWindow builds a window with silent message boxes and sounds and shows it before each test.
// HostSpyWindow reuses it with no launch parameters, so the window hosts its own game. Whether the
// remove item is enabled tells a host from a guest.
QStringList lines(const QListWidget* list) {
  QStringList texts;
  for (int row = 0; row < list->count(); ++row) texts << list->item(row)->text();
  return texts;
}

class SpyWindow : public ::testing::Test {
 protected:
  // One launch parameter and port 0 mean the window connects nowhere, and the test plays the host
  // by feeding its messages.
  explicit SpyWindow(LaunchOptions launch = {{"Ann"}, 0})
      : window(std::move(launch), {[](const QString&) {}, [](const QString&) {}}) {}

  void SetUp() override {
    window.show();
    // Widgets are looked up and clicked only once the window is exposed; a failure here ends the
    // test before its body runs.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  QWidget* spylist() const { return window.findChild<QWidget*>("spylist"); }
  QListWidget* spys() const { return window.findChild<QListWidget*>("listbox_spys"); }
  QAction* removeItem() const { return window.findChild<QAction*>("popup_kickhim"); }
  // Finds a menu action by object name and fires it as a menu click would; a missing name is
  // printed with the failure.
  void trigger(const char* item) {
    auto* action = window.findChild<QAction*>(QLatin1StringView(item));
    ASSERT_NE(action, nullptr) << item;
    action->trigger();
  }

  Tchat window;
};

TEST_F(SpyWindow, MenuItemsShowTheSpyListHelpAndAbout) {
  for (const char* item : {"SpyList1", "Content1", "About1"}) {
    SCOPED_TRACE(item);
    auto* action = window.findChild<QAction*>(QLatin1StringView(item));
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->isEnabled());
  }
  // Each target is checked hidden first, so its visibility after the trigger comes from that menu
  // item alone.
  for (const auto& [item, shown] : {std::pair{"SpyList1", "spylist"}, std::pair{"Content1", "help"},
                                    std::pair{"About1", "about"}}) {
    SCOPED_TRACE(item);
    auto* target = window.findChild<QWidget*>(QLatin1StringView(shown));
    ASSERT_NE(target, nullptr);
    EXPECT_FALSE(target->isVisible());
    trigger(item);
    EXPECT_TRUE(target->isVisible());
  }
  // The help window's "About" brings up the same about window.
  window.findChild<QWidget*>("about")->hide();
  QTest::mouseClick(window.findChild<QWidget*>("help")->findChild<QWidget*>("button_about"),
                    Qt::LeftButton);
  EXPECT_TRUE(window.findChild<QWidget*>("about")->isVisible());
}

TEST_F(SpyWindow, ListFollowsTheHostAndAGuestMayNotRemove) {
  trigger("SpyList1");
  // Logged in as seat 2 and not hosting, so the remove item must stay disabled. Hal and Ann hold
  // seats and never enter the list; only connections 5 and 6 do.
  feed(window, proto::sendlogininfo(2));
  feed(window, proto::newplayerinfo({2, "Ann"}));
  feed(window, proto::existingplayers({1, "Hal"}));
  feed(window, proto::newplayerinfo({5, "Eve"}));
  feed(window, proto::newplayerinfo({6, "Finn + Co"}));
  EXPECT_EQ(lines(spys()), (QStringList{"5: Eve", "6: Finn + Co"}));
  EXPECT_FALSE(removeItem()->isEnabled());
  feed(window, proto::playerdisconnected({5, "Eve"}));
  EXPECT_EQ(lines(spys()), QStringList{"6: Finn + Co"});
  // Somebody the list never had leaves: nothing changes.
  feed(window, proto::playerdisconnected({7, "Gus"}));
  // Number 6 leaves under the name "Finn" and the entry "6: Finn + Co" stays, so a departure is
  // not matched on the number alone.
  feed(window, proto::playerdisconnected({6, "Finn"}));
  EXPECT_EQ(lines(spys()), QStringList{"6: Finn + Co"});
}

// The hosting player's window with three players seated and a fifth connection spying.
class HostSpyWindow : public SpyWindow {
 protected:
  // With no launch parameters the window hosts a game on loopback, with its own player at seat 1
  // shown as "You".
  HostSpyWindow() : SpyWindow({{}, 0}) {}
};

TEST_F(HostSpyWindow, HostRemovesTheSpyUnderThePointer) {
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return window.findChild<QLabel*>("label_playername1")->text() == "You"; }, kWaitMs));
  std::array<QTcpSocket, 4> guests;
  const std::array<const char*, 4> names{"Bob", "Cleo", "Dan", "Eve"};
  // The guests fill seats 2, 3 and 4; the fourth, Eve, finds the seats full and enters the spy
  // list as connection 5.
  for (int i = 0; i < 4; ++i) joinHost(window, guests[i], i + 2, names[i]);
  ASSERT_TRUE(QTest::qWaitFor([&] { return lines(spys()) == QStringList{"5: Eve"}; }, kWaitMs));
  EXPECT_TRUE(removeItem()->isEnabled());

  trigger("SpyList1");
  QWidget* list = spylist();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
  // The row's centre is in viewport coordinates, and mapping it into the list window gives the
  // point the window-system events need. Moving the pointer there first puts it over Eve, so the
  // popup acts on her.
  const QPoint eve =
      spys()->viewport()->mapTo(list, spys()->visualItemRect(spys()->item(0)).center());
  QTest::mouseMove(list->windowHandle(), eve);
  QTest::mouseClick(list->windowHandle(), Qt::RightButton, {}, eve);
  auto* menu = list->findChild<QMenu*>("popup_kick");
  ASSERT_TRUE(menu->isVisible());
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(removeItem()).center());

  // The host closes only Eve's socket: the list empties while the three seated guests stay
  // connected.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return guests[3].state() == QAbstractSocket::UnconnectedState; }, kWaitMs));
  EXPECT_TRUE(QTest::qWaitFor([&] { return spys()->count() == 0; }, kWaitMs));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(guests[i].state(), QAbstractSocket::ConnectedState) << i;
}

}  // namespace
}  // namespace kivane
