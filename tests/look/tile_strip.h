#pragma once
// Tile-set bitmaps made by the tests: every tile one plain colour of its own, the chips see-through
// lime around a square in the middle, and every 40th column a colour no picture may show.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>

namespace kivane::tile_testing {

inline constexpr QRgb kUnshownColumn = qRgb(255, 0, 255);
inline constexpr QRect kChipBody{12, 12, 16, 16};

inline QRgb tileColour(int index) {
  return qRgb(20 + 3 * index, 40 + index, 220 - 2 * index);
}

// A strip of `width` x `height` pixels; tiles it cuts short are drawn as far as they reach.
inline QImage tileStrip(int width, int height) {
  QImage strip(width, height, QImage::Format_RGB32);
  QPainter painter(&strip);
  for (int index = 0; index * 40 < width; ++index) {
    const QRect tile(40 * index, 0, 40, 40);
    const bool chip = index >= 54;
    painter.fillRect(tile, chip ? QColor(0, 255, 0) : QColor(tileColour(index)));
    if (chip) painter.fillRect(kChipBody.translated(tile.topLeft()), QColor(tileColour(index)));
    painter.fillRect(QRect(tile.left() + 39, 0, 1, 40), QColor(kUnshownColumn));
  }
  return strip;
}

}  // namespace kivane::tile_testing
