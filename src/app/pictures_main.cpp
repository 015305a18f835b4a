// kivane-pictures: draws the built-in artwork onto one PNG sheet, to look at it and to check a
// change of the drawing by eye, or a tile set as the program reads it; and writes the bitmaps of
// the tile sets shipped with the game. Runs without a display: QT_QPA_PLATFORM=offscreen.
//
//   kivane-pictures OUTPUT.png [TILESET.bmp]
//   kivane-pictures --tiles FOLDER

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <tuple>
#include <utility>
#include <vector>

#include "client/ui/board_view.h"
#include "look/labels.h"
#include "look/pictures.h"
#include "look/tile_artwork.h"
#include "look/tile_set.h"

namespace {

using kivane::client::BoardView;
using kivane::client::ClientBoard;
using kivane::client::HandCard;
using kivane::look::PictureSet;

// The sheet's layout, in pixels: margin, enlargement factor, pictures per grid row, and grid cell
// size. Ten cells of 92 plus two margins make the sheet 952 wide.
constexpr int kMargin = 16;
constexpr int kScale = 2;
constexpr int kPerRow = 10;
constexpr int kCellWidth = 92;
constexpr int kCellHeight = 106;
const QColor kPanel(0x3c, 0x50, 0x84);  // the game panel's colour, so pictures sit as in play

// One place to choose the labels' font, taken from the table font at the given pixel size.
QFont labelFont(int pixels) {
  return kivane::look::tableFont(pixels);
}

// Scaled by whole pixels without smoothing, so that the sheet shows the pixels as drawn.
QPixmap enlarged(const QPixmap& picture) {
  // FastTransformation copies each pixel into a 2 by 2 block, so a 20 by 20 picture becomes 40 by
  // 40 with hard edges.
  return picture.scaled(picture.size() * kScale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// A board in mid-game: every face, the corners, chips of all colours, a finished line.
ClientBoard sampleBoard() {
  // Value-initialised, so every square starts with card and overlay at zero.
  ClientBoard board{};
  int next = 0;
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) {
      auto& square = board[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
      const bool corner = (x == 0 || x == 9) && (y == 0 || y == 9);
      // The loop goes row by row. The corners get 53, and the other 96 squares count 1 to 48
      // twice: (0,0) is a corner, (1,0) gets 1, (8,0) gets 8, and (0,1) gets 9.
      square.card = corner ? 53 : (next++ % 48) + 1;
    }
  }
  // The board is indexed column first, board[x][y], the same way as the filling loop above.
  auto chip = [&board](int x, int y, int overlay) {
    board[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)].overlay = overlay;
  };
  // Five adjacent squares of the top row share overlay 57, forming the finished line.
  for (int x = 1; x <= 5; ++x) chip(x, 0, 57);
  for (const auto& [x, y, overlay] : std::vector<std::tuple<int, int, int>>{{3, 3, 54},
                                                                            {4, 4, 55},
                                                                            {5, 5, 56},
                                                                            {6, 2, 55},
                                                                            {2, 6, 56},
                                                                            {7, 7, 54},
                                                                            {8, 4, 55},
                                                                            {1, 8, 56},
                                                                            {6, 8, 58},
                                                                            {7, 8, 58},
                                                                            {5, 8, 58},
                                                                            {4, 8, 58},
                                                                            {3, 8, 58}}) {
    // Scattered chips in the other overlays. The last five, all 58, stand side by side on row 8
    // from x 3 to 7.
    chip(x, y, overlay);
  }
  return board;
}

// Writes each shipped set as the bitmap the program reads.
int writeTileSets(const QString& folder) {
  // mkpath also succeeds when the folder already exists, so the tool can run again over an old
  // folder.
  if (!QDir().mkpath(folder)) {
    std::fprintf(stderr, "kivane-pictures: cannot make %s\n", qPrintable(folder));
    return 1;
  }
  // The first file that cannot be saved ends the run with 1. Files written before it stay on disk.
  for (const auto& [fileName, set] : kivane::look::shippedTileSets()) {
    const QString path = QDir(folder).filePath(fileName);
    if (!kivane::look::stripOf(set, kivane::look::shippedTileEdges).save(path, "BMP")) {
      std::fprintf(stderr, "kivane-pictures: cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const QStringList arguments = QApplication::arguments().mid(1);
  // --tiles is checked before the general count check; otherwise "--tiles FOLDER" would be read as
  // an output file and a tile set.
  if (arguments.size() == 2 && arguments[0] == u"--tiles") return writeTileSets(arguments[1]);
  if (arguments.size() != 1 && arguments.size() != 2) {
    std::fprintf(stderr,
                 "usage: kivane-pictures OUTPUT.png [TILESET.bmp]\n"
                 "       kivane-pictures --tiles FOLDER\n");
    return 2;
  }
  PictureSet pictures = PictureSet::builtIn();
  if (arguments.size() == 2) {
    const auto bitmap = kivane::look::readTileBitmap(arguments[1]);
    if (!bitmap) {
      std::fprintf(stderr, "kivane-pictures: cannot read %s\n", qPrintable(arguments[1]));
      return 1;
    }
    // With a tile set given, every sheet below shows the pictures as read from that file.
    pictures = kivane::look::picturesFromStrip(*bitmap, pictures);
  }

  const std::vector<std::pair<QString, QPixmap>> artwork = {
      {"highlite", kivane::look::highliteFrame()},
      {"flash", kivane::look::flashFrame()},
      {"bomb", kivane::look::bombMarker()},
      {"turn", kivane::look::turnArrow()},
      {"colour 1", kivane::look::colourChip(1)},
      {"colour 2", kivane::look::colourChip(2)},
      {"colour 3", kivane::look::colourChip(3)},
      {"not playing", kivane::look::notPlayingPicture()},
      {"eyes", kivane::look::eyesPicture()},
      {"winner", kivane::look::winnerPicture()},
      {"pass", kivane::look::passButtonPicture()},
      {"exchange", kivane::look::exchangeButtonPicture()},
      {"start", kivane::look::startButtonPicture()},
      {"logo", kivane::look::logoPicture()},
  };

  const int width = 2 * kMargin + kPerRow * kCellWidth;
  // One row of 106 pixels for each ten pictures of the set.
  const int gridHeight = (PictureSet::kCount / kPerRow) * kCellHeight;
  // Room for two flowing rows of the panel's pictures.
  const int artworkHeight = 2 * 170;
  const int boardHeight = BoardView::kSide + 8;
  // The four margins go above the grid, the artwork, the board and at the bottom.
  QImage sheet(width, kMargin * 4 + gridHeight + artworkHeight + boardHeight,
               QImage::Format_ARGB32_Premultiplied);
  // A new QImage's pixels are not initialised, so the whole sheet is filled before anything is
  // drawn.
  sheet.fill(kPanel);
  QPainter painter(&sheet);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setPen(Qt::white);
  painter.setFont(labelFont(13));

  for (int index = 0; index < PictureSet::kCount; ++index) {
    const int left = kMargin + (index % kPerRow) * kCellWidth;
    // Index 23, for example, lands in column 3 and row 2: left 16+276=292, top 16+212=228.
    const int top = kMargin + (index / kPerRow) * kCellHeight;
    const QPixmap big = enlarged(pictures.at(index));
    // Centred in its cell, with the index number printed just below the picture.
    painter.drawPixmap(left + (kCellWidth - big.width()) / 2, top, big);
    painter.drawText(QRect(left, top + big.height() + 2, kCellWidth, 18), Qt::AlignCenter,
                     QString::number(index));
  }

  // The panel's pictures at twice their size, flowing into rows.
  int left = kMargin;
  int top = kMargin * 2 + gridHeight;
  int rowHeight = 0;
  for (const auto& [name, picture] : artwork) {
    const QPixmap big = enlarged(picture);
    // Each slot is at least 96 wide, so a narrow picture still leaves room for its name. A 40-wide
    // picture, enlarged to 80, gets 96.
    const int cell = std::max(big.width(), 80) + 16;
    // When a slot would cross the right margin, the row wraps: the next row starts below the
    // tallest picture so far, plus 24 for the names.
    if (left + cell > width - kMargin) {
      left = kMargin;
      top += rowHeight + 24;
      rowHeight = 0;
    }
    painter.drawPixmap(left, top, big);
    painter.drawText(QRect(left, top + big.height() + 2, cell - 16, 18), Qt::AlignLeft, name);
    left += cell;
    rowHeight = std::max(rowHeight, big.height());
  }

  // A board and a hand at their real size, with the markers on it as the panel places them.
  const ClientBoard board = sampleBoard();
  // The view reads the board and picture set through pointers, and both outlive the grab below.
  BoardView view(&board, &pictures);
  const int boardLeft = kMargin;
  const int boardTop = kMargin * 3 + gridHeight + artworkHeight;
  // grab renders the widget into a pixmap without showing it on a screen.
  painter.drawPixmap(boardLeft, boardTop, view.grab());
  auto mark = [&](const QPixmap& marker, int x, int y) {
    // Squares are 40 pixels apart, so square (5,5) sits 200,200 from the board's corner.
    painter.drawPixmap(boardLeft + 40 * x, boardTop + 40 * y, marker);
  };
  mark(kivane::look::highliteFrame(), 5, 5);
  mark(kivane::look::flashFrame(), 2, 2);
  mark(kivane::look::flashFrame(), 6, 6);
  mark(kivane::look::bombMarker(), 8, 6);

  int handLeft = boardLeft + BoardView::kSide + 24;
  const int handTop = boardTop + 20;
  for (const int code : {1, 23, 34, 48, 49, 50, 51, 52}) {
    // A fresh hand card for each code, laid out left to right 48 pixels apart.
    HandCard card(&pictures);
    card.setCard(code);
    painter.drawPixmap(handLeft, handTop, card.grab());
    handLeft += 48;
  }
  const int sideLeft = boardLeft + BoardView::kSide + 24;
  painter.drawPixmap(sideLeft, handTop + 70, kivane::look::logoPicture());
  painter.drawPixmap(sideLeft + 200, handTop + 70, kivane::look::startButtonPicture());
  for (int seat = 1; seat <= 3; ++seat) {
    // Seat rows are 32 pixels apart. Seat 4 below follows the same step, at 3*32=96.
    const int rowTop = handTop + 150 + 32 * (seat - 1);
    // Only seat 1 gets the turn arrow and the winner picture, and only seat 2 gets the eyes.
    if (seat == 1) painter.drawPixmap(sideLeft, rowTop - 1, kivane::look::turnArrow());
    painter.drawPixmap(sideLeft + 28, rowTop, kivane::look::colourChip(seat));
    painter.drawText(QRect(sideLeft + 60, rowTop, 120, 24), Qt::AlignVCenter,
                     QStringLiteral("Seat %1").arg(seat));
    if (seat == 2) painter.drawPixmap(sideLeft + 140, rowTop + 4, kivane::look::eyesPicture());
    if (seat == 1) painter.drawPixmap(sideLeft + 170, rowTop, kivane::look::winnerPicture());
  }
  painter.drawPixmap(sideLeft + 28, handTop + 150 + 96, kivane::look::notPlayingPicture());
  painter.drawText(QRect(sideLeft + 60, handTop + 150 + 96, 120, 24), Qt::AlignVCenter,
                   QStringLiteral("Seat 4"));
  painter.drawPixmap(sideLeft, handTop + 300, kivane::look::passButtonPicture());
  painter.drawPixmap(sideLeft + 130, handTop + 300, kivane::look::exchangeButtonPicture());
  // The painter is ended so that all drawing is finished and the image is released before it is
  // saved.
  painter.end();

  // The format is named explicitly, so the file is PNG whatever its extension. A failed save exits
  // with 1.
  if (!sheet.save(arguments[0], "PNG")) {
    std::fprintf(stderr, "kivane-pictures: cannot write %s\n", qPrintable(arguments[0]));
    return 1;
  }
  return 0;
}
