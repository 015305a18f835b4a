#pragma once
// Finding a Zodezazi: five or more squares of one colour in a straight line through a square.

#include <array>
#include <span>

#include "protocol/cards.h"

namespace kivane {

// The squares of one run, end to end in the order the line is announced; empty when there is none.
struct Line {
  std::array<Point, kBoardSide> squares{};
  int count = 0;

  bool empty() const { return count == 0; }
  std::span<const Point> points() const {
    return {squares.data(), static_cast<std::size_t>(count)};
  }
};

constexpr bool checkforcorner(int x, int y) {
  return isCornerSquare(x, y);
}

// Each looks at the run of `colour` through (x, y) in one direction (corners count for every
// colour) and returns it when it holds at least five squares:
//   checkforhor      left to right
//   checkforvert     top to bottom
//   checkfordiagup   lower left to upper right
//   checkfordiagdown upper left to lower right
Line checkforhor(const Board& board, int colour, int x, int y);
Line checkforvert(const Board& board, int colour, int x, int y);
Line checkfordiagup(const Board& board, int colour, int x, int y);
Line checkfordiagdown(const Board& board, int colour, int x, int y);

// The first of the four above, in that order, that finds a line through (x, y).
Line checkforkivane(const Board& board, int colour, int x, int y);

}  // namespace kivane
