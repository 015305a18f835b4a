#include "host/lines.h"

namespace kivane {
namespace {

bool belongs(const Board& board, int colour, int x, int y) {
  return onBoard(x, y) && (board.at(x, y).chip == colour || checkforcorner(x, y));
}

// The run through (x, y) along (dx, dy): its far end behind, then its length forward from there.
// Squares are listed only for a run long enough to be a line, which keeps a miss cheap.
Line run(const Board& board, int colour, int x, int y, int dx, int dy) {
  int length = 1;
  while (belongs(board, colour, x - dx, y - dy)) x -= dx, y -= dy, ++length;
  for (int fx = x + dx * length, fy = y + dy * length; belongs(board, colour, fx, fy);
       fx += dx, fy += dy)
    ++length;
  Line line;
  if (length < kLineLength) return line;
  for (; line.count < length; x += dx, y += dy)
    line.squares[static_cast<std::size_t>(line.count++)] = {x, y};
  return line;
}

}  // namespace

Line checkforhor(const Board& board, int colour, int x, int y) {
  return run(board, colour, x, y, 1, 0);
}
Line checkforvert(const Board& board, int colour, int x, int y) {
  return run(board, colour, x, y, 0, 1);
}
Line checkfordiagup(const Board& board, int colour, int x, int y) {
  return run(board, colour, x, y, 1, -1);
}
Line checkfordiagdown(const Board& board, int colour, int x, int y) {
  return run(board, colour, x, y, 1, 1);
}

Line checkforkivane(const Board& board, int colour, int x, int y) {
  if (Line line = checkforhor(board, colour, x, y); !line.empty()) return line;
  if (Line line = checkforvert(board, colour, x, y); !line.empty()) return line;
  if (Line line = checkfordiagup(board, colour, x, y); !line.empty()) return line;
  return checkfordiagdown(board, colour, x, y);
}

}  // namespace kivane
