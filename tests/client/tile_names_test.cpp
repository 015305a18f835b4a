// Which bitmap files name an item of the "Tiles" menu.

#include "client/tile_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kivane::client {
namespace {

// Each case checks both functions on one file. The name is cut at the first dot, so "wood.old.bmp"
// gives "wood", while ".bmp" and ".hidden.bmp" give an empty name that is invalid. A file with no
// dot keeps its whole name. These cases reject a leading digit, a space, a hyphen and the UTF-8
// bytes of an accented letter, and they accept underscores, capitals and inner digits.
TEST(TileNames, ANameIsTheFileNameUpToTheFirstDotAndMustMakeAnIdentifier) {
  struct Case {
    const char* file;
    const char* name;
    bool valid;
  };
  const Case cases[] = {
      {"wood.bmp", "wood", true},
      {"wood.old.bmp", "wood", true},
      {"Big_Tiles2.bmp", "Big_Tiles2", true},
      {"_x.BMP", "_x", true},
      {"2wood.bmp", "2wood", false},
      {"my set.bmp", "my set", false},
      {"x-y.bmp", "x-y", false},
      {".bmp", "", false},
      {".hidden.bmp", "", false},
      {"caf\xc3\xa9.bmp", "caf\xc3\xa9", false},
      {"noextension", "noextension", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tileSetName(c.file), c.name) << c.file;
    EXPECT_EQ(isTileSetName(c.name), c.valid) << c.file;
  }
}

// Repeats are matched without regard to case, and the first spelling in file order wins. "WOOD"
// and "wood.old" repeat "wood", and "stone.v2" repeats "Stone". The files "9lives" and "a b" are
// left out as invalid names.
TEST(TileNames, TheMenuSkipsInvalidNamesAndRepeatsInAnyCase) {
  const std::vector<std::string> files = {"wood.bmp",     "9lives.bmp",   "Stone.bmp",
                                          "WOOD.bmp",     "wood.old.bmp", "a b.bmp",
                                          "stone.v2.bmp", "classic.bmp",  "Wood_2.bmp"};
  EXPECT_EQ(tileSetMenu(files), (std::vector<std::string>{"wood", "Stone", "classic", "Wood_2"}));
  EXPECT_TRUE(tileSetMenu({}).empty());
}

TEST(TileNames, ClassicMeansTheBuiltInPicturesInAnyCase) {
  // Only the whole name matches: "classic2", "classi" and "clas sic" fail, and so does the empty
  // string.
  for (const char* name : {"classic", "Classic", "CLASSIC"}) EXPECT_TRUE(isClassicTiles(name));
  for (const char* name : {"", "classic2", "classi", "clas sic"})
    EXPECT_FALSE(isClassicTiles(name));
}

}  // namespace
}  // namespace kivane::client
