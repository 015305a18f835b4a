// What the window system is given as the titles of the program's windows.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "app/application_name.h"
#include "client/ui/main_window.h"
#include "windows/game_start.h"
#include "windows/tally_list.h"

namespace kivane {
namespace {

TEST(WindowTitles, AreTheCaptionsAlone) {
  nameApplication();
  EXPECT_EQ(QGuiApplication::applicationName(), QStringLiteral("Kivane"));
  // A display name that was set explicitly is appended to every title that does not end with it
  // ("Kivane - Game Start — Kivane"); one that was not follows the application's name.
  QGuiApplication::setApplicationName(QStringLiteral("probe"));
  EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("probe"));
  nameApplication();

  Tchat window({{"Ann"}, 0}, {[](const QString&) {}, [](const QString&) {}});
  const std::pair<QWidget*, const char*> windows[] = {
      {&window, "Kivane"},
      {window.gameStartDialog(), "Kivane - Game Start"},
      {window.tallyList(), "Kivane- Tally List"},
      {window.findChild<QWidget*>("spylist"), "Kivane - Spys"},
      {window.findChild<QWidget*>("help"), "Kivane - Help File"},
      {window.findChild<QWidget*>("about"), "Kivane - About"},
  };
  for (const auto& [shown, caption] : windows) {
    ASSERT_NE(shown, nullptr) << caption;
    EXPECT_EQ(shown->windowTitle().toStdString(), caption);
  }
}

}  // namespace
}  // namespace kivane
