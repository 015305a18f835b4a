// The chat of the main window: what arrives is shown with its colours, links and smileys; what the
// input line, the phrase buttons and the chatter-sound menu send; the chat's options.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>

#include <string>
#include <vector>
#include "window_fixture.h"

#include "client/ui/chat_view.h"
#include "client/ui/main_window.h"
#include "protocol/catalogue.h"

namespace kivane {
namespace {

using client::ChatView;

// One fragment of the chat document as a test reads it.
struct Shown {
  QString text;
  // True when the fragment's format is an anchor, that is, a link.
  bool link = false;
  QString image;  // the picture's name, for a smiley
  QColor colour;
  bool bold = false;
  // The font point size, used to check the text-size options.
  double points = 0;
};

class ChatWindow : public ::testing::Test {
 protected:
  // The four callbacks, in order, record the text of each message box, each sound played, each
  // address opened and each block of bytes sent. The vectors are declared before window, so they
  // exist before the window can call back.
  ChatWindow()
      : window({{"Ann"}, 0}, {[this](const QString& text) { boxes.push_back(text.toStdString()); },
                              [this](const QString& name) { sounds.push_back(name.toStdString()); },
                              [this](const QString& url) { urls.push_back(url.toStdString()); },
                              [this](std::string_view bytes) { sent.emplace_back(bytes); }}) {}

  void SetUp() override {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The chat view is found by its object name. Every test reads the document and the links
    // through it.
    view = window.findChild<ChatView*>(QStringLiteral("mainchat"));
    ASSERT_NE(view, nullptr);
  }

  void feed(const std::string& bytes) { window_testing::feed(window, bytes); }
  // Logged in as seat 1, with Bo in seat 2.
  void login() {
    // Seat 1 is logged in first, then Ann and Bo arrive as players.
    feed(proto::sendlogininfo(1));
    feed(proto::newplayerinfo({1, "Ann"}));
    feed(proto::newplayerinfo({2, "Bo"}));
    ASSERT_TRUE(window.core().loggedin());
    sent.clear();
    sounds.clear();
  }
  // A chat line as the host relays it.
  void chat(int n, const std::string& text) { feed(proto::chat({n, text})); }

  template <typename T = QWidget>
  T* child(const QString& name) const {
    // EXPECT_NE only records the failure and still returns null, so callers that dereference the
    // result must assert on it first.
    T* found = window.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
  }
  void trigger(const char* action) {
    auto* item = child<QAction>(QLatin1StringView(action));
    ASSERT_NE(item, nullptr);
    item->trigger();
    // Queued work started by the action is run here, before the test checks its effects.
    QCoreApplication::processEvents();
  }
  QLineEdit* input() const { return child<QLineEdit>(QStringLiteral("mychat")); }
  void type(const QString& text) {
    // Return submits the line, so each call sends or rejects exactly what was typed.
    QTest::keyClicks(input(), text);
    QTest::keyClick(input(), Qt::Key_Return);
  }
  void clickPhrase(int button) {
    QTest::mouseClick(child<QToolButton>(QStringLiteral("b_phrase%1").arg(button)), Qt::LeftButton);
  }

  std::vector<Shown> block(int line) const {
    std::vector<Shown> out;
    // Line numbers count blocks from 0. Each fragment records its text, link flag, smiley name,
    // colour, boldness and point size.
    const QTextBlock found = view->document()->findBlockByNumber(line);
    for (auto it = found.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat format = it.fragment().charFormat();
      out.push_back({it.fragment().text(), format.isAnchor(),
                     format.isImageFormat() ? format.toImageFormat().name() : QString(),
                     format.foreground().color(), format.fontWeight() >= QFont::Bold,
                     format.fontPointSize()});
    }
    return out;
  }
  void clickLink(int number) { window_testing::clickLink(view, number); }

