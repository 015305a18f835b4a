#pragma once
// The widgets of the game panel that draw from the picture set: the board and the hand cards (and
// the hover preview, which is one more card picture).

#include <QPoint>
#include <QWidget>

#include "client/client_view.h"
#include "look/pictures.h"

namespace kivane::client {

// The board's paint box: draws the squares of a ClientBoard it does not own and reports the
// mouse over it.
class BoardView : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kSquare = 40;
  // Ten squares of 40 pixels less the frame's border: the last row and column show 38.
  static constexpr int kSide = 398;

  // `board` and `pictures` must outlive the view (or be replaced first); a null picture set
  // draws the background only.
  BoardView(const ClientBoard* board, const look::PictureSet* pictures, QWidget* parent = nullptr);

  void setPictures(const look::PictureSet* pictures);
  // Paint the board: every square, on the next paint.
  void paintBoard();
  // Draw one square: repaints that square's cell only; a square off the board is ignored.
  void drawSquare(int x, int y);

  // The cell of square (x, y) in the view.
  static QRect squareRect(int x, int y);
  // The column or row under a pixel of the view. A release dragged off the board, left or above
  // included, lies outside 0..9.
  static int squareOf(int pixel);

 Q_SIGNALS:
  void released(QPoint pos, Qt::MouseButton button);
  void moved(QPoint pos);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  const ClientBoard* board_;
  const look::PictureSet* pictures_;
};

// One card picture, 40x39: a hand slot `image_card<n>` or the hover preview. It shows picture
// "card code" of the picture set at (0, 0) and nothing for 0 or any code without a picture.
class HandCard : public QWidget {
  Q_OBJECT

 public:
  static constexpr QSize kSize{40, 39};

  explicit HandCard(const look::PictureSet* pictures, QWidget* parent = nullptr);

  void setPictures(const look::PictureSet* pictures);
  // The code is kept whatever it is (the preview keeps -1 for "nothing shown").
  void setCard(int code);
  int card() const { return card_; }

 Q_SIGNALS:
  void released(Qt::MouseButton button);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  const look::PictureSet* pictures_;
  int card_ = 0;
};

}  // namespace kivane::client
