#pragma once
// Builds a board from a small text picture, so that a case reads like the position it tests.
//
//   ". . . . ."   rows top to bottom (y 0..9), squares left to right (x 0..9), blanks ignored
//   '.'           no chip            '1'..'4'   a chip of that colour
//   '*'           a corner (must stand on a corner square; corners may also be written '.')
// Cards are those of the fixed layout.

#include <gtest/gtest.h>

#include <string_view>

#include "host/board.h"

namespace kivane::testing {

inline Board boardFromPicture(std::string_view picture) {
  Rng unused(0);
  Board board = createboard(kFixedBoard, unused);
  int x = 0, y = 0;
  for (char c : picture) {
    if (c == ' ' || c == '\n' || c == '\t') continue;
    if (y >= kBoardSide) {
      ADD_FAILURE() << "board picture has more than 10 rows";
      break;
    }
    if (c >= '1' && c <= '4')
      board.at(x, y).chip = static_cast<std::uint8_t>(c - '0');
    else if (c == '*' && !isCornerSquare(x, y))
      ADD_FAILURE() << "'*' off a corner at " << x << "," << y;
    else if (c != '.' && c != '*')
      ADD_FAILURE() << "unknown square '" << c << "'";
    if (++x == kBoardSide) x = 0, ++y;
  }
  if (y != kBoardSide || x != 0) ADD_FAILURE() << "board picture is not 10 by 10";
  return board;
}

}  // namespace kivane::testing