  std::vector<std::string> boxes;
  std::vector<std::string> sounds;
  std::vector<std::string> urls;
  std::vector<std::string> sent;
  Tchat window;
  ChatView* view = nullptr;
};

TEST_F(ChatWindow, ASendersNewColourRecoloursItsEarlierLines) {
  login();
  const int first = view->document()->blockCount();
  chat(2, "Bo chats: hello www.a.example|clRed");
  chat(3, "Cy chats: hi|clBlue");
  // The colour $00BBGGRR with value $0000FF00 is red 0, green 255, blue 0, which is lime. Bo's
  // earlier line at first takes it too. Cy's line between them keeps blue.
  chat(2, "Bo chats: again|$0000FF00");
  const QColor lime(0, 255, 0);
  for (int line : {first, first + 2}) {
    SCOPED_TRACE(line);
    const std::vector<Shown> items = block(line);
    ASSERT_FALSE(items.empty());
    // The block's user state holds the sender's seat, 2 for Bo.
    EXPECT_EQ(view->document()->findBlockByNumber(line).userState(), 2);
    for (const Shown& item : items) {
      SCOPED_TRACE(item.text.toStdString());
      if (item.link) {
        EXPECT_EQ(item.colour, ChatView::linkColour());
      } else {
        EXPECT_EQ(item.colour, lime);
        EXPECT_TRUE(item.bold);
      }
    }
  }
  for (const Shown& item : block(first + 1)) EXPECT_EQ(item.colour, QColor(0, 0, 255));
  EXPECT_EQ(view->document()->findBlockByNumber(first).text(),
            QStringLiteral("Bo chats:  hello www.a.example "));
}

TEST_F(ChatWindow, ShowsSmileysLinksAndTheRedFallback) {
  login();
  const int line = view->document()->blockCount();
  chat(2, "Bo chats: hi :)#15 see http://a.example/x a|b|clBlue");
  const std::vector<Shown> items = block(line);
  std::vector<QString> images;
  for (const Shown& item : items)
    if (!item.image.isEmpty()) images.push_back(item.image);
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0], QStringLiteral("smiley:5"));
  // The typed "|" cut the line, so "b|clBlue" is no colour: red.
  EXPECT_EQ(items.front().colour, QColor(255, 0, 0));
  // Each smiley's text before it gets its own closing space.
  EXPECT_EQ(view->document()
                ->findBlockByNumber(line)
                .text()
                .replace(QChar::ObjectReplacementCharacter, u'@')
                .toStdString(),
            "Bo chats:  hi  @ see http://a.example/x a ");
  ASSERT_EQ(view->linkurls(), QStringList{QStringLiteral("http://a.example/x")});
  // The document finds the picture it names.
  EXPECT_FALSE(
      view->loadResource(QTextDocument::ImageResource, QUrl(images[0])).value<QImage>().isNull());
}

TEST_F(ChatWindow, LinksOpenWithOneClickAfterClearAndPastTheHundredth) {
  login();
  chat(2, "Bo chats: www.first.example|clRed");
  chat(2, "Bo chats: file:///bin/sh#http:// here|clRed");
  clickLink(0);
  // clickLink counts links from 0 in the order they appear.
  EXPECT_EQ(urls, std::vector<std::string>{"http://www.first.example"});
  EXPECT_EQ(view->linkurls().size(), 1);  // the file word is no link

  trigger("ClearMainChat1");
  EXPECT_TRUE(view->document()->toPlainText().isEmpty());
  chat(2, "Bo chats: http://second.example|clRed");
  urls.clear();
  // After the clear, link numbering starts again at 0.
  clickLink(0);
  EXPECT_EQ(urls, std::vector<std::string>{"http://second.example"});

  for (int k = 1; k <= 105; ++k)
    chat(2, "Bo chats: http://l" + std::to_string(k) + ".example|clRed");
  urls.clear();
  // Index 0 is second.example and indices 1 to 105 are l1 to l105, so index 105 opens l105.
  clickLink(105);
  EXPECT_EQ(urls, std::vector<std::string>{"http://l105.example"});

  // With the keyboard: Tab goes from link to link, Return opens the one it stands on.
  urls.clear();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  view->setFocus();
  view->moveCursor(QTextCursor::Start);
  QTest::keyClick(view, Qt::Key_Tab);
  QTest::keyClick(view, Qt::Key_Tab);
  // From the start, the first Tab reaches second.example and the second reaches l1, so Return
  // opens l1.
  QTest::keyClick(view, Qt::Key_Return);
  EXPECT_EQ(urls, std::vector<std::string>{"http://l1.example"});
  // Opening a link by keyboard shows no message box.
  EXPECT_TRUE(boxes.empty());
}

