// The icon files as the install takes them: every size present and square, see-through round the
// rounded edge, and the SVG drawing the same picture as the PNGs.

#include "look/icon.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <cstdlib>

namespace kivane::look {
namespace {

// Mean difference per channel, 0..255, of two images of one size.
double meanDifference(const QImage& a, const QImage& b) {
  const QImage x = a.convertToFormat(QImage::Format_ARGB32);
  const QImage y = b.convertToFormat(QImage::Format_ARGB32);
  double sum = 0.0;
  for (int row = 0; row < x.height(); ++row) {
    for (int column = 0; column < x.width(); ++column) {
      const QColor p = x.pixelColor(column, row);
      const QColor q = y.pixelColor(column, row);
      sum += std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) +
             std::abs(p.blue() - q.blue()) + std::abs(p.alpha() - q.alpha());
    }
  }
  return sum / (4.0 * x.width() * x.height());
}

TEST(Icon, ThemeFilesHoldOnePictureAtEverySize) {
  QTemporaryDir theme;
  QString error;
  ASSERT_TRUE(writeIconTheme(theme.path(), &error)) << error.toStdString();

  QSvgRenderer svg(theme.filePath(QStringLiteral("scalable/apps/kivane.svg")));
  ASSERT_TRUE(svg.isValid());
  EXPECT_EQ(svg.viewBoxF(), QRectF(0, 0, 256, 256));

  for (const int side : kIconSizes) {
    SCOPED_TRACE(side);
    const QImage png(theme.filePath(QStringLiteral("%1x%1/apps/kivane.png").arg(side)));
    ASSERT_EQ(png.size(), QSize(side, side));
    EXPECT_EQ(png.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(png.pixelColor(side - 1, side - 1).alpha(), 0);
    EXPECT_EQ(png.pixelColor(side / 2, side / 2).alpha(), 255);

    QImage fromSvg(side, side, QImage::Format_ARGB32_Premultiplied);
    fromSvg.fill(Qt::transparent);
    QPainter painter(&fromSvg);
    svg.render(&painter);
    painter.end();
    // Antialiasing differs a little between the two paths; a lost gradient or shape does not.
    EXPECT_LT(meanDifference(png, fromSvg), 3.0);
    QImage empty(side, side, QImage::Format_ARGB32);
    empty.fill(Qt::transparent);
    EXPECT_GT(meanDifference(png, empty), 40.0);
  }
}

TEST(Icon, AFolderThatCannotBeMadeIsReported) {
  QTemporaryDir dir;
  QFile plain(dir.filePath(QStringLiteral("plain")));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();
  QString error;
  EXPECT_FALSE(writeIconTheme(dir.filePath(QStringLiteral("plain/theme")), &error));
  EXPECT_TRUE(error.startsWith(QStringLiteral("cannot write "))) << error.toStdString();
}

}  // namespace
}  // namespace kivane::look
