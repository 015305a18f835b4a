#pragma once
// Tile-set bitmaps: one row of 60 tiles of 40 x 40 pixels, tile i at x = 40i, where pure lime
// green is see-through. Reading one into a picture set, and drawing a picture set as one.

#include <QColor>
#include <QImage>
#include <QRgb>
#include <QString>
#include <functional>
#include <optional>

#include "look/pictures.h"

namespace kivane::look {

inline constexpr int kTileSide = 40;
inline constexpr QSize kTileStripSize{PictureSet::kCount * kTileSide, kTileSide};
inline constexpr QRgb kSeeThrough = qRgb(0, 255, 0);

// Picture i from the left 39 columns of tile i, lime green made transparent. A tile that does not
// lie wholly inside `strip` (a short or low bitmap, or a null image) keeps `fallback`'s picture.
PictureSet picturesFromStrip(const QImage& strip, const PictureSet& fallback);

// The bitmap at `path`, whatever image format it holds; nullopt when it cannot be read.
std::optional<QImage> readTileBitmap(const QString& path);

// How a picture's soft edges go into a bitmap that knows only see-through and opaque: pixels at
// least `threshold` (of 255) opaque are laid over `matte`, the colour the picture will mostly be
// drawn on; the others become lime green.
struct TileEdges {
  QColor matte;
  int threshold;
};

// The strip of `set`, picture i flattened with `edgesOf(i)`. A colour that would come out as exact
// lime green is moved off it by one step, so that it stays visible.
QImage stripOf(const PictureSet& set, const std::function<TileEdges(int index)>& edgesOf);

}  // namespace kivane::look
