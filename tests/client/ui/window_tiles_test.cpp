// The "Tiles" menu of the main window: the sets it lists from the tile folders, and what loading
// one does to a game on the table. Bitmaps are made in a scratch folder; host messages go straight
// into the client's rules.

#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "client/ui/board_view.h"
#include "client/ui/main_window.h"
#include "look/pictures.h"
#include "look/tile_strip.h"
#include "protocol/catalogue.h"
#include "window_fixture.h"

namespace kivane {
namespace {

using namespace window_testing;
using client::HandCard;
using tile_testing::tileColour;
using tile_testing::tileStrip;

// Lays out the files of the tile folders "first" and "second" before the window starts, as its
// menu is built once.
struct TileFolders {
  explicit TileFolders(const std::vector<std::pair<const char*, QImage>>& first,
                       const std::vector<std::pair<const char*, QImage>>& second = {}) {
    EXPECT_TRUE(root.isValid());
    write(QStringLiteral("first"), first);
    write(QStringLiteral("second"), second);
  }
  QString folder(const char* name) const { return root.filePath(QLatin1StringView(name)); }
  QStringList folders() const { return {folder("first"), folder("second")}; }

  void write(const QString& name, const std::vector<std::pair<const char*, QImage>>& files) {
    const QDir dir(root.filePath(name));
    EXPECT_TRUE(dir.mkpath(QStringLiteral(".")));
    for (const auto& [file, image] : files) {
      const QString path = dir.filePath(QLatin1StringView(file));
      if (image.isNull()) {
        // Not an image at all.
        QFile junk(path);
        EXPECT_TRUE(junk.open(QIODevice::WriteOnly));
        junk.write("no picture here");
      } else {
        EXPECT_TRUE(image.save(path, "BMP")) << file;
      }
    }
  }

  QTemporaryDir root;
};

const QImage kFullStrip = tileStrip(2400, 40);

class WindowTiles : public ::testing::Test {
 protected:
  explicit WindowTiles(TileFolders* tiles)
      : tiles_(tiles),
        window({.parameters = {"Ann"}, .port = 0, .tileFolders = tiles->folders()},
               {[](const QString&) {}, [](const QString&) {}}) {
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  }

  QMenu* menu() const { return window.findChild<QMenu*>(QStringLiteral("grouptilesitem")); }
  QStringList captions() const {
    QStringList shown;
    for (const QAction* item : menu()->actions()) shown << item->text();
    return shown;
  }
  QAction* item(const char* name) const {
    return window.findChild<QAction*>(QLatin1StringView(name) + u'3');
  }
  QStringList ticked() const {
    QStringList names;
    for (const QAction* item : menu()->actions())
      if (item->isChecked()) names << item->text();
    return names;
  }
  QImage boardShot() const {
    return window.findChild<QWidget*>(QStringLiteral("paintbox_board"))->grab().toImage();
  }
  HandCard* card(int slot) const {
    return window.findChild<HandCard*>(QStringLiteral("image_card%1").arg(slot));
  }
  QRgb cardPixel(int slot, QPoint at) const { return card(slot)->grab().toImage().pixel(at); }
  const client::ClientSquare& square(int x, int y) const {
    return window.core().view().clientboard[static_cast<std::size_t>(x)]
                                           [static_cast<std::size_t>(y)];
  }

  // Seat 1 in a two-player game on the fixed board, chips of both colours on it, a Zodezazi of
  // colour 1 along row 3, kHand less the card played.
  void gameInPlay() {
    feed(window, proto::sendlogininfo(1));
    feed(window, proto::newplayerinfo({1, "Ann"}));
    feed(window, proto::startgame({"Ann", 5, 2}));
    feed(window, proto::theboard(fixedBoard()));
    feed(window, proto::mycards(1, kHand));
    feed(window, proto::playchip({2, 3, 4, 1}));
    feed(window, proto::playchip({1, 8, 5, 1}));
    feed(window,
         proto::akivane(1, 2, 1, std::vector<Point>{{1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}}));
  }

