#pragma once
// Which tile-set bitmaps become items of the "Tiles" menu, judged by their file names alone.
// Text is UTF-8.

#include <string>
#include <string_view>
#include <vector>

namespace kivane::client {

// The name of the built-in pictures, in any case; no file is needed for it.
inline constexpr std::string_view kClassicTiles = "classic";

// A file's tile-set name: its name up to the first "." ("wood.old.bmp" gives "wood").
std::string tileSetName(std::string_view fileName);

// A menu item is named after its set with "3" added, so the name must make an identifier:
// ASCII letters, digits and "_", not empty and not starting with a digit.
bool isTileSetName(std::string_view name);

// Set names are compared as the menu finds its items, without regard to ASCII case.
bool sameTileSetName(std::string_view a, std::string_view b);
bool isClassicTiles(std::string_view name);

// The names of the menu in the order of `fileNames`: a name that cannot name an item, or that an
// earlier file already gave, is left out.
std::vector<std::string> tileSetMenu(const std::vector<std::string>& fileNames);

}  // namespace kivane::client
