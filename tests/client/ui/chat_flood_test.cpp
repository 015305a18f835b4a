// The chat against a hostile host: lines as long as a message may be, and more lines than anyone
// reads, go through the window's own dispatch while a key press waits; the window must answer it
// promptly, keep its memory, and still show the lines it keeps rightly.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <string>
#include <vector>

#include "client/ui/chat_view.h"
#include "client/ui/main_window.h"
#include "input_probe.h"
#include "protocol/catalogue.h"
#include "protocol/limits.h"
#include "window_fixture.h"

#if KIVANE_ADDRESS_SANITIZER
// The sanitizer keeps freed blocks aside (256 MB of them by default) to catch late uses, and they
// stay resident: a flood of lines would count them as the window's memory. This binary keeps
// fewer aside.
extern "C" const char* __asan_default_options() {
  return "quarantine_size_mb=16";
}
#endif

namespace kivane {
namespace {

using client::ChatView;

// Input may wait this long for the window's own work, and the window may grow this much, whatever
// the host sends. Both hold with a wide margin under AddressSanitizer. The wait is judged in the
// thread's processor time: on a machine shared with other builds and tests the wall-clock wait
// also holds every moment the thread was not running, which says nothing of the window (a run
// beside four sanitizer builds on two cores waited 323 ms by the clock for work that fits the
// bound). The wall-clock wait is kept in the test's record.
constexpr double kMaxInputWaitMs = 100;
constexpr long kMaxGrowthKb = 100 * 1024;
// Time enough for ten thousand messages at one a tick under AddressSanitizer.
constexpr int kDrainMs = 240'000;

std::string longChat(const std::string& unit, std::size_t count) {
  std::string line = "Bo chats: ";
  for (std::size_t i = 0; i < count; ++i) line += unit;
  return proto::chat({2, line + "|clRed"});
}

class ChatFlood : public ::testing::Test {
 protected:
  ChatFlood()
      : window({{"Ann"}, 0}, {[](const QString&) {}, [](const QString&) {},
                              [this](const QString& url) { urls.push_back(url.toStdString()); },
                              [](std::string_view) {}}) {}

  void SetUp() override {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    view = window.findChild<ChatView*>(QStringLiteral("mainchat"));
    ASSERT_NE(view, nullptr);
    window_testing::feed(window, proto::sendlogininfo(1) + proto::newplayerinfo({1, "Ann"}) +
                                     proto::newplayerinfo({2, "Bo"}) +
                                     proto::newplayerinfo({3, "Cy"}));
    ASSERT_TRUE(window.core().loggedin());
  }

  struct Cost {
    double inputWaitMs = 0;  // the window's own work while a key press waited
    double wallWaitMs = 0;
    long growthKb = 0;
  };
  // Hands `bytes` to the window as its connection does and lets its timer dispatch them, while
  // key presses wait for it.
  Cost send(const std::string& bytes) {
    testing::InputProbe probe(window.findChild<QLineEdit*>(QStringLiteral("mychat")));
    const long before = testing::residentKb();
    probe.start();
    window.core().received(bytes);
    EXPECT_TRUE(testing::runUntil([&] { return window.core().queuedLines() == 0; }, kDrainMs));
    // The last message's frame and its painting.
    testing::runUntil([&] { return false; }, 50);
    probe.stop();
    QCoreApplication::processEvents();
    EXPECT_GT(probe.handled(), 0);
    RecordProperty("wall_clock_wait_ms", std::to_string(probe.longestWaitMs()));
    return {probe.longestBusyMs(), probe.longestWaitMs(), testing::residentKb() - before};
  }

  void expectNewestLines(int lines, QColor cys);