TEST_F(ChatWindow, TypedLinesSendChatOrActionOnlyWhenLoggedIn) {
  // The prompt is real text in the line. Before login, Return sends nothing and leaves the typed
  // text in place.
  EXPECT_EQ(input()->text(), QStringLiteral("<Enter Chat Here>"));
  type(QStringLiteral("early"));
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(input()->text(), QStringLiteral("early"));  // the text stays
  input()->clear();

  login();
  // The chat colour is appended to every request as "|$00123456".
  window.setChatColour(0x00123456);
  struct Case {
    const char* typed;
    std::string request;
  };
  const Case cases[] = {
      {"hello", proto::chat({1, "hello|$00123456"})},
      {"/me waves", proto::action({1, "waves|$00123456"})},
      {"/meow", proto::action({1, "w|$00123456"})},
      {"/who", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    sent.clear();
    type(QLatin1StringView(c.typed));
    EXPECT_EQ(sent,
              c.request.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.request})
        << c.typed;
    // The line is cleared even when nothing is sent, as for "/who" and an empty line.
    EXPECT_TRUE(input()->text().isEmpty()) << c.typed;
  }
}

TEST_F(ChatWindow, PhraseButtonsPauseForOverAHundredTicks) {
  login();
  clickPhrase(2);
  // Phrase 9 falls within the pause after phrase 2, so only one action is sent.
  clickPhrase(9);
  ASSERT_EQ(sent, std::vector<std::string>{proto::action({1, "says: Good One!|clBlack"})});
  // After 101 timer ticks the pause is over, and phrase 7 sends "Thanks!".
  for (int i = 0; i < 101; ++i) window.Timer1Timer();
  clickPhrase(7);
  EXPECT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent.back(), proto::action({1, "says: Thanks!|clBlack"}));
  EXPECT_EQ(child(QStringLiteral("b_phrase8"))->toolTip(), QStringLiteral("Way To Go Teamie!"));
  EXPECT_EQ(child(QStringLiteral("b_phrase1"))->geometry(), QRect(410, 212, 25, 19));
  EXPECT_EQ(child(QStringLiteral("b_phrase9"))->geometry(), QRect(631, 212, 25, 19));
}

TEST_F(ChatWindow, ChatterSoundsAreSentPlayedOrShown) {
  login();
  trigger("Cancel1");
  trigger("wave10");
  // A chatter sound picked from the menu is sent with the player's own seat, 1.
  EXPECT_EQ(sent, std::vector<std::string>{proto::playasound({1, "wave10"})});

  // Heard even with the game's sounds off.
  trigger("PlaySounds1");
  feed(proto::playasound({2, "wave10"}));
  EXPECT_EQ(sounds, std::vector<std::string>{"wave10"});
  // Not a chatter sound: nobody else picks what this window plays.
  feed(proto::playasound({2, "winner"}));
  EXPECT_EQ(sounds.size(), 1u);

  // With this option the sound is shown as a blue chat line under the sender's name instead of
  // being played. The count of played sounds stays at 1.
  trigger("PlayerPhraseSounds1");
  const int lines = view->document()->blockCount();
  feed(proto::playasound({2, "wave10"}));
  ASSERT_EQ(view->document()->blockCount(), lines + 1);
  EXPECT_EQ(view->document()->lastBlock().text(), QStringLiteral("Bo:  <Chatter Sound> Yeehaa "));
  EXPECT_EQ(block(lines).front().colour, QColor(0, 0, 255));
  // Seat 5 makes neither a line nor a sound.
  feed(proto::playasound({5, "wave10"}));  // a spectator
  EXPECT_EQ(view->document()->blockCount(), lines + 1);
  EXPECT_EQ(sounds.size(), 1u);
}

