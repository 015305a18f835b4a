// The help window's pages and the about window's address, offscreen, clicked with the mouse.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QtTest/QTest>
#include <string>
#include <vector>

#include "protocol/version.h"
#include "windows/about.h"
#include "windows/help.h"

namespace kivane {
namespace {

// Converts to std::string so that EXPECT_EQ compares and prints plain standard strings.
std::string text(const QString& s) {
  return s.toStdString();
}

TEST(Help, EveryPageOpensWithItsCaption) {
  int abouts = 0;
  // The About callback only counts its calls, so the test can check that one click on the About
  // button reaches it exactly once.
  Thelp help([&] { ++abouts; });
  help.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
  // The label is looked up and read on each call, so every check sees the caption as it is after
  // the latest click.
  auto caption = [&] { return text(help.findChild<QLabel*>("label_caption")->text()); };
  // Before any click, the window already shows the first page, memo1, under the Overview caption.
  EXPECT_EQ(text(help.currentPage()->objectName()), "memo1");
  EXPECT_EQ(caption(), "Overview");

  // Each page with words that only it carries, so that a page built from the wrong file shows.
  struct Page {
    const char* caption;
    const char* words;
  };
  const Page pages[] = {
      {"Overview", "board-and-card game"},
      {"Connecting", "TCP port 7772"},
      {"Game Play", "I have no moves"},
      {"Scoring", "from 1 to 10"},
      {"Documentation", "Version 1.0.2.1"},
      {"License", "WITHOUT WARRANTY"},
      {"Options", "Just Watch"},
      {"The Lobby", "lobby launcher"},
  };
  // Backwards, so that no page is in front by chance of the one before.
  for (int page = Thelp::kPages; page >= 1; --page) {
    // Buttons are numbered from 1, so button n checks pages[n - 1]; the table has eight entries,
    // which Thelp::kPages must not exceed.
    const Page& expected = pages[page - 1];
    SCOPED_TRACE(expected.caption);
    auto* button = help.findChild<QPushButton*>(QStringLiteral("SelButton%1").arg(page));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(text(button->text()), expected.caption);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(caption(), expected.caption);
    // The page in front must carry the number of its button: for example, SelButton5 must bring
    // memo5 forward.
    EXPECT_EQ(text(help.currentPage()->objectName()), "memo" + std::to_string(page));
    EXPECT_TRUE(help.currentPage()->isVisible());
    EXPECT_TRUE(help.currentPage()->isReadOnly());
    EXPECT_TRUE(help.currentPage()->toPlainText().contains(QLatin1StringView(expected.words)));
  }

  QTest::mouseClick(help.findChild<QPushButton*>("button_about"), Qt::LeftButton);
  EXPECT_EQ(abouts, 1);
  QTest::mouseClick(help.findChild<QPushButton*>("button_done"), Qt::LeftButton);
  EXPECT_FALSE(help.isVisible());
}

TEST(Url, SchemeComesBeforeTheAddressAndNothingOpensWithout) {
  using Type = TURL::URLType;
  // The scheme is put before the address: "file", "ftp", "gopher", "http" and "https" take "://",
  // the other four take ":", and None leaves the address bare.
  const std::pair<Type, const char*> cases[] = {
      {Type::File, "file://x"}, {Type::Ftp, "ftp://x"},     {Type::Gopher, "gopher://x"},
      {Type::Http, "http://x"}, {Type::Https, "https://x"}, {Type::Mailto, "mailto:x"},
      {Type::News, "news:x"},   {Type::Telnet, "telnet:x"}, {Type::Wais, "wais:x"},
      {Type::None, "x"},
  };
  for (const auto& [type, expected] : cases) {
    std::vector<std::string> opened;
    // Each open call returns true and passes the full address to the callback; comparing whole
    // vectors also checks that the callback ran exactly once.
    EXPECT_TRUE(TURL(QStringLiteral("x"), type).open([&](const QString& url) {
      opened.push_back(text(url));
    }));
    EXPECT_EQ(opened, std::vector<std::string>{expected});
  }
  bool called = false;
  // A TURL built with no arguments refuses to open and never calls the callback.
  EXPECT_FALSE(TURL().open([&](const QString&) { called = true; }));
  EXPECT_FALSE(called);
  // When no type is given, http is used.
  EXPECT_EQ(text(TURL(QStringLiteral("x")).fullUrl()), "http://x");
}

TEST(About, ShowsTheVersionAndOpensTheHomePageFromLinkAndLogo) {
  std::vector<std::string> opened;
  Tabout about([&](const QString& url) { opened.push_back(text(url)); });
  about.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
  EXPECT_EQ(text(about.findChild<QLabel*>("version")->text()), std::string(kVersion));
  // This pins kVersion itself, so any change to the version number must also change this test.
  EXPECT_EQ(std::string(kVersion), "1.0.2");
  EXPECT_TRUE(about.findChild<QLabel*>("label_credits")->text().contains("Kivane developers"));
  // The link and the logo each report the same home page, so two clicks leave two equal entries.
  for (const char* name : {"label_url", "image_aboutlogo"})
    QTest::mouseClick(about.findChild<QLabel*>(name), Qt::LeftButton);
  EXPECT_EQ(opened,
            (std::vector<std::string>{"https://kivane.example/", "https://kivane.example/"}));
  // Pressed on the link but let go beside it: no click.
  auto* link = about.findChild<QLabel*>("label_url");
  QTest::mousePress(link, Qt::LeftButton);
  // The release lands ten pixels left of the label, outside it, so it must not count as a click.
  QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(-10, 5));
  EXPECT_EQ(opened.size(), 2u);
  QTest::mouseClick(about.findChild<QPushButton*>("button_done"), Qt::LeftButton);
  EXPECT_FALSE(about.isVisible());
}

}  // namespace
}  // namespace kivane
