/*
 * Makes the table's labels: the table font, which is drawing's letter font with regular weight by
 * default, UTF-8 text conversion, hidden picture labels that let the mouse through, plain-text
 * labels, and showFitted, which shrinks the font and then elides.
 */
#include "look/labels.h"

#include <QFontMetrics>
#include <QPalette>

#include "look/drawing.h"

namespace kivane::look {

QFont tableFont(int pixelSize, bool bold) {
  return drawing::letterFont(pixelSize, bold);
}

QString fromUtf8(std::string_view text) {
  // Passing the size converts exactly the view's bytes, without relying on a terminating null.
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QLabel* pictureLabel(QWidget* parent, const QString& name, QRect geometry, const QPixmap& picture) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setGeometry(geometry);
  label->setPixmap(picture);
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  // The label starts hidden; the caller shows it when needed.
  label->hide();
  return label;
}

QLabel* textLabel(QWidget* parent, const QString& name, QRect geometry, const QColor& colour,
                  bool bold) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setGeometry(geometry);
  // Names come from other players: "<b>" in one is text, not markup.
  label->setTextFormat(Qt::PlainText);
  label->setFont(tableFont(kTextPixels, bold));
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  return label;
}

void showFitted(QLabel* label, const QString& text) {
  const int width = label->contentsRect().width();
  QFont font = label->font();
  // The size steps down from 13 to 10. If nothing fits, the font is left at 10 and the elision
  // below shortens the text.
  for (int pixels = kTextPixels; pixels >= kSmallestTextPixels; --pixels) {
    font.setPixelSize(pixels);
    if (QFontMetrics(font).horizontalAdvance(text) <= width) break;
  }
  label->setFont(font);
  // elidedText returns the text unchanged when it already fits the width.
  label->setText(QFontMetrics(font).elidedText(text, Qt::ElideRight, width));
}

}  // namespace kivane::look