  std::vector<std::string> urls;
  Tchat window;
  ChatView* view = nullptr;
};

struct LongCase {
  const char* why;
  std::string message;
  qsizetype shownAtLeast;  // characters of the line the chat view shows
};

TEST_F(ChatFlood, AMessageAsLongAsAllowedIsCutAndInputWaitsNoLonger) {
  const std::size_t longest = limits::kMaxUnterminated - 100;
  const LongCase cases[] = {
      {"30,000 one-letter words", longChat("w ", longest / 2 - 10), 1000},
      {"12,000 smiley codes", longChat(":)#15", longest / 5 - 10), 400},
      {"links, each its own item", longChat("www.a.example ", longest / 14 - 10), 1000},
      {"a name that the window shows in its system line",
       proto::newplayerinfo({4, std::string(longest, 'N')}), limits::kMaxNameBytes},
  };
  for (const LongCase& c : cases) {
    SCOPED_TRACE(c.why);
    ASSERT_LT(c.message.size(), limits::kMaxUnterminated);
    const Cost cost = send(c.message);
    EXPECT_LT(cost.inputWaitMs, kMaxInputWaitMs);
    EXPECT_LT(cost.growthKb, kMaxGrowthKb);
    // What is shown is the line's first bytes, plus the space the view puts after each part.
    const QString shown = view->document()->lastBlock().text();
    EXPECT_GE(shown.size(), c.shownAtLeast);
    EXPECT_LE(shown.toUtf8().size(), static_cast<qsizetype>(limits::kMaxChatLineBytes) * 2);
  }
}

// Bo and Cy chat in turn, each line with a link. Bo changes between two colours with every line
// (red, then blue); Cy keeps green, or takes a colour never seen before every time.
std::string chatInTurn(int lines, bool newColoursForCy) {
  std::string bytes;
  for (int i = 0; i < lines; ++i) {
    const bool bo = i % 2 == 0;
    const std::string colour = bo                ? (i % 4 == 0 ? "clRed" : "clBlue")
                               : newColoursForCy ? std::to_string(i)
                                                 : "clGreen";
    bytes += proto::chat({bo ? 2 : 3, (bo ? "Bo" : "Cy") + std::string(" chats: line ") +
                                          std::to_string(i) + " http://l" + std::to_string(i) +
                                          ".example|" + colour});
  }
  return bytes;
}

// After chatInTurn(lines): the newest lines, each link opening its own address, each line in its
// sender's last colour.
void ChatFlood::expectNewestLines(int lines, QColor cys) {
  // Older lines may still be taking their sender's last colour, a few at a frame.
  window.drawFrame();
  QTextDocument* document = view->document();
  const int kept = document->blockCount();
  ASSERT_LE(kept, limits::kMaxChatViewLines);
  ASSERT_GT(kept, limits::kMaxChatViewLines * 9 / 10);
  const int first = lines - kept;
  EXPECT_EQ(document->firstBlock().text(), QStringLiteral("%1 chats:  line %2 http://l%2.example ")
                                               .arg(first % 2 == 0 ? "Bo" : "Cy")
                                               .arg(first));
  EXPECT_EQ(document->lastBlock().text(),
            QStringLiteral("Cy chats:  line %1 http://l%1.example ").arg(lines - 1));

  ASSERT_EQ(view->linkurls().size(), kept);
  EXPECT_EQ(view->linkurls().front(), QStringLiteral("http://l%1.example").arg(first));
  urls.clear();
  window_testing::clickLink(view, 0);
  window_testing::clickLink(view, kept - 1);
  EXPECT_EQ(urls, (std::vector<std::string>{"http://l" + std::to_string(first) + ".example",
                                            "http://l" + std::to_string(lines - 1) + ".example"}));
  // Neither the links nor the colours pile up formats in the document.
  EXPECT_LE(document->allFormats().size(), limits::kMaxChatViewFormats);

  const QColor bos = (lines - 2) % 4 == 0 ? QColor(255, 0, 0) : QColor(0, 0, 255);
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    const bool bo = block.text().startsWith(u'B');
    EXPECT_EQ(block.userState(), bo ? 2 : 3) << block.blockNumber();
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat format = it.fragment().charFormat();
      const QColor expected = format.isAnchor() ? ChatView::linkColour() : bo ? bos : cys;
      ASSERT_EQ(format.foreground().color(), expected)
          << block.blockNumber() << " " << it.fragment().text().toStdString();
    }
  }
}

TEST_F(ChatFlood, TenThousandLinesKeepTheNewestWithTheirLinksAndColours) {
  constexpr int kLines = 10'000;
  const Cost cost = send(chatInTurn(kLines, false));
  EXPECT_LT(cost.inputWaitMs, kMaxInputWaitMs);
  EXPECT_LT(cost.growthKb, kMaxGrowthKb);
  expectNewestLines(kLines, QColor(0, 128, 0));
}

// Each new colour leaves the document a format it never forgets, until it is built again.
TEST_F(ChatFlood, ColoursWithoutEndAreForgottenWithTheirLines) {
  const int lines = 2 * limits::kMaxChatViewFormats + 1000;
  window_testing::feed(window, chatInTurn(lines, true));
  const int last = lines - 1;  // Cy's last colour, $00BBGGRR as a number
  expectNewestLines(lines, QColor(last & 0xFF, (last >> 8) & 0xFF, (last >> 16) & 0xFF));
}

}  // namespace
}  // namespace kivane
