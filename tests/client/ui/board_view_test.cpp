// The board view and the hand cards: what they paint from the picture set and what they report.

#include "client/ui/board_view.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QSignalSpy>
#include <QTest>

namespace kivane::client {
namespace {

using look::PictureSet;

// The board view over a board the test owns, painted with the built-in set.
class BoardViewTest : public ::testing::Test {
 protected:
  // The board is indexed column first, as board[x][y].
  ClientSquare& square(int x, int y) {
    return board[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
  }
  // The grab is converted to RGB32 so it compares equal to the RGB32 cells that expectedCell
  // builds.
  QImage painted() { return view.grab().toImage().convertToFormat(QImage::Format_RGB32); }

  // What square (x, y) must look like: black, the card, the overlay on top; clipped to the view.
  QImage expectedCell(int x, int y, int card, int overlay) const {
    QImage cell(40, 40, QImage::Format_RGB32);
    cell.fill(Qt::black);
    QPainter painter(&cell);
    painter.drawPixmap(0, 0, pictures.at(card));
    if (overlay != 0) painter.drawPixmap(0, 0, pictures.at(overlay));
    painter.end();
    // The view is kSide (398) pixels wide, so row and column 9 are only 38 pixels. For x = 9 the
    // clip rectangle is (-360, -360, 398, 398), and its intersection with the 40 by 40 cell leaves
    // (0, 0, 38, 38).
    return cell.copy(QRect(0, 0, 40, 40)
                         .intersected(QRect(-40 * x, -40 * y, BoardView::kSide, BoardView::kSide)));
  }
  static QImage cellOf(const QImage& image, int x, int y) {
    // The square's rectangle is clipped to the grabbed image in the same way expectedCell clips,
    // so both images have the same size.
    return image.copy(BoardView::squareRect(x, y).intersected(image.rect()));
  }

  // The board is value-initialized, so every square starts as card 0 with overlay 0, which paints
  // as a plain black cell.
  ClientBoard board{};
  PictureSet pictures = PictureSet::builtIn();
  // The view keeps pointers to board and pictures. Declaring it after them means they are already
  // built when the view is constructed.
  BoardView view{&board, &pictures};
};

TEST_F(BoardViewTest, PaintsEachSquaresCardAndOverlayAtItsCell) {
  EXPECT_EQ(view.objectName(), QStringLiteral("paintbox_board"));
  EXPECT_EQ(view.size(), QSize(398, 398));

  struct Case {
    int x, y, card, overlay;
  };
  // The cases include the corner squares (0, 0) and (9, 9), the clipped column and row 9, and
  // squares both with and without an overlay.
  const Case cases[] = {
      {0, 0, 53, 0}, {1, 0, 5, 54},  {3, 4, 17, 58}, {4, 3, 30, 0},  {8, 2, 49, 56},
      {9, 5, 52, 0}, {2, 9, 48, 57}, {9, 9, 53, 0},  {7, 7, 12, 33},  // the idle board draws faces
                                                                      // as overlays
  };
  for (const Case& c : cases) square(c.x, c.y) = {c.card, c.overlay};
  const QImage image = painted();
  for (const Case& c : cases) {
    EXPECT_EQ(cellOf(image, c.x, c.y), expectedCell(c.x, c.y, c.card, c.overlay))
        << "square " << c.x << "," << c.y;
  }
  // The overlay is on top: the chip's centre shows the chip, not the card under it.
  EXPECT_EQ(image.pixelColor(40 * 1 + 19, 20),
            pictures.at(54).toImage().convertToFormat(QImage::Format_ARGB32).pixelColor(19, 20));
  // An empty square stays black.
  EXPECT_EQ(cellOf(image, 5, 5), expectedCell(5, 5, 0, 0));
}

TEST_F(BoardViewTest, NumbersWithoutAPictureDrawNothing) {
  struct Case {
    int x, y, card, overlay;
  };
  const Case cases[] = {{2, 2, 200, 0}, {3, 3, -1, 0},  {4, 4, 60, 999},
                        {5, 5, 7, -3},  {6, 6, 11, 60}, {9, 9, 1000000, -1000000}};
  for (const Case& c : cases) square(c.x, c.y) = {c.card, c.overlay};
  const QImage image = painted();
  for (const Case& c : cases) {
    const int card = (c.card >= 0 && c.card < 60) ? c.card : 0;
    const int overlay = (c.overlay >= 0 && c.overlay < 60) ? c.overlay : 0;
    EXPECT_EQ(cellOf(image, c.x, c.y), expectedCell(c.x, c.y, card, overlay))
        << "square " << c.x << "," << c.y;
  }
  // Coordinates off the 10 by 10 board are passed straight to drawSquare. The test only requires
  // these calls to return.
  view.drawSquare(10, 0);
  view.drawSquare(-1, 4);
}

TEST_F(BoardViewTest, ANewPictureSetIsUsedAndNoneDrawsOnlyTheBackground) {
  square(4, 6) = {21, 0};
  PictureSet tiles = PictureSet::builtIn();
  // The replacement for picture 21 is 39 by 40. The probe at (170, 250) is 10 pixels into square
  // (4, 6), so it falls inside the green area.
  QPixmap plain(39, 40);
  plain.fill(QColor(10, 200, 30));
  tiles.set(21, plain);

  view.setPictures(&tiles);
  EXPECT_EQ(painted().pixelColor(40 * 4 + 10, 40 * 6 + 10), QColor(10, 200, 30));

  // With no picture set, even a square holding card 21 paints as the empty black cell.
  view.setPictures(nullptr);
  EXPECT_EQ(cellOf(painted(), 4, 6), expectedCell(4, 6, 0, 0));
}

// The signals carry the raw pixel and the button, not a square. (397, 0) is the last pixel column
// of the 398-wide view.
TEST_F(BoardViewTest, ReportsWhereAButtonWasReleasedAndWhereThePointerMoves) {
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  QSignalSpy released(&view, &BoardView::released);
  QSignalSpy moved(&view, &BoardView::moved);

  QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(85, 130));
  QTest::mouseClick(&view, Qt::RightButton, {}, QPoint(397, 0));
  ASSERT_EQ(released.count(), 2);
  EXPECT_EQ(released[0][0].toPoint(), QPoint(85, 130));
  EXPECT_EQ(released[0][1].value<Qt::MouseButton>(), Qt::LeftButton);
  EXPECT_EQ(released[1][0].toPoint(), QPoint(397, 0));
  EXPECT_EQ(released[1][1].value<Qt::MouseButton>(), Qt::RightButton);

