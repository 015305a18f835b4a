#pragma once
// Shapes that the picture set and the panel artwork share: suit symbols, stars, chips, the bomb
// and the lettering, for the game's pictures and the dialogs' own.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QString>

namespace kivane::look::drawing {

// A transparent canvas to draw on; pictures are drawn into images first so that the result does
// not depend on the screen and converts to a pixmap once.
QImage canvas(int width, int height);

// A painter with antialiasing on, for any of the pictures.
void prepare(QPainter& painter);

// Bold or regular "Arial", falling back to "Liberation Sans", at a size in pixels: the type of
// the whole table.
QFont letterFont(int pixelSize, bool bold = true);
// The largest size up to `maxPixels` at which `text` fits into `box`.
QFont fittedFont(const QString& text, const QSizeF& box, int maxPixels, bool bold = true);

// A suit symbol (0 clubs, 1 diamonds, 2 hearts, 3 spades) filling a square of side `size`
// centred on `centre`.
QPainterPath suitPath(int suit, QPointF centre, double size);
QColor suitColour(int suit);

// A star with `points` tips between the radii `outer` and `inner`, first tip straight up.
QPainterPath starPath(QPointF centre, int points, double outer, double inner);

// The colour of chip colour 1..3.
QColor chipColour(int colour);
// A round token with a shadow, a rim and a highlight, radius `radius`.
void drawChip(QPainter& painter, QPointF centre, double radius, const QColor& colour);
// A round bomb with its fuse and spark, body radius `radius`.
void drawBomb(QPainter& painter, QPointF centre, double radius, const QColor& body);

// Text filled with `fill` inside a `outline` border of width `width`, centred in `box`.
void drawOutlinedText(QPainter& painter, const QRectF& box, const QString& text, const QFont& font,
                      const QBrush& fill, const QColor& outline, double width);

// A lettered button face: a rounded gradient bar with its word in white, the word at most
// `maxPixels` high.
QPixmap letteredButton(int width, int height, const QString& text, const QColor& light,
                       const QColor& dark, int maxPixels);

}  // namespace kivane::look::drawing