TEST_F(ChatWindow, SmileyItemsGoIntoTheInputLine) {
  login();
  auto* popup = child<QMenu>(QStringLiteral("popup_smilies"));
  ASSERT_EQ(popup->actions().size(), 18);
  // Item index i inserts ":)#" followed by 10 + i, so index 2 gives ":)#12" and index 17 gives
  // ":)#27".
  popup->actions().at(2)->trigger();
  EXPECT_EQ(input()->text(), QStringLiteral(":)#12"));
  popup->actions().at(17)->trigger();
  EXPECT_EQ(input()->text(), QStringLiteral(":)#12:)#27"));
  // Each item is inserted at the cursor, which ends after both ten-character codes.
  EXPECT_EQ(input()->cursorPosition(), 10);
}

TEST_F(ChatWindow, AnotherTextSizeKeepsTheLastLineInView) {
  login();
  // Sixty lines overflow the view, so the scroll bar has a range to check.
  for (int i = 0; i < 60; ++i) chat(2, "Bo chats: line " + std::to_string(i) + "|clRed");
  QScrollBar* bar = view->verticalScrollBar();
  for (const char* size : {"N14", "N8", "N12", "N10"}) {
    SCOPED_TRACE(size);
    trigger(size);
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());
    QTextCursor end(view->document());
    end.movePosition(QTextCursor::End);
    // The end of the document must be visible inside the viewport after each size change, not only
    // scrolled to.
    EXPECT_TRUE(view->viewport()->rect().contains(view->cursorRect(end)));
  }
}

TEST_F(ChatWindow, OptionsChangeSizeScrollingAndSounds) {
  login();
  chat(2, "Bo chats: big www.a.example|clRed");
  trigger("N14");
  for (const Shown& item : block(view->document()->blockCount() - 1))
    EXPECT_EQ(item.points, 14) << item.text.toStdString();
  chat(2, "Bo chats: later|clRed");
  for (const Shown& item : block(view->document()->blockCount() - 1)) EXPECT_EQ(item.points, 14);

  trigger("ScrollChatOff2");
  // The two ScrollChatOff items mirror each other. While checked, new lines leave the scroll
  // position where it is.
  EXPECT_TRUE(child<QAction>(QStringLiteral("ScrollChatOff1"))->isChecked());
  view->verticalScrollBar()->setValue(0);
  for (int i = 0; i < 40; ++i) chat(2, "Bo chats: line|clRed");
  EXPECT_EQ(view->verticalScrollBar()->value(), 0);
  trigger("ScrollChatOff1");
  EXPECT_FALSE(child<QAction>(QStringLiteral("ScrollChatOff2"))->isChecked());
  chat(2, "Bo chats: last|clRed");
  EXPECT_GT(view->verticalScrollBar()->value(), 0);
  // Ctrl+S reaches one of the two items, and both follow.
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QTest::keyClick(input(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(child<QAction>(QStringLiteral("ScrollChatOff1"))->isChecked());
  EXPECT_TRUE(child<QAction>(QStringLiteral("ScrollChatOff2"))->isChecked());
  trigger("ScrollChatOff2");
  // Turning automatic scrolling back on jumps straight to the bottom.
  EXPECT_EQ(view->verticalScrollBar()->value(), view->verticalScrollBar()->maximum());

  feed(proto::newplayerinfo({3, "Cy"}));
  ASSERT_FALSE(sounds.empty());  // "entered"
  sounds.clear();
  // Turning game sounds off stops the sound that a player's arrival plays.
  trigger("PlaySounds1");
  feed(proto::newplayerinfo({4, "Di"}));
  EXPECT_TRUE(sounds.empty());
}

}  // namespace
}  // namespace kivane