  QTest::mouseMove(&view, QPoint(250, 12));
  ASSERT_FALSE(moved.isEmpty());
  EXPECT_EQ(moved.last()[0].toPoint(), QPoint(250, 12));
}

// A pixel left of or above the board lies off it, not on square 0.
TEST(BoardView, SquareUnderAPixel) {
  // Division rounds down, not toward zero. So -1 and -39 both give square -1, where plain C++
  // division would give 0 for -39/40. Pixels are not clamped either: 400 gives 10.
  const int cases[][2] = {{0, 0}, {39, 0}, {40, 1}, {397, 9}, {400, 10}, {-1, -1}, {-39, -1}};
  for (const auto& [pixel, square] : cases) EXPECT_EQ(BoardView::squareOf(pixel), square) << pixel;
}

// The expected image is the empty card's image with picture 50 drawn at the origin. Codes -1 and
// 60 must look exactly like code 0.
TEST(HandCard, ShowsItsCardAndNothingForEmptyOrUnknownCodes) {
  const PictureSet pictures = PictureSet::builtIn();
  HandCard card(&pictures);
  EXPECT_EQ(card.size(), QSize(40, 39));
  auto shot = [&card](int code) {
    card.setCard(code);
    return card.grab().toImage().convertToFormat(QImage::Format_RGB32);
  };

  const QImage empty = shot(0);
  EXPECT_EQ(shot(-1), empty);
  EXPECT_EQ(shot(60), empty);

  QImage expected = empty;
  QPainter painter(&expected);
  painter.drawPixmap(0, 0, pictures.at(50));
  painter.end();
  EXPECT_EQ(shot(50), expected);
  // card() returns the code that was last set.
  EXPECT_EQ(card.card(), 50);
}

// HandCard's released signal carries only the button, with no position.
TEST(HandCard, ReportsTheReleasedButton) {
  const PictureSet pictures = PictureSet::builtIn();
  HandCard card(&pictures);
  card.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&card));
  QSignalSpy released(&card, &HandCard::released);
  QTest::mouseClick(&card, Qt::RightButton, {}, QPoint(5, 5));
  QTest::mouseClick(&card, Qt::LeftButton, {}, QPoint(30, 30));
  ASSERT_EQ(released.count(), 2);
  EXPECT_EQ(released[0][0].value<Qt::MouseButton>(), Qt::RightButton);
  EXPECT_EQ(released[1][0].value<Qt::MouseButton>(), Qt::LeftButton);
}

}  // namespace
}  // namespace kivane::client
