#pragma once
// A flat button drawn from one picture, for the game panel and the dialogs beside it.

#include <QAbstractButton>
#include <QPixmap>

namespace kivane::look {

// A flat button that is nothing but its picture (`button_pass`, `button_exchange`,
// `button_start`); it sizes itself to the picture and emits clicked().
class PictureButton : public QAbstractButton {
  Q_OBJECT

 public:
  explicit PictureButton(QPixmap picture, QWidget* parent = nullptr);

  void setPicture(QPixmap picture);
  const QPixmap& picture() const { return picture_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap picture_;
};

}  // namespace kivane::look
