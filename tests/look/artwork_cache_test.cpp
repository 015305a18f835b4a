// Artwork kept between starts: a later start reads what an earlier one drew, and a kept file that
// is damaged, the wrong size or from another build never reaches the screen.

#include "look/artwork_cache.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <functional>

#include "look/pictures.h"

namespace kivane::look {
namespace {

class ArtworkCacheTest : public ::testing::Test {
 protected:
  void TearDown() override { keepArtworkIn(QString(), QString()); }

  // A picture whose colour says which drawing made it.
  QImage draw(QColor colour) {
    ++draws;
    QImage image(QSize(8, 6), QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
  }
  QImage fetch(QColor colour) {
    return cachedArtwork(QStringLiteral("tile"), QSize(8, 6), [&] { return draw(colour); });
  }
  QString keptFile(const QString& build) const {
    return QDir(dir.path()).filePath(QStringLiteral("artwork/%1/tile.pixels").arg(build));
  }

  QTemporaryDir dir;
  int draws = 0;
};

TEST_F(ArtworkCacheTest, DrawsOncePerBuildAndReadsTheKeptFileOnLaterStarts) {
  keepArtworkIn(dir.path(), QStringLiteral("b1"));
  EXPECT_EQ(fetch(Qt::red).pixelColor(0, 0), QColor(Qt::red));
  EXPECT_EQ(fetch(Qt::green).pixelColor(0, 0), QColor(Qt::red));  // same run: from memory
  ASSERT_TRUE(QFile::exists(keptFile(QStringLiteral("b1"))));

  keepArtworkIn(dir.path(), QStringLiteral("b1"));  // a later start of the same build
  EXPECT_EQ(fetch(Qt::green).pixelColor(0, 0), QColor(Qt::red));
  EXPECT_EQ(draws, 1);

  keepArtworkIn(dir.path(), QStringLiteral("b2"));  // a new build draws afresh, drops the old
  EXPECT_EQ(fetch(Qt::blue).pixelColor(0, 0), QColor(Qt::blue));
  EXPECT_EQ(draws, 2);
  EXPECT_FALSE(QDir(dir.path() + QStringLiteral("/artwork/b1")).exists());
  EXPECT_TRUE(QFile::exists(keptFile(QStringLiteral("b2"))));
}

TEST_F(ArtworkCacheTest, ADamagedOrMisfittingKeptFileIsDrawnAgainAndReplaced) {
  struct Case {
    const char* what;
    std::function<QByteArray(QByteArray)> damage;  // applied to the kept file's bytes
  };
  const Case cases[] = {
      {"not a picture", [](const QByteArray&) { return QByteArray("garbage"); }},
      {"empty", [](const QByteArray&) { return QByteArray(); }},
      {"cut short", [](const QByteArray& kept) { return kept.chopped(1); }},
      {"one byte too many", [](const QByteArray& kept) { return kept + '\0'; }},
      // As many pixels, another shape: 6 by 8 for the 8 by 6 asked for.
      {"other shape",
       [](QByteArray kept) {
         const qint32 width = 6, height = 8;
         kept.replace(8, 4, reinterpret_cast<const char*>(&width), 4);
         kept.replace(12, 4, reinterpret_cast<const char*>(&height), 4);
         return kept;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    keepArtworkIn(dir.path(), QStringLiteral("b"));
    fetch(Qt::red);
    {
      QFile file(keptFile(QStringLiteral("b")));
      ASSERT_TRUE(file.open(QIODevice::ReadWrite));
      const QByteArray damaged = c.damage(file.readAll());
      file.resize(0);
      file.seek(0);
      file.write(damaged);
    }
    keepArtworkIn(dir.path(), QStringLiteral("b"));
    EXPECT_EQ(fetch(Qt::green).pixelColor(3, 3), QColor(Qt::green));
    keepArtworkIn(dir.path(), QStringLiteral("b"));
    const int before = draws;
    EXPECT_EQ(fetch(Qt::blue).pixelColor(3, 3), QColor(Qt::green));  // the redrawn one was kept
    EXPECT_EQ(draws, before);
    ASSERT_TRUE(QFile::remove(keptFile(QStringLiteral("b"))));
  }
}

// The kept strip must give back the very pixels drawn, soft edges included.
TEST_F(ArtworkCacheTest, BuiltInPicturesReadBackAsDrawn) {
  keepArtworkIn(dir.path(), QStringLiteral("b"));
  const PictureSet drawn = PictureSet::builtIn();
  keepArtworkIn(dir.path(), QStringLiteral("b"));
  const PictureSet kept = PictureSet::builtIn();
  for (int index = 0; index < PictureSet::kCount; ++index) {
    SCOPED_TRACE(index);
    const QImage a = drawn.at(index).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage b = kept.at(index).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(a.size(), PictureSet::kSize);
    EXPECT_EQ(a, b);
  }
}

}  // namespace
}  // namespace kivane::look
