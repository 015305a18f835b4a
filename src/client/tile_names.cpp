/*
 * Turns tile-set file names into "Tiles" menu names. Each name is cut at the first dot and kept
 * only if it can form an identifier. Names are compared with ASCII-only case folding, so
 * "Wood.bmp" and "wood.bmp" give one item, spelt as in the first file seen.
 */
#include "client/tile_names.h"

#include <algorithm>

namespace kivane::client {

namespace {

bool asciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool asciiDigit(char c) {
  return c >= '0' && c <= '9';
}

char lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::string tileSetName(std::string_view fileName) {
  // With no dot, find returns npos and substr keeps the whole name.
  return std::string(fileName.substr(0, fileName.find('.')));
}

bool isTileSetName(std::string_view name) {
  if (name.empty() || asciiDigit(name.front())) return false;
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return asciiLetter(c) || asciiDigit(c) || c == '_'; });
}

bool sameTileSetName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return lower(x) == lower(y); });
}

bool isClassicTiles(std::string_view name) {
  return sameTileSetName(name, kClassicTiles);
}

std::vector<std::string> tileSetMenu(const std::vector<std::string>& fileNames) {
  std::vector<std::string> names;
  for (const std::string& file : fileNames) {
    std::string name = tileSetName(file);
    if (!isTileSetName(name)) continue;
    // A linear search over the names kept so far, so a duplicate keeps the spelling of the
    // earliest file.
    const bool listed = std::any_of(names.begin(), names.end(), [&name](const std::string& seen) {
      return sameTileSetName(seen, name);
    });
    if (!listed) names.push_back(std::move(name));
  }
  return names;
}

}  // namespace kivane::client
