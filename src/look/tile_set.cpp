/*
 * Converts between tile-set bitmaps and picture sets. picturesFromStrip cuts a strip with a
 * 40-pixel pitch into pictures, turns lime into transparency and keeps the fallback's picture for
 * any tile the strip lacks. readTileBitmap loads the strip, choosing the decoder by the file's
 * content. stripOf goes the other way: it lays each picture's soft edges over a matte and writes
 * an opaque strip in which lime marks see-through.
 */
#include "look/tile_set.h"

#include <QImageReader>
#include <QPainter>
#include <algorithm>

namespace kivane::look {

namespace {

// Compares colour only, ignoring alpha, and sets matching pixels to 0, fully transparent;
// converting to ARGB32 first gives every tile an alpha channel to write into.
QImage seeThroughLime(QImage tile) {
  tile = tile.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < tile.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(tile.scanLine(y));
    for (int x = 0; x < tile.width(); ++x)
      if (qRgb(qRed(line[x]), qGreen(line[x]), qBlue(line[x])) == kSeeThrough) line[x] = 0;
  }
  return tile;
}

}  // namespace

PictureSet picturesFromStrip(const QImage& strip, const PictureSet& fallback) {
  PictureSet set;
  for (int index = 0; index < PictureSet::kCount; ++index) {
    const QRect tile(kTileSide * index, 0, kTileSide, kTileSide);
    // Example: a strip 800 pixels wide covers tiles 0..19 and the rest come from fallback; a strip
    // under 40 pixels high covers none.
    if (strip.isNull() || !strip.rect().contains(tile)) {
      set.set(index, fallback.at(index));
      continue;
    }
    // Only the left 39 columns and all 40 rows become the picture; the last column of each tile is
    // dropped.
    const QRect shown(tile.topLeft(), PictureSet::kSize);
    set.set(index, QPixmap::fromImage(seeThroughLime(strip.copy(shown))));
  }
  return set;
}

std::optional<QImage> readTileBitmap(const QString& path) {
  QImageReader reader(path);
  // The name promises a bitmap; what counts is what the file holds.
  reader.setDecideFormatFromContent(true);
  QImage image;
  if (!reader.read(&image) || image.isNull()) return std::nullopt;
  return image;
}

QImage stripOf(const PictureSet& set, const std::function<TileEdges(int index)>& edgesOf) {
  // Starts all lime, so pixels left unwritten read as see-through: column 39 of every tile, pixels
  // under the threshold, and every pixel of a null picture.
  QImage strip(kTileStripSize, QImage::Format_RGB32);
  strip.fill(kSeeThrough);
  for (int index = 0; index < PictureSet::kCount; ++index) {
    const QImage picture = set.at(index).toImage().convertToFormat(QImage::Format_ARGB32);
    const TileEdges edges = edgesOf(index);
    const int width = std::min(picture.width(), kTileSide);
    const int height = std::min(picture.height(), kTileSide);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const QRgb pixel = picture.pixel(x, y);
        const int alpha = qAlpha(pixel);
        if (alpha < edges.threshold) continue;
        const auto over = [alpha](int top, int bottom) {
          // Alpha blending with rounding: top 255 over bottom 0 at alpha 128 gives (32640 + 127) /
          // 255 = 128.
          return (top * alpha + bottom * (255 - alpha) + 127) / 255;
        };
        QRgb flat =
            qRgb(over(qRed(pixel), edges.matte.red()), over(qGreen(pixel), edges.matte.green()),
                 over(qBlue(pixel), edges.matte.blue()));
        if (flat == kSeeThrough) flat = qRgb(0, 254, 0);
        strip.setPixel(kTileSide * index + x, y, flat);
      }
    }
  }
  return strip;
}

}  // namespace kivane::look
