#pragma once
// The tile sets shipped with the game, drawn by the program: a large-print set and a set whose
// chips tell their colours apart by shape as well.

#include <QString>
#include <vector>

#include "look/pictures.h"
#include "look/tile_set.h"

namespace kivane::look {

// Big rank and suit signs that read at a glance, bold chips.
PictureSet largePrintTiles();
// Chip colours 1, 2, 3 are a disc, a square and a triangle, in colours that stay apart for the
// common kinds of colour blindness; a completed Zodezazi's chips carry a star.
PictureSet colourBlindTiles();

// The edges of a shipped set: cards and the corner lie on the black board, chips on a card.
TileEdges shippedTileEdges(int index);

// A shipped set: its file's name (the tile-set name and ".bmp") and its pictures.
struct ShippedTiles {
  QString fileName;
  PictureSet pictures;
};
std::vector<ShippedTiles> shippedTileSets();

}  // namespace kivane::look
