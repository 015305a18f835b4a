#include "look/picture_button.h"

#include <QPainter>
#include <utility>

namespace kivane::look {

PictureButton::PictureButton(QPixmap picture, QWidget* parent) : QAbstractButton(parent) {
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::PointingHandCursor);
  setPicture(std::move(picture));
}

void PictureButton::setPicture(QPixmap picture) {
  picture_ = std::move(picture);
  setFixedSize(picture_.size());
  update();
}

QSize PictureButton::sizeHint() const {
  return picture_.size();
}

void PictureButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Held down, the picture sinks by a pixel and dims, the only feedback a flat button has.
  if (isDown()) {
    painter.setOpacity(0.8);
    painter.drawPixmap(1, 1, picture_);
  } else {
    painter.drawPixmap(0, 0, picture_);
  }
  // Only a dialog's button takes the focus (by Tab); the game panel's leave it on the board.
  if (hasFocus()) {
    painter.setPen(QPen(QColor(0xff, 0xe6, 0x00), 1.5, Qt::DotLine));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 3.0, 3.0);
  }
}

}  // namespace kivane::look
