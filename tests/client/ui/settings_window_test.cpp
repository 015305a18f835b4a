// The main window and its settings file, in a scratch folder: what the window shows after the
// host confirmed its connection, what each change writes, what closing writes, and a restart.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>

#include "client/ui/chat_view.h"
#include "client/ui/main_window.h"
#include "host/net/tcp_host.h"
#include "protocol/catalogue.h"
#include "window_fixture.h"
#include "windows/download.h"
#include "windows/game_start.h"

namespace kivane {
namespace {

using window_testing::feed;

// Every key, as the window writes them once it shows these options.
const QByteArray kStored =
    "[Kivne]\nTextsize=12\nTop=10\nLeft=20\nWidth=760\nHeight=560\nTextcolor=clRed\n"
    "Botspeed=1250\nBotlevel=strong\nTurnsound=1\nPlaytoscore=7\nBoardtype=0\nTiles=wood\n"
    "Playerphrasesounds=false\nPlaysounds=false\nAutosort=false\nPhrase3=Well played!\n";

// Each test gets a fresh QTemporaryDir, so the settings file is absent unless a test stores one;
// `boxes` gathers every message box the window would show, and several tests expect it to stay
// empty.
class SettingsWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // The file lies in a subfolder that does not exist yet; `store` creates it with mkpath, and
    // `open()` without an argument points the window at this path.
    path = dir.filePath(QStringLiteral("Kivane/vovorudir.ini"));
  }

  // A window that joins nowhere: the test plays its host.
  std::unique_ptr<Tchat> open(const QString& settings) {
    // Message boxes are recorded, sounds dropped, the third effect left empty and sends swallowed,
    // so the window writes to no socket and the test feeds the host's side itself.
    auto window = std::make_unique<Tchat>(
        LaunchOptions{.parameters = {"Ann"}, .port = 0, .settingsFile = settings},
        WindowEffects{[this](const QString& text) { boxes << text; },
                      [](const QString&) {},
                      {},
                      [](std::string_view) {}});
    window->show();
    // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions that return
    // void.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    return window;
  }
  std::unique_ptr<Tchat> open() { return open(path); }
  // The host confirms the window's own connection, and so the settings are read.
  static void connect(Tchat& window) {
    // The host first gives the window player number 1, then names that player "Ann" as in the
    // launch parameters; after both, the window counts as logged in.
    feed(window, proto::sendlogininfo(1));
    feed(window, proto::newplayerinfo({1, "Ann"}));
    ASSERT_TRUE(window.core().loggedin());
  }

