/*
 * Checks how a placed chip is found to complete a line. Each case draws the board as a picture
 * with the new chip already on it, names the colour and the square, and expects checkforkivane to
 * return exactly the points of the run, in order, or nothing. The cases fix the rules the finder
 * keeps: five or more of one colour in a row, a corner counting for any colour, a long run
 * returned whole, rows before columns, and the order in which each kind of run is listed. Separate
 * tests call the four one-direction finders alone and check the seat colour, partner and corner
 * helpers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "board_picture.h"
#include "host/lines.h"

namespace kivane::testing {
namespace {

// A placement: the picture shows the board with the new chip already on (x, y).
struct LineCase {
  const char* name;
  // Ten rows of ten: y runs from 0 at the top and x from 0 at the left, so RowOfFive's chips on
  // the fourth row are (2,3) to (6,3); '*' is a corner, '.' an empty square and a digit a chip of
  // that colour.
  const char* picture;
  int colour;
  int x, y;
  // Compared element by element, so the order of the points is part of what is checked.
  std::vector<Point> expected;  // empty: no Zodezazi
};

// Lists every square from `from` to `to` inclusive, one step at a time; the two must share a row,
// a column or a diagonal, because the loop ends only when it lands on `to`.
std::vector<Point> runOf(Point from, Point to) {
  std::vector<Point> points;
  // Each step is the sign of the difference: for {5, 4} to {9, 0} dx is 1 and dy is -1, giving
  // (5,4), (6,3), (7,2), (8,1), (9,0).
  const int dx = (to.x > from.x) - (to.x < from.x);
  const int dy = (to.y > from.y) - (to.y < from.y);
  for (Point p = from;; p.x += dx, p.y += dy) {
    points.push_back(p);
    if (p == to) break;
  }
  return points;
}

// Lets the test runner print a failing case by its name instead of its raw bytes.
void PrintTo(const LineCase& c, std::ostream* os) {
  *os << c.name;
}

// Rows are listed left to right, columns top to bottom, falling diagonals from the top left and
// rising diagonals from the lower left end; a run of seven or ten comes back whole, and four, even
// four made with a corner, is no line.
const LineCase kCases[] = {
    {"RowOfFive", R"(
      * . . . . . . . . *
      . . . . . . . . . .
      . . . . . . . . . .
      . . 2 2 2 2 2 . . .
      . . . . . . . . . .
      . . . . . . . . . .
      . . . . . . . . . .
      . . . . . . . . . .
      . . . . . . . . . .
      * . . . . . . . . *)",
     2, 6, 3, runOf({2, 3}, {6, 3})},
    {"CornerInTheRun", R"(
      * 1 1 1 1 . . . . *
      . . . . . . . . . .
      . . . . . . . . . .
      . . . . . . . . . .
      . . . . . . . . . .
      . . . . . . . . . .
      . . . . . . . . . .
      . . . . . . . . . .
      . . . . . . . . . .
      * . . . . . . . . *)",
     1, 4, 0, runOf({0, 0}, {4, 0})},
    {"TwoRunsOfThreeMakeSeven", R"(
      * . . . . . . . . *
      . . . . . . . . . .
      . . . . . . . . . .
      . . . . . . . . . .
      . . . . . . . . . .
      . 3 3 3 3 3 3 3 . .
      . . . . . . . . . .
      . . . . . . . . . .
      . . . . . . . . . .
      * . . . . . . . . *)",
     3, 4, 5, runOf({1, 5}, {7, 5})},
    {"RowOfTenWithBothCorners", R"(
      * 2 2 2 2 2 2 2 2 *
      . . . . . . . . . .
      . . . . . . . . . .
      . . . . . . . . . .
      . . . . . . . . . .
      . . . . . . . . . .
      . . . . . . . . . .
      . . . . . . . . . .
      . . . . . . . . . .
      * . . . . . . . . *)",
     2, 5, 0, runOf({0, 0}, {9, 0})},
    {"HorizontalBeforeVertical", R"(
      * . . . . . . . . *
      . . . . . . . . . .
      . . . . . . . . . .
      . . . . . . . . . .
      . . 1 1 1 1 1 . . .
      . . . . . . 1 . . .
      . . . . . . 1 . . .
      . . . . . . 1 . . .
      . . . . . . 1 . . .
      * . . . . . . . . *)",
     1, 6, 4, runOf({2, 4}, {6, 4})},
    {"ColumnTopToBottom", R"(
      * . . . . . . . . *
      . . . . . . . . . .
      . . . . 4 . . . . .
      . . . . 4 . . . . .
      . . . . 4 . . . . .
      . . . . 4 . . . . .
      . . . . 4 . . . . .
      . . . . 4 . . . . .
      . . . . . . . . . .
      * . . . . . . . . *)",
     4, 4, 5, runOf({4, 2}, {4, 7})},
    {"ColumnEndingAtCorner", R"(
      * . . . . . . . . *
      . . . . . . . . . .
      . . . . . . . . . .
      . . . . . . . . . .
      . . . . . . . . . .
      1 . . . . . . . . .
      1 . . . . . . . . .
      1 . . . . . . . . .
      1 . . . . . . . . .
      * . . . . . . . . *)",
     1, 0, 5, runOf({0, 5}, {0, 9})},
    {"RisingDiagonalEndingAtCorner", R"(
      * . . . . . . . . *
      . . . . . . . . 1 .
      . . . . . . . 1 . .
      . . . . . . 1 . . .
      . . . . . 1 . . . .
      . . . . . . . . . .
      . . . . . . . . . .
      . . . . . . . . . .
      . . . . . . . . . .
      * . . . . . . . . *)",
     1, 8, 1, runOf({5, 4}, {9, 0})},
    {"FallingDiagonalEndingAtCorner", R"(
      * . . . . . . . . *
      . . . . . . . . . .
      . . . . . . . . . .
      . . . . . . . . . .
      . . . . . . . . . .
      . . . . . 3 . . . .
      . . . . . . 3 . . .
      . . . . . . . 3 . .
      . . . . . . . . 3 .
      * . . . . . . . . *)",
     3, 7, 7, runOf({5, 5}, {9, 9})},
    {"RisingDiagonalFromLowerLeftCorner", R"(
      * . . . . . . . . *
      . . . . . . . . . .
      . . . . . . . . . .
      . . . . . . . . . .
      . . . . . . . . . .
      . . . . 2 . . . . .
      . . . 2 . . . . . .
      . . 2 . . . . . . .
      . 2 . . . . . . . .
      * . . . . . . . . *)",
     2, 3, 6, runOf({0, 9}, {4, 5})},
    {"FallingDiagonalInTheMiddle", R"(
      * . . . . . . . . *
      . 2 . . . . . . . .
      . . 2 . . . . . . .
      . . . 2 . . . . . .
      . . . . 2 . . . . .
      . . . . . 2 . . . .
      . . . . . . 2 . . .
      . . . . . . . . . .
      . . . . . . . . . .
      * . . . . . . . . *)",
     2, 3, 3, runOf({0, 0}, {6, 6})},
    {"RisingDiagonalWhereTheRowIsShort", R"(
      * . . . . . . . . *
      . . . . . . . . . .
      . . . . . . . . . .
      . . . . . 1 1 1 1 .
      . . . . 1 . . . . .
      . . . 1 . . . . . .
      . . 1 . . . . . . .
      . 1 . . . . . . . .
      . . . . . . . . . .
      * . . . . . . . . *)",
     1, 5, 3, runOf({1, 7}, {5, 3})},
    {"FourIsNoLine",
     R"(
      * . . . . . . . . *
      . . . . . . . . . .
      . . . . . . . . . .
      . . . . . . . . . .
      . . . 1 1 1 1 . . .
      . . . . . . . . . .
      . . . . . . . . . .
      . . . . . . . . . .
      . . . . . . . . . .
      * . . . . . . . . *)",
     1,
     4,
     4,
     {}},
    {"OtherColourBreaksTheRun",
     R"(
      * . . . . . . . . *
      . . . . . . . . . .
      . . . . . . . . . .
      . . . . . . . . . .
      . . 1 1 2 1 1 1 . .
      . . . . . . . . . .
      . . . . . . . . . .
      . . . . . . . . . .
      . . . . . . . . . .
      * . . . . . . . . *)",
     1,
     5,
     4,
     {}},
    {"OpponentsFiveDoNotCount",
     R"(
      * . . . . . . . . *
      . . . . . . . . . .
      . . . . . . . . . .
      . . . . . . . . . .
      . . 2 2 2 2 2 . . .
      . . . . . . 1 . . .
      . . . . . . . . . .
      . . . . . . . . . .
      . . . . . . . . . .
      * . . . . . . . . *)",
     1,
     6,
     5,
     {}},
    {"CornerAndThreeAreFour",
     R"(
      * . . . . . . . . *
      . . . . . . . . . .
      . . . . . . . . . .
      . . . . . . . . . .
      . . . . . . . . . .
      . . . . . . . . . .
      . . . . . . . . . .
      . . . . . . . . . .
      . . . . . . . . . .
      * 1 1 1 . . . . . *)",
     1,
     3,
     9,
     {}},
};

class LineDetection : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineDetection, FindsTheRunEndToEnd) {
  const LineCase& c = GetParam();
  const Board board = boardFromPicture(c.picture);
  // Guards the case itself: a picture without the placed chip would test a different move from the
  // one the case names.
  ASSERT_EQ(board.at(c.x, c.y).chip, c.colour) << "the picture must show the placed chip";
  const Line line = checkforkivane(board, c.colour, c.x, c.y);
  // Copied into a vector so the whole run can be compared with the expected points at once.
  const std::vector<Point> found(line.points().begin(), line.points().end());
  EXPECT_EQ(found, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, LineDetection, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(LineDetection, EachDirectionOnItsOwn) {
  const Board board = boardFromPicture(R"(
      * . . . . . . . . *
      . . . . . . . . . .
      . . . . . . . . . .
      . . . . . . . . . .
      . . 1 1 1 1 1 . . .
      . . . . . . 1 . . .
      . . . . . . 1 . . .
      . . . . . . 1 . . .
      . . . . . . 1 . . .
      * . . . . . . . . *)");
  // The chip at (6,4) ends both a row of five and a column of five; each one-direction finder
  // counts its own run, while checkforkivane reports only the row, as HorizontalBeforeVertical
  // shows.
  EXPECT_EQ(checkforhor(board, 1, 6, 4).count, 5);
  EXPECT_EQ(checkforvert(board, 1, 6, 4).count, 5);
  // Neither diagonal through (6,4) holds another chip of colour 1, so both come back empty.
  EXPECT_TRUE(checkfordiagup(board, 1, 6, 4).empty());
  EXPECT_TRUE(checkfordiagdown(board, 1, 6, 4).empty());
}

TEST(LineDetection, ColoursOfSeats) {
  // The first argument is the seat and the second the number of seats: with three seats each seat
  // keeps its own colour, with four seat 3 plays colour 1 and seat 4 colour 2, the colours of the
  // partners checked below.
  EXPECT_EQ(chipColour(3, 3), 3);
  EXPECT_EQ(chipColour(3, 4), 1);
  EXPECT_EQ(chipColour(4, 4), 2);
  EXPECT_EQ(partnerOf(1), 3);
  EXPECT_EQ(partnerOf(2), 4);
  EXPECT_EQ(partnerOf(3), 1);
  EXPECT_EQ(partnerOf(4), 2);
  // (9,0) is the top right corner; (9,1) just below it is an ordinary square.
  EXPECT_TRUE(checkforcorner(9, 0));
  EXPECT_FALSE(checkforcorner(9, 1));
}

}  // namespace
}  // namespace kivane::testing
