// Tile-set bitmaps: what a bitmap of any size gives the picture set, the strip the shipped sets are
// written as, and the shipped sets themselves.

#include "look/tile_set.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <set>
#include <vector>

#include "look/tile_artwork.h"
#include "tile_strip.h"

namespace kivane::look {
namespace {

using tile_testing::kChipBody;
using tile_testing::kUnshownColumn;
using tile_testing::tileColour;
using tile_testing::tileStrip;

QImage imageOf(const QPixmap& picture) {
  return picture.toImage().convertToFormat(QImage::Format_ARGB32);
}

// Whether picture `index` is tile `index` of a test strip: its colour, see-through lime around a
// chip, and never the 40th column.
::testing::AssertionResult isTestTile(const PictureSet& set, int index) {
  const QImage picture = imageOf(set.at(index));
  if (picture.size() != PictureSet::kSize)
    return ::testing::AssertionFailure()
           << index << " is " << picture.width() << "x" << picture.height();
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const bool clear = index >= 54 && !kChipBody.contains(x, y);
      const QRgb expected = clear ? 0 : tileColour(index);
      if (picture.pixel(x, y) != expected)
        return ::testing::AssertionFailure()
               << index << " at " << x << "," << y << " shows " << std::hex << picture.pixel(x, y);
    }
  }
  return ::testing::AssertionSuccess();
}

class TileSetTest : public ::testing::Test {
 protected:
  PictureSet builtIn = PictureSet::builtIn();
};

TEST_F(TileSetTest, EachPictureIsTheLeft39ColumnsOfItsTileWithLimeSeenThrough) {
  const PictureSet set = picturesFromStrip(tileStrip(2400, 40), builtIn);
  for (int index = 0; index < PictureSet::kCount; ++index) EXPECT_TRUE(isTestTile(set, index));
}

// Only whole tiles count: the rest keep the built-in pictures.
TEST_F(TileSetTest, TilesTheBitmapLacksKeepTheFallback) {
  struct Case {
    int width, height;
    int tilesRead;
  };
  const Case cases[] = {
      {2400, 40, 60}, {3000, 64, 60}, {2399, 40, 59}, {1000, 40, 25},
      {39, 40, 0},    {2400, 39, 0},  {0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    const QImage strip = c.width == 0 ? QImage() : tileStrip(c.width, c.height);
    const PictureSet set = picturesFromStrip(strip, builtIn);
    for (int index = 0; index < PictureSet::kCount; ++index) {
      if (index < c.tilesRead) {
        EXPECT_TRUE(isTestTile(set, index));
      } else {
        EXPECT_EQ(imageOf(set.at(index)), imageOf(builtIn.at(index))) << index;
      }
    }
  }
}

TEST_F(TileSetTest, ReadsWhatTheFileHoldsAndNothingFromAFileThatIsNoImage) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString bmp = folder.filePath(QStringLiteral("a.bmp"));
  const QString png = folder.filePath(QStringLiteral("b.bmp"));
  const QString junk = folder.filePath(QStringLiteral("c.bmp"));
  const QString empty = folder.filePath(QStringLiteral("d.bmp"));
  ASSERT_TRUE(tileStrip(2400, 40).save(bmp, "BMP"));
  ASSERT_TRUE(tileStrip(2400, 40).save(png, "PNG"));
  for (const auto& [path, bytes] :
       {std::pair{junk, QByteArray("BM\x10\0\0\0junk junk", 14)}, std::pair{empty, QByteArray()}}) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  for (const QString& readable : {bmp, png}) {
    const auto image = readTileBitmap(readable);
    ASSERT_TRUE(image.has_value()) << readable.toStdString();
    EXPECT_TRUE(isTestTile(picturesFromStrip(*image, builtIn), 30));
  }
  for (const QString& unreadable :
       {junk, empty, folder.filePath(QStringLiteral("missing.bmp")), folder.path()}) {
    EXPECT_FALSE(readTileBitmap(unreadable).has_value()) << unreadable.toStdString();
  }
}