  QByteArray file() const {
    QFile f(path);
    // A missing or unreadable file reads as empty bytes, so a byte comparison fails visibly
    // instead of crashing.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  void store(const QByteArray& bytes) const {
    // A failing ASSERT here returns from this helper only; the test goes on, and its own checks
    // then fail against the unwritten file.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }

  static QAction* item(const Tchat& window, const char* name) {
    auto* found = window.findChild<QAction*>(QLatin1StringView(name));
    // A missing action fails the test and yields null, which `ticked` reads as unchecked and
    // `trigger` skips.
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  static bool ticked(const Tchat& window, const char* name) {
    const QAction* found = item(window, name);
    return found && found->isChecked();
  }
  static void trigger(const Tchat& window, const char* name) {
    if (QAction* found = item(window, name)) found->trigger();
    // Handles what the action queued before the test reads the window or the file.
    QCoreApplication::processEvents();
  }
  static int textSize(const Tchat& window) {
    // Assumes the "mainchat" view exists; there is no null check.
    return window.findChild<client::ChatView*>(QStringLiteral("mainchat"))->textSize();
  }
  static QString phrase(const Tchat& window, int button) {
    return window.findChild<QToolButton*>(QStringLiteral("b_phrase%1").arg(button))->toolTip();
  }
  // The order is top, left, width, height, taken from the frame geometry, which includes the
  // decoration: kStored's Top=10, Left=20, Width=760, Height=560 read back as {10, 20, 760, 560}.
  static records::Placement placement(const Tchat& window) {
    const QRect frame = window.frameGeometry();
    return {frame.top(), frame.left(), frame.width(), frame.height()};
  }
  // Answers the colour dialog that "Text Color" is about to open.
  static void chooseColourSoon(QColor colour) {
    // A zero-delay timer fires inside the event loop that the modal dialog runs, so this must be
    // called before the action that opens the dialog.
    QTimer::singleShot(0, [colour] {
      auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      dialog->setCurrentColor(colour);
      dialog->accept();
    });
  }
  // The change table below shows that pressing Start writes the board and score keys: a click on
  // "image_gametype" turns Boardtype=0 into 1, and a playto of 4 becomes Playtoscore=4.
  static void startGame(Tchat& window, bool toggleBoard, int playto) {
    Tgamestart* dialog = window.gameStartDialog();
    dialog->show();
    if (toggleBoard)
      QTest::mouseClick(dialog->findChild<QWidget*>(QStringLiteral("image_gametype")),
                        Qt::LeftButton);
    dialog->setPlayto(playto);
    QTest::mouseClick(dialog->findChild<QWidget*>(QStringLiteral("button_start")), Qt::LeftButton);
  }

  QTemporaryDir dir;
  QString path;
  QStringList boxes;
};

TEST_F(SettingsWindow, TheConfirmedConnectionAppliesEveryKey) {
  // A size as no save writes it, so that a save at closing would show.
  const QByteArray stored = QByteArray(kStored).replace("Textsize=12", "Textsize=+12");
  store(stored);
  auto window = open();
  // Until the host confirms the connection, the window keeps the options it starts with.
  EXPECT_TRUE(ticked(*window, "N10"));
  EXPECT_TRUE(ticked(*window, "PlaySounds1"));
  // Only from here on do the stored keys replace the starting options.
  connect(*window);

  EXPECT_EQ(textSize(*window), 12);
  EXPECT_TRUE(ticked(*window, "N12"));
  EXPECT_FALSE(ticked(*window, "N10"));
  EXPECT_EQ(placement(*window), (records::Placement{10, 20, 760, 560}));
  EXPECT_EQ(window->chatColour(), client::kRedColour);
  EXPECT_EQ(window->gameStartDialog()->boardType(), 0);
  EXPECT_EQ(window->gameStartDialog()->playto(), 7);
  // 1250 ms is the Slow item; Fast gives 250, as the next test and the change table show.
  EXPECT_EQ(window->botSpeedMs(), 1250);
  EXPECT_TRUE(ticked(*window, "Slow1"));
  EXPECT_FALSE(ticked(*window, "Normal1"));
  EXPECT_EQ(window->botLevel(), BotLevel::Strong);
  EXPECT_TRUE(ticked(*window, "BotLevelStrong1"));
  EXPECT_FALSE(ticked(*window, "BotLevelClassic1"));
  // Turnsound=1 ticks New; the Classic item writes Turnsound=0.
  EXPECT_TRUE(ticked(*window, "New1"));
  EXPECT_TRUE(window->core().view().turnSoundNew);
  EXPECT_EQ(phrase(*window, 3), QStringLiteral("Well played!"));
  // Phrase 4 has no key in the file, so its built-in text stays while phrase 3 comes from the
  // file.
  EXPECT_EQ(phrase(*window, 4), QStringLiteral("Excellent!"));
  EXPECT_FALSE(ticked(*window, "PlaySounds1"));
  EXPECT_FALSE(ticked(*window, "PlayerPhraseSounds1"));
  EXPECT_FALSE(ticked(*window, "AutoSort1"));
  EXPECT_FALSE(window->core().view().autoSort);

  // Closing a window that was not moved writes nothing.
  window->close();
  EXPECT_EQ(file(), stored);
  EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(SettingsWindow, AFileWithoutTheSectionGivesTheDefaults) {
  // Keys under another section are ignored: Textsize=14 and Top=300 do not apply.
  store("[Other]\nTextsize=14\nTop=300\n");
  auto window = open();
  trigger(*window, "Fast1");  // the user's choice before the file is read is written at once
  connect(*window);
  // The defaults: size 8, black text, play to 3, board type 1, sounds and auto sort on.
  EXPECT_EQ(textSize(*window), 8);
  EXPECT_TRUE(ticked(*window, "N8"));
  EXPECT_EQ(placement(*window), records::kResetPlacement);
  EXPECT_EQ(window->chatColour(), client::kBlackColour);
  EXPECT_EQ(window->botSpeedMs(), 250);
  EXPECT_TRUE(ticked(*window, "Fast1"));
  EXPECT_TRUE(ticked(*window, "PlaySounds1"));
  EXPECT_TRUE(ticked(*window, "AutoSort1"));
  EXPECT_EQ(window->gameStartDialog()->playto(), 3);
  EXPECT_EQ(window->gameStartDialog()->boardType(), 1);
}

TEST_F(SettingsWindow, ValuesOutOfRangeOrOfTheWrongCaseFallBack) {
  // The lower-case section and the upper-case key still apply (size 11 below), while "False", "cl
  // Red", "ten" and the out-of-range numbers fall back.
  store(
      "[kivne]\nTEXTSIZE=11\nPlaysounds=False\nBotspeed=999\nTextcolor=cl Red\nTiles=Classic\n"
      "Top=-4000\nLeft=abc\nWidth=100000\nHeight=-5\nPlaytoscore=ten\nBoardtype=7\n");
  auto window = open();
  // The dialog gets values of its own before the file is read, so the checks below can tell a kept
  // value from a replaced one.
  window->gameStartDialog()->setPlayto(9);
  window->gameStartDialog()->changebox(0);
  connect(*window);

  EXPECT_EQ(textSize(*window), 11);
  // 11 matches none of the menu sizes, so no size item is ticked although the text shows at 11.
  for (const char* size : {"N8", "N10", "N12", "N14"}) EXPECT_FALSE(ticked(*window, size)) << size;
  EXPECT_TRUE(ticked(*window, "PlaySounds1"));
  EXPECT_TRUE(ticked(*window, "Normal1"));
  EXPECT_EQ(window->chatColour(), client::kBlackColour);
  EXPECT_EQ(window->gameStartDialog()->playto(), 9);  // not a number: the dialog keeps its own
  EXPECT_EQ(window->gameStartDialog()->boardType(), 1);
  // On the screen, as big as it allows, and no smaller than the window gets.
  const QRect screen = window->screen()->availableGeometry();
  EXPECT_TRUE(screen.contains(window->frameGeometry()))
      << window->frameGeometry().x() << "," << window->frameGeometry().y();
  EXPECT_EQ(window->frameGeometry().width(), screen.width());
  EXPECT_GE(window->height(), Tchat::kMinClientHeight);

  // The next save writes the set's name as it was written, and the size as it is shown.
  trigger(*window, "AutoSort1");
  const records::Settings saved = records::readSettings(records::ProfileText(file().toStdString()));
  EXPECT_EQ(saved.tiles, "Classic");
  EXPECT_EQ(saved.textsize, 11);
  EXPECT_FALSE(saved.autosort);
}

TEST_F(SettingsWindow, EachChangeWritesItsOwnKeyAndLeavesTheRest) {
  // Every key line in kStored sits between two newlines, so matching "\n" + "key=value" + "\n"
  // finds only a whole line and never part of another key.
  store(kStored);
  auto window = open();
  connect(*window);
  struct Change {
    const char* name;
    std::function<void(Tchat&)> act;
    QByteArray before;
    QByteArray after;
  };
  // The changes run in order on one window, each starting from the file the previous one left, so
  // every `before` must be the value still in the file at that point.
  const Change changes[] = {
      {"Play Sounds", [](Tchat& w) { trigger(w, "PlaySounds1"); }, "Playsounds=false",
       "Playsounds=true"},
      {"Player Phrase Sounds", [](Tchat& w) { trigger(w, "PlayerPhraseSounds1"); },
       "Playerphrasesounds=false", "Playerphrasesounds=true"},
      {"Auto Sort", [](Tchat& w) { trigger(w, "AutoSort1"); }, "Autosort=false", "Autosort=true"},
      {"Bot Speed", [](Tchat& w) { trigger(w, "Fast1"); }, "Botspeed=1250", "Botspeed=250"},
      {"Bot Level", [](Tchat& w) { trigger(w, "BotLevelClassic1"); }, "Botlevel=strong",
       "Botlevel=classic"},
      {"Turn Sound", [](Tchat& w) { trigger(w, "Classic1"); }, "Turnsound=1", "Turnsound=0"},
      {"Text Size", [](Tchat& w) { trigger(w, "N14"); }, "Textsize=12", "Textsize=14"},
      {"Text Color",
       [](Tchat& w) {
         // Pure green, (0, 128, 0), is written as clGreen.
         chooseColourSoon(QColor(0, 128, 0));
         trigger(w, "TextColor1");
       },
       "Textcolor=clRed", "Textcolor=clGreen"},
      {"the game start's board", [](Tchat& w) { startGame(w, true, 7); }, "Boardtype=0",
       "Boardtype=1"},
      {"the game start's score", [](Tchat& w) { startGame(w, false, 4); }, "Playtoscore=7",
       "Playtoscore=4"},
  };
  for (const Change& change : changes) {
    const QByteArray before = file();
    // Without this guard, a missing line would leave `expected` equal to `before` and a change
    // that wrote nothing would pass.
    ASSERT_TRUE(before.contains("\n" + change.before + "\n")) << change.name;
    change.act(*window);
    QByteArray expected = before;
    expected.replace("\n" + change.before + "\n", "\n" + change.after + "\n");
    EXPECT_EQ(file(), expected) << change.name;
  }
}

TEST_F(SettingsWindow, ChosenOptionsSurviveARestart) {
  records::Placement moved{};
  {
    // The first window is destroyed at the end of this block, before the second one reads the same
    // file.
    auto first = open();
    connect(*first);
    trigger(*first, "N12");
    chooseColourSoon(QColor(0x40, 0x80, 0xC0));
    trigger(*first, "TextColor1");
    trigger(*first, "Slow1");
    trigger(*first, "BotLevelStrong1");
    trigger(*first, "PlaySounds1");
    trigger(*first, "PlayerPhraseSounds1");
    trigger(*first, "AutoSort1");
    trigger(*first, "New1");
    startGame(*first, true, 6);
    first->move(30, 40);
    // Read after the move, so this is the placement closing should store.
    moved = placement(*first);
    first->close();
  }
  auto second = open();
  connect(*second);
  EXPECT_EQ(textSize(*second), 12);
  EXPECT_TRUE(ticked(*second, "N12"));
  // Red 0x40, green 0x80, blue 0xC0 read back as 0xC08040: blue in the high byte, red in the low
  // one.
  EXPECT_EQ(second->chatColour(), 0xC08040u);
  EXPECT_TRUE(ticked(*second, "Slow1"));
  EXPECT_EQ(second->botSpeedMs(), 1250);
  EXPECT_TRUE(ticked(*second, "BotLevelStrong1"));
  EXPECT_EQ(second->botLevel(), BotLevel::Strong);
  // Both sounds and auto sort start on by default, so a single trigger each leaves them off.
  EXPECT_FALSE(ticked(*second, "PlaySounds1"));
  EXPECT_FALSE(ticked(*second, "PlayerPhraseSounds1"));
  EXPECT_FALSE(ticked(*second, "AutoSort1"));
  EXPECT_TRUE(ticked(*second, "New1"));
  EXPECT_EQ(second->gameStartDialog()->playto(), 6);
  EXPECT_EQ(second->gameStartDialog()->boardType(), 0);
  EXPECT_EQ(placement(*second), moved);
}

// Without `connect` the file is never read: closing writes the placement, the auto-sort change was
// written at once, and every other key must keep kStored's value.
TEST_F(SettingsWindow, ClosingBeforeTheSettingsWereReadWritesOnlyThePlacement) {
  store(kStored);
  {
    auto window = open();
    trigger(*window, "AutoSort1");  // the user's own change in this run, written at once
    window->close();
  }
  const records::Settings stored =
      records::readSettings(records::ProfileText(kStored.toStdString()));
  records::Settings expected = stored;
  expected.autosort = true;
  const records::Settings after = records::readSettings(records::ProfileText(file().toStdString()));
  // The placement is taken from the file, since it is wherever the window happened to open; the
  // last check only proves it differs from kStored's.
  expected.placement = after.placement;
  EXPECT_EQ(after, expected);
  EXPECT_NE(after.placement, stored.placement);
}

TEST_F(SettingsWindow, ResetScreenLocationIsWrittenAtClosing) {
  store(kStored);
  auto window = open();
  connect(*window);
  // The window moves at once, but the file is untouched until closing.
  trigger(*window, "ResetScreenLocation1");
  EXPECT_EQ(placement(*window), records::kResetPlacement);
  EXPECT_EQ(file(), kStored);  // nothing at once
  window->close();
  const auto after = records::readSettings(records::ProfileText(file().toStdString()));
  EXPECT_EQ(after.placement, records::kResetPlacement);
}

TEST_F(SettingsWindow, AWindowWiderThanTheWorkAreaIsStoredFifteenPixelsNarrower) {
  store(kStored);
  auto window = open();
  connect(*window);
  const QRect area = window->screen()->availableGeometry();
  // The frame's extra width is added so that the frame, not the client area, ends up 20 pixels
  // wider than the work area.
  const int frame = window->frameGeometry().width() - window->width();
  window->resize(area.width() + 20 - frame, window->height());
  const records::Placement shown = placement(*window);
  ASSERT_EQ(shown.width, area.width() + 20);
  window->close();
  const auto after = records::readSettings(records::ProfileText(file().toStdString()));
  // With a 1920-pixel work area, a 1940-pixel frame is stored as 1925, 15 narrower.
  EXPECT_EQ(after.placement,
            (records::Placement{shown.top, shown.left, area.width() + 5, shown.height}));
}

TEST_F(SettingsWindow, ASaveThatCannotBeWrittenIsSaidOnce) {
  // A file where the folder should be: nothing can be written below it.
  const QString blocker = dir.filePath(QStringLiteral("blocker"));
  {
    QFile f(blocker);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  // The folder would be a regular file, so no save can create it; three saves fail below, yet the
  // chat reports it once and no box appears.
  auto window = open(QDir(blocker).filePath(QStringLiteral("vovorudir.ini")));
  connect(*window);
  trigger(*window, "PlaySounds1");
  trigger(*window, "PlaySounds1");
  trigger(*window, "N14");
  window->drawFrame();
  const QString chat =
      window->findChild<client::ChatView*>(QStringLiteral("mainchat"))->document()->toPlainText();
  EXPECT_EQ(chat.count(QStringLiteral("Your settings could not be saved to ")), 1)
      << chat.toStdString();
  EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(SettingsWindow, AFileThatCannotBeReadIsSaidAndNotWrittenOver) {
  // One byte past 1 MiB: the file is refused as unreadable, the defaults apply, and the later save
  // leaves those bytes as they are, each failure reported once.
  const QByteArray huge((1 << 20) + 1, 'x');
  store(huge);
  auto window = open();
  connect(*window);
  EXPECT_TRUE(ticked(*window, "N8"));  // the defaults
  trigger(*window, "N14");
  window->close();
  window->drawFrame();
  const QString chat =
      window->findChild<client::ChatView*>(QStringLiteral("mainchat"))->document()->toPlainText();
  EXPECT_EQ(chat.count(QStringLiteral("Your settings could not be read from ")), 1)
      << chat.toStdString();
  EXPECT_EQ(chat.count(QStringLiteral("Your settings could not be saved to ")), 1)
      << chat.toStdString();
  EXPECT_EQ(file(), huge);
}

// The host of this process plays its computer seats at the speed and level the window shows,
// from the moment they are chosen.
TEST_F(SettingsWindow, TheOwnHostsBotsFollowBotSpeedAndLevelAtOnce) {
  store("[Kivne]\nBotspeed=250\nBotlevel=strong\n");
  // Without parameters the window hosts its own solo game, and the host in this process gets the
  // stored speed and level before seat 1 is named "You".
  Tchat window(
      LaunchOptions{.parameters = {}, .port = 0, .settingsFile = path},
      WindowEffects{[this](const QString& text) { boxes << text; }, [](const QString&) {}});
  window.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.core().view().seats[1].name == "You"; },
                              window_testing::kWaitMs));
  ASSERT_NE(window.host(), nullptr);
  EXPECT_EQ(window.host()->core().botSpeed(), 250);
  trigger(window, "Slow1");
  EXPECT_EQ(window.host()->core().botSpeed(), 1250);
  EXPECT_TRUE(file().contains("\nBotspeed=1250\n"));
  // Every seat gets the level, not only the computer's seat.
  for (int seat = 1; seat <= kSeats; ++seat)
    EXPECT_EQ(window.host()->core().botLevel(seat), BotLevel::Strong) << seat;
  trigger(window, "BotLevelClassic1");
  for (int seat = 1; seat <= kSeats; ++seat)
    EXPECT_EQ(window.host()->core().botLevel(seat), BotLevel::Classic) << seat;
  EXPECT_TRUE(file().contains("\nBotlevel=classic\n"));
}

// A solo start offers the lobby download as the settings file configures it; a multi-player
// start, from the lobby already, does not.
TEST_F(SettingsWindow, ASoloStartOffersTheConfiguredDownload) {
  struct Case {
    const char* name;
    std::vector<std::string> parameters;
    QByteArray stored;
    // `shown` is whether the download panel is visible; `offered` is whether its get button is
    // enabled, checked only when the panel is shown.
    bool shown;
    bool offered;
  };
  const Case cases[] = {
      {"solo, installer configured",
       {},
       "[Kivne]\nLobbyinstaller=https://lobby.example/setup.sh\nLobbyinstallersha256=00\n",
       true,
       true},
      {"solo, nothing configured", {}, "[Kivne]\nTextsize=12\n", true, false},
      {"joining a game",
       {"Ann", "127.0.0.1", "true"},
       "[Kivne]\nLobbyinstaller=https://lobby.example/setup.sh\n",
       false,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case rewrites the same file and builds its own window on the stack, destroyed at the
    // end of the loop body.
    store(c.stored);
    Tchat window(
        LaunchOptions{.parameters = c.parameters, .port = 0, .settingsFile = path},
        WindowEffects{[this](const QString& text) { boxes << text; }, [](const QString&) {}});
    window.show();
    auto* download = window.findChild<Tdownload*>(QStringLiteral("download"));
    ASSERT_NE(download, nullptr);
    EXPECT_EQ(download->isVisible(), c.shown);
    if (c.shown) {
      EXPECT_EQ(download->findChild<QWidget*>(QStringLiteral("getbutton"))->isEnabled(), c.offered);
    }
  }
}

}  // namespace
}  // namespace kivane
