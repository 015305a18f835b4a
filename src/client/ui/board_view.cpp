/*
 * Paints the board and the hand cards from a picture set that both widgets only point at. The
 * board is repainted through Qt's update queue, either whole or one square at a time. Each paint
 * covers only the squares the event's region touches, card first and then overlay. Mouse releases
 * and moves are passed on as signals carrying view positions, which the listener turns into
 * squares with squareOf.
 */
#include "client/ui/board_view.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "protocol/cards.h"

namespace kivane::client {

using look::PictureSet;

namespace {

void drawPicture(QPainter& painter, QPoint at, const PictureSet* pictures, int index) {
  // Indexes outside the set and pictures that failed to load draw nothing.
  if (pictures == nullptr || index < 0 || index >= PictureSet::kCount) return;
  const QPixmap& picture = pictures->at(index);
  if (!picture.isNull()) painter.drawPixmap(at, picture);
}

}  // namespace

BoardView::BoardView(const ClientBoard* board, const PictureSet* pictures, QWidget* parent)
    : QWidget(parent), board_(board), pictures_(pictures) {
  setObjectName(QStringLiteral("paintbox_board"));
  setFixedSize(kSide, kSide);
  setMouseTracking(true);
  // Every pixel is painted (black where a picture leaves it open), so Qt need not clear first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void BoardView::setPictures(const PictureSet* pictures) {
  pictures_ = pictures;
  update();
}

void BoardView::paintBoard() {
  update();
}

void BoardView::drawSquare(int x, int y) {
  if (!onBoard(x, y)) return;
  update(squareRect(x, y));
}

QRect BoardView::squareRect(int x, int y) {
  return QRect(x * kSquare, y * kSquare, kSquare, kSquare);
}

int BoardView::squareOf(int pixel) {
  // Negative pixels are tested separately because integer division truncates toward zero: -39 / 40
  // would give column 0. Pixels past 399 give 10 or more.
  return pixel < 0 ? -1 : pixel / kSquare;
}

void BoardView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(event->rect(), Qt::black);
  if (board_ == nullptr) return;
  for (int x = 0; x < kBoardSide; ++x) {
    for (int y = 0; y < kBoardSide; ++y) {
      const QRect cell = squareRect(x, y);
      // Squares outside the region being repainted are skipped, so a drawSquare update paints one
      // cell only.
      if (!event->region().intersects(cell)) continue;
      const ClientSquare& square =
          (*board_)[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
      drawPicture(painter, cell.topLeft(), pictures_, square.card);
      if (square.overlay != 0) drawPicture(painter, cell.topLeft(), pictures_, square.overlay);
    }
  }
}

void BoardView::mouseReleaseEvent(QMouseEvent* event) {
  Q_EMIT released(event->position().toPoint(), event->button());
}

void BoardView::mouseMoveEvent(QMouseEvent* event) {
  Q_EMIT moved(event->position().toPoint());
}

HandCard::HandCard(const PictureSet* pictures, QWidget* parent)
    : QWidget(parent), pictures_(pictures) {
  setFixedSize(kSize);
}

void HandCard::setPictures(const PictureSet* pictures) {
  pictures_ = pictures;
  update();
}

void HandCard::setCard(int code) {
  // An unchanged code schedules no repaint.
  if (code == card_) return;
  card_ = code;
  update();
}

void HandCard::paintEvent(QPaintEvent*) {
  // Code 0 paints nothing at all.
  if (card_ == 0) return;
  QPainter painter(this);
  drawPicture(painter, QPoint(0, 0), pictures_, card_);
}

void HandCard::mouseReleaseEvent(QMouseEvent* event) {
  Q_EMIT released(event->button());
}

}  // namespace kivane::client