  TileFolders* tiles_;
  Tchat window;
};

// ---- the menu ----

TileFolders* listedFolders() {
  static TileFolders folders({{"wood.bmp", kFullStrip},
                              {"Zebra.BMP", kFullStrip},
                              {"apple.old.bmp", kFullStrip},
                              {"9lives.bmp", kFullStrip},
                              {"my set.bmp", kFullStrip},
                              {"x-y.bmp", kFullStrip},
                              {".bmp", kFullStrip},
                              {"notes.txt", kFullStrip}},
                             {{"Wood.bmp", kFullStrip},
                              {"apple.bmp", kFullStrip},
                              {"classic.bmp", kFullStrip},
                              {"extra.bmp", kFullStrip}});
  return &folders;
}

class TilesMenu : public WindowTiles {
 protected:
  TilesMenu() : WindowTiles(listedFolders()) {}
};

TEST_F(TilesMenu, ListsEachFoldersSetsInNameOrderSkippingBadNamesAndRepeats) {
  ASSERT_NE(menu(), nullptr);
  EXPECT_EQ(captions(), (QStringList{"apple", "wood", "Zebra", "classic", "extra"}));
  const QActionGroup* group = menu()->actions().front()->actionGroup();
  ASSERT_TRUE(group != nullptr && group->isExclusive());
  for (const QAction* item : menu()->actions()) {
    EXPECT_EQ(item->objectName(), item->text() + u'3');
    EXPECT_EQ(item->toolTip(), item->text());
    EXPECT_TRUE(item->isCheckable());
    EXPECT_EQ(item->actionGroup(), group);
  }
  EXPECT_TRUE(ticked().isEmpty());
  EXPECT_EQ(window.tilesetname(), QStringLiteral("classic"));
  // "Tiles" stands between "Options" and "View" (each title with its Alt key marked).
  QStringList bar;
  for (const QAction* title : window.menuBar()->actions()) bar << title->text().remove(u'&');
  EXPECT_EQ(bar, (QStringList{"File", "Options", "Tiles", "View", "Help"}));
}

TEST(TilesMenuWithoutSets, IsEmptyWithoutFoldersOrBitmaps) {
  TileFolders empty({{"readme.txt", kFullStrip}});
  for (const QStringList& folders :
       {QStringList(), empty.folders(), QStringList{empty.folder("nowhere")}}) {
    Tchat window({.parameters = {"Ann"}, .port = 0, .tileFolders = folders},
                 {[](const QString&) {}, [](const QString&) {}});
    const auto* menu = window.findChild<QMenu*>(QStringLiteral("grouptilesitem"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->actions().isEmpty());
  }
}

// ---- loading ----

TileFolders* playFolders() {
  static TileFolders folders({{"plain.bmp", kFullStrip},
                              {"short.bmp", tileStrip(1000, 40)},
                              {"low.bmp", tileStrip(2400, 20)},
                              {"broken.bmp", QImage()},
                              {"gone.bmp", kFullStrip}});
  return &folders;
}

class TilesInPlay : public WindowTiles {
 protected:
  TilesInPlay() : WindowTiles(playFolders()) {}
};

TEST_F(TilesInPlay, ChoosingASetRedrawsTheGameWithEveryChipAndCardInPlace) {
  gameInPlay();
  const client::ClientView before = window.core().view();
  ASSERT_EQ(square(3, 4).overlay, 55);
  ASSERT_EQ(square(3, 3).overlay, 57);
  QSignalSpy chosen(&window, &Tchat::tilesChosen);

  item("plain")->trigger();

  EXPECT_EQ(window.tilesetname(), QStringLiteral("plain"));
  ASSERT_EQ(chosen.count(), 1);
  EXPECT_EQ(chosen[0][0].toString(), QStringLiteral("plain"));
  EXPECT_EQ(ticked(), QStringList{"plain"});
  const client::ClientView& after = window.core().view();
  EXPECT_EQ(after.clientboard, before.clientboard);

  // Every square: its card's tile at a corner of the cell (the chips' lime is seen through), and
  // the chip's tile in the middle where there is one.
  const QImage board = boardShot();
  for (int x = 0; x < 10; ++x) {
    for (int y = 0; y < 10; ++y) {
      const client::ClientSquare& s = square(x, y);
      EXPECT_EQ(board.pixel(40 * x + 2, 40 * y + 2), tileColour(s.card)) << x << "," << y;
      const int middle = s.overlay != 0 ? s.overlay : s.card;
      EXPECT_EQ(board.pixel(40 * x + 20, 40 * y + 20), tileColour(middle)) << x << "," << y;
    }
  }
  for (int slot = 1; slot <= 7; ++slot) {
    const auto i = static_cast<std::size_t>(slot);
    EXPECT_EQ(after.hand[i].card, before.hand[i].card) << slot;
    EXPECT_EQ(card(slot)->pos(), QPoint(kDealtLeft[slot], 454)) << slot;
    if (after.hand[i].card != 0) {
      EXPECT_EQ(cardPixel(slot, {20, 20}), tileColour(after.hand[i].card)) << slot;
    }
  }
  // The seats' colour pictures show the set's chips.
  const QImage seat = window.findChild<QLabel*>(QStringLiteral("image_color2"))->pixmap().toImage();
  const QColor middle = seat.pixelColor(seat.width() / 2, seat.height() / 2);
  const QColor chip(tileColour(55));
  EXPECT_LE(std::abs(middle.red() - chip.red()) + std::abs(middle.blue() - chip.blue()), 4)
      << middle.name().toStdString();
}

// A tile the bitmap lacks keeps the built-in picture; a bitmap that cannot be read keeps all of
// them. The set is still the one chosen.
TEST_F(TilesInPlay, TilesTheBitmapLacksKeepTheBuiltInPictures) {
  struct Case {
    const char* set;
    int tilesRead;
  };
  const Case cases[] = {{"short", 25}, {"low", 0}, {"broken", 0}};
  const look::PictureSet builtIn = look::PictureSet::builtIn();
  gameInPlay();
  // Slot 1 was played; slot 2 holds 5 and slot 4 holds 12 (in every bitmap), slot 7 holds 44.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    item("plain")->trigger();
    window.loadgrouptiles(QLatin1StringView(c.set));
    EXPECT_EQ(window.tilesetname(), QLatin1StringView(c.set));
    EXPECT_EQ(ticked(), QStringList{QLatin1StringView(c.set)});
    for (const int slot : {2, 4, 7}) {
      const int code = kHand[static_cast<std::size_t>(slot - 1)].card;
      QImage expected(40, 39, QImage::Format_ARGB32_Premultiplied);
      expected.fill(Qt::transparent);
      if (code < c.tilesRead) {
        expected.fill(tileColour(code));
      } else {
        QPainter painter(&expected);
        painter.drawPixmap(0, 0, builtIn.at(code));
      }
      EXPECT_EQ(cardPixel(slot, {20, 20}), expected.pixel(20, 20)) << slot;
    }
  }
}

TEST_F(TilesInPlay, ASetWithoutItsFileChangesNothingButAChoiceIsStillRecorded) {
  gameInPlay();
  item("plain")->trigger();
  const QImage shown = boardShot();

  for (const char* missing : {"nosuch", "", "../first/plain", "plain.bmp"}) {
    window.loadgrouptiles(QLatin1StringView(missing));
    EXPECT_EQ(window.tilesetname(), QStringLiteral("plain")) << missing;
    EXPECT_EQ(ticked(), QStringList{"plain"}) << missing;
  }
  // Another spelling of a listed set finds it, under the name the menu lists.
  window.loadgrouptiles(QStringLiteral("SHORT"));
  EXPECT_EQ(window.tilesetname(), QStringLiteral("short"));
  item("plain")->trigger();
  EXPECT_EQ(boardShot(), shown);

  // A set whose file went after the start: the pictures stay, the name is taken and saved.
  ASSERT_TRUE(QFile::remove(QDir(tiles_->folder("first")).filePath(QStringLiteral("gone.bmp"))));
  QSignalSpy chosen(&window, &Tchat::tilesChosen);
  item("gone")->trigger();
  EXPECT_EQ(window.tilesetname(), QStringLiteral("gone"));
  EXPECT_EQ(chosen.count(), 1);
  EXPECT_EQ(boardShot(), shown);
  tiles_->write(QStringLiteral("first"), {{"gone.bmp", kFullStrip}});
}

// The stored set is loaded once the settings are read, and a set chosen later is what the file
// keeps; "classic" and a set whose file is gone keep the built-in pictures and their name.
TEST(TilesSettings, TheStoredSetIsLoadedAndTheChosenOneStored) {
  const TileFolders tiles({{"Wood.bmp", kFullStrip}, {"Stone.bmp", kFullStrip}});
  QTemporaryDir config;
  const QString ini = config.filePath(QStringLiteral("vovorudir.ini"));
  struct Case {
    const char* stored;
    const char* name;        // tilesetname after the settings were read
    const char* tickedItem;  // empty: none
  };
  for (const Case& c :
       {Case{"wood", "Wood", "Wood3"}, Case{"Classic", "Classic", ""}, Case{"gone", "gone", ""}}) {
    SCOPED_TRACE(c.stored);
    {
      QFile file(ini);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(QByteArray("[Kivne]\nTiles=") + c.stored + "\n");
    }
    Tchat window(
        {.parameters = {"Ann"}, .port = 0, .settingsFile = ini, .tileFolders = tiles.folders()},
        {[](const QString&) {}, [](const QString&) {}});
    feed(window, proto::sendlogininfo(1));
    feed(window, proto::newplayerinfo({1, "Ann"}));
    ASSERT_TRUE(window.core().loggedin());
    EXPECT_EQ(window.tilesetname(), QLatin1StringView(c.name));
    const auto* item = window.findChild<QAction*>(QStringLiteral("Wood3"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->isChecked(), std::string_view(c.tickedItem) == "Wood3");

    window.findChild<QAction*>(QStringLiteral("Stone3"))->trigger();
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("Tiles=Stone\n"));
  }
}

}  // namespace
}  // namespace kivane
