// The phrase editor opened from the main window, in a scratch folder: what "Done" puts on the
// buttons and into the settings file, what the close box keeps, and what a restart shows.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/main_window.h"
#include "protocol/catalogue.h"
#include "window_fixture.h"
#include "windows/phrase_list.h"

namespace kivane {
namespace {

using window_testing::feed;

// A file with a foreign section, a comment and keys of our own that the editor must leave alone.
const QByteArray kStored =
    "[Lobby]\nPhrase3=not ours\n\n[Kivne]\n; kept by hand\nTextsize=12\nMine=yes\n";

class PhraseWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    path = dir.filePath(QStringLiteral("vovorudir.ini"));
  }

  // A window that joins nowhere and has logged in as seat 1: the test plays its host.
  std::unique_ptr<Tchat> open() {
    auto window = std::make_unique<Tchat>(
        LaunchOptions{.parameters = {"Ann"}, .port = 0, .settingsFile = path},
        WindowEffects{[](const QString&) {},
                      [](const QString&) {},
                      {},
                      [this](std::string_view bytes) { sent.emplace_back(bytes); }});
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    feed(*window, proto::sendlogininfo(1));
    feed(*window, proto::newplayerinfo({1, "Ann"}));
    EXPECT_TRUE(window->core().loggedin());
    sent.clear();
    return window;
  }

  QByteArray file() const {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  void store(const QByteArray& bytes) const {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }

  // "Phrase List" from the View menu.
  static Tphrases* openEditor(Tchat& window) {
    auto* item = window.findChild<QAction*>(QStringLiteral("PrhaseList1"));
    EXPECT_NE(item, nullptr);
    if (item) item->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.phraseList()->isVisible());
    return window.phraseList();
  }
  static QLineEdit* field(Tphrases* editor, int n) {
    return editor->findChild<QLineEdit*>(QStringLiteral("phrase%1").arg(n));
  }
  // Replaces the field's text by typing, as the player does.
  static void retype(Tphrases* editor, int n, const QString& text) {
    QLineEdit* edit = field(editor, n);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
  }
  static void done(Tphrases* editor) {
    QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("button_done")),
                      Qt::LeftButton);
  }
  static QString tooltip(const Tchat& window, int button) {
    return window.findChild<QToolButton*>(QStringLiteral("b_phrase%1").arg(button))->toolTip();
  }
  // What a click on the button sends; the pause between phrases is waited out first.
  std::string clickPhrase(Tchat& window, int button) {
    for (int i = 0; i < 101; ++i) window.Timer1Timer();
    sent.clear();
    QTest::mouseClick(window.findChild<QToolButton*>(QStringLiteral("b_phrase%1").arg(button)),
                      Qt::LeftButton);
    return sent.size() == 1 ? sent.front() : std::string("sent ") + std::to_string(sent.size());
  }

  QTemporaryDir dir;
  QString path;
  std::vector<std::string> sent;
};

TEST_F(PhraseWindow, DoneChangesAButtonAtOnceAndAfterARestart) {
  store(kStored);
  {
    auto window = open();
    Tphrases* editor = openEditor(*window);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Kivane - Phrase Buttons "));
    // The fields hold the buttons' phrases, not texts of their own.
    EXPECT_EQ(field(editor, 3)->text(), QStringLiteral("Nice Try!"));
    EXPECT_EQ(field(editor, 9)->text(), QStringLiteral("Good Game Everyone!"));
    retype(editor, 3, QStringLiteral("Well played!"));
    done(editor);

    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(tooltip(*window, 3), QStringLiteral("Well played!"));
    EXPECT_EQ(clickPhrase(*window, 3), proto::action({1, "says: Well played!|clBlack"}));
    EXPECT_EQ(file(), kStored +
                          "Phrase1=Way To Go!\nPhrase2=Good One!\nPhrase3=Well played!\n"
                          "Phrase4=Excellent!\nPhrase5=Brilliant!\nPhrase6=Wow, WTG!\n"
                          "Phrase7=Thanks!\nPhrase8=Way To Go Teamie!\n"
                          "Phrase9=Good Game Everyone!\n");
  }
  auto restarted = open();
  EXPECT_EQ(tooltip(*restarted, 3), QStringLiteral("Well played!"));
  EXPECT_EQ(tooltip(*restarted, 4), QStringLiteral("Excellent!"));
  EXPECT_EQ(clickPhrase(*restarted, 3), proto::action({1, "says: Well played!|clBlack"}));
  EXPECT_EQ(field(openEditor(*restarted), 3)->text(), QStringLiteral("Well played!"));
}

TEST_F(PhraseWindow, ASavedEmptyPhraseIsEmptyNowAndBuiltInAfterARestart) {
  {
    auto window = open();
    Tphrases* editor = openEditor(*window);
    retype(editor, 5, QString());
    done(editor);
    EXPECT_EQ(tooltip(*window, 5), QString());
    EXPECT_EQ(clickPhrase(*window, 5), proto::action({1, "says: |clBlack"}));
    EXPECT_TRUE(file().contains("\nPhrase5=\n"));
  }
  auto restarted = open();
  EXPECT_EQ(tooltip(*restarted, 5), QStringLiteral("Brilliant!"));
  EXPECT_EQ(clickPhrase(*restarted, 5), proto::action({1, "says: Brilliant!|clBlack"}));
}

TEST_F(PhraseWindow, TheCloseBoxKeepsNothing) {
  store(kStored);
  auto window = open();
  Tphrases* editor = openEditor(*window);
  retype(editor, 2, QStringLiteral("Oops"));
  editor->close();

  EXPECT_FALSE(editor->isVisible());
  EXPECT_EQ(tooltip(*window, 2), QStringLiteral("Good One!"));
  EXPECT_EQ(clickPhrase(*window, 2), proto::action({1, "says: Good One!|clBlack"}));
  EXPECT_EQ(file(), kStored);
  // Opened again, the editor shows the button's phrase, not the abandoned edit.
  EXPECT_EQ(field(openEditor(*window), 2)->text(), QStringLiteral("Good One!"));
}

TEST_F(PhraseWindow, PhrasesAreStoredAsTypedUpToFiftyCharacters) {
  const QString longer = QStringLiteral("%1|").arg(QString(49, QLatin1Char('x')));
  {
    auto window = open();
    Tphrases* editor = openEditor(*window);
    retype(editor, 6, QStringLiteral("/me waves"));
    retype(editor, 7, longer + QStringLiteral("cut"));
    done(editor);
    EXPECT_EQ(clickPhrase(*window, 6), proto::action({1, "waves|clBlack"}));
    EXPECT_EQ(tooltip(*window, 7), longer);
    EXPECT_TRUE(file().contains("\nPhrase6=/me waves\n"));
    EXPECT_TRUE(file().contains("\nPhrase7=" + longer.toUtf8() + "\n"));
  }
  auto restarted = open();
  EXPECT_EQ(tooltip(*restarted, 6), QStringLiteral("/me waves"));
  EXPECT_EQ(clickPhrase(*restarted, 6), proto::action({1, "waves|clBlack"}));
  EXPECT_EQ(tooltip(*restarted, 7), longer);
}

}  // namespace
}  // namespace kivane
