#pragma once
// The table's type and the small helpers that make its labels: a picture that only shows, and a
// line of text in the table's font that shrinks to fit.

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <string_view>

namespace kivane::look {

inline constexpr int kTextPixels = 13;
inline constexpr int kSmallestTextPixels = 10;

// "Arial", falling back to "Liberation Sans", at a size in pixels.
QFont tableFont(int pixelSize, bool bold = false);

QString fromUtf8(std::string_view text);

// A hidden picture that lets the mouse through to what lies under it.
QLabel* pictureLabel(QWidget* parent, const QString& name, QRect geometry, const QPixmap& picture);

// A line of plain text in the table's font.
QLabel* textLabel(QWidget* parent, const QString& name, QRect geometry, const QColor& colour,
                  bool bold);

// Shows `text` in the largest size down to kSmallestTextPixels that fits the label's width, so that
// a long name or result stays whole; what is too wide even then is shortened with an ellipsis.
void showFitted(QLabel* label, const QString& text);

}  // namespace kivane::look
