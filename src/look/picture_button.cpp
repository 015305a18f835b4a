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
}

}  // namespace kivane::look