// What the bitmap writer flattens is what the reader gives back: opaque pixels over the matte,
// faint ones see-through, and lime itself kept visible.
TEST_F(TileSetTest, AWrittenStripReadsBackAsItsSet) {
  PictureSet set = builtIn;
  QImage chip(39, 40, QImage::Format_ARGB32);
  chip.fill(Qt::transparent);
  chip.setPixel(5, 5, qRgba(0, 255, 0, 255));    // lime, meant to be seen
  chip.setPixel(6, 5, qRgba(200, 10, 10, 255));  // opaque
  chip.setPixel(7, 5, qRgba(200, 10, 10, 128));  // half: over the matte
  chip.setPixel(8, 5, qRgba(200, 10, 10, 20));   // faint: see-through
  set.set(55, QPixmap::fromImage(chip));
  const TileEdges edges{QColor(0, 0, 100), 64};
  const QImage strip = stripOf(set, [&edges](int) { return edges; });
  EXPECT_EQ(strip.size(), QSize(2400, 40));

  const PictureSet back = picturesFromStrip(strip, PictureSet());
  const QImage read = imageOf(back.at(55));
  EXPECT_EQ(read.pixel(5, 5), qRgb(0, 254, 0));
  EXPECT_EQ(read.pixel(6, 5), qRgb(200, 10, 10));
  EXPECT_EQ(read.pixel(7, 5), qRgb(100, 5, 55));
  EXPECT_EQ(qAlpha(read.pixel(8, 5)), 0);
  EXPECT_EQ(qAlpha(read.pixel(20, 20)), 0);
  // A card's opaque face comes back as drawn.
  const QImage face = imageOf(builtIn.at(17));
  EXPECT_EQ(imageOf(back.at(17)).pixel(19, 20), face.pixel(19, 20));
}

// ---- the shipped sets, as the build places them beside the program ----

PictureSet shipped(const char* name) {
  const auto image =
      readTileBitmap(QDir(QStringLiteral(KIVANE_SHIPPED_TILES))
                         .filePath(QLatin1StringView(name) + QStringLiteral(".bmp")));
  EXPECT_TRUE(image.has_value()) << name;
  if (!image) return {};
  EXPECT_EQ(image->size(), QSize(2400, 40)) << name;
  return picturesFromStrip(*image, PictureSet());
}

std::vector<bool> maskOf(const QImage& image) {
  std::vector<bool> mask;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) mask.push_back(qAlpha(image.pixel(x, y)) != 0);
  return mask;
}

int differing(const std::vector<bool>& a, const std::vector<bool>& b) {
  int count = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) count += a[i] != b[i];
  return count;
}

// Light and dark only: what is left of a picture without its hues.
std::vector<bool> darkPixels(const QImage& image) {
  std::vector<bool> dark;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) dark.push_back(qGray(image.pixel(x, y)) < 100);
  return dark;
}

TEST(ShippedTiles, EveryTileIsThereAndNoTwoLookAlike) {
  for (const char* name : {"LargePrint", "ColourBlind"}) {
    SCOPED_TRACE(name);
    const PictureSet set = shipped(name);
    std::vector<QImage> images;
    for (int index = 1; index < PictureSet::kCount; ++index)
      images.push_back(imageOf(set.at(index)));
    for (std::size_t i = 0; i < images.size(); ++i) {
      EXPECT_FALSE(images[i].isNull()) << i + 1;
      for (std::size_t j = i + 1; j < images.size(); ++j)
        EXPECT_NE(images[i], images[j]) << "tiles " << i + 1 << " and " << j + 1;
    }
    // Cards cover their square; chips leave the card beneath visible round them.
    EXPECT_EQ(qAlpha(images[20 - 1].pixel(19, 20)), 255);
    for (int chip = 54; chip <= 59; ++chip) {
      const QImage image = imageOf(set.at(chip));
      EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << chip;
      EXPECT_EQ(qAlpha(image.pixel(19, 20)), 255) << chip;
    }
  }
}

// Without colour the three chips still differ by outline, and a Zodezazi chip from the plain one
// by what is drawn on it.
TEST(ShippedTiles, ColourBlindChipsDifferByShapeAndZodezaziByMarking) {
  const PictureSet set = shipped("ColourBlind");
  const auto chip = [&set](int index) { return imageOf(set.at(index)); };
  for (const auto& [a, b] : {std::pair{54, 55}, std::pair{55, 56}, std::pair{54, 56}})
    EXPECT_GT(differing(maskOf(chip(a)), maskOf(chip(b))), 100) << a << " and " << b;
  for (int colour = 1; colour <= 3; ++colour) {
    EXPECT_GT(differing(darkPixels(chip(53 + colour)), darkPixels(chip(56 + colour))), 60)
        << colour;
  }
}

// The rank alone stands at least 17 pixels tall on every large-print face.
TEST(ShippedTiles, LargePrintRanksAreTall) {
  const PictureSet set = shipped("LargePrint");
  for (int card = 1; card <= 48; ++card) {
    const QImage face = imageOf(set.at(card));
    int top = -1, bottom = -1;
    for (int y = 2; y < 23; ++y) {
      for (int x = 3; x < 36; ++x) {
        if (qGray(face.pixel(x, y)) > 160) continue;
        if (top < 0) top = y;
        bottom = y;
      }
    }
    EXPECT_GE(bottom - top + 1, 17) << card;
  }
}

}  // namespace
}  // namespace kivane::look
