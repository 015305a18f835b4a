// The pictures of the game panel beside the picture set: markers, buttons and seat pictures.

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPolygonF>
#include <QRadialGradient>
#include <algorithm>

#include "look/artwork_cache.h"
#include "look/drawing.h"
#include "look/pictures.h"

namespace kivane::look {

using namespace drawing;

namespace {

// Every picture here ends as a pixmap through this one conversion.
QPixmap finish(const QImage& image) {
  return QPixmap::fromImage(image);
}

// A square frame of a marker, drawn on whole pixels so that it stays sharp: `band` pixels of
// `colour` between one-pixel lines of `edge`.
QPixmap squareFrame(const QColor& colour, const QColor& edge, int band) {
  // The same 40×39 canvas as keyRing and bombMarker.
  QImage image = canvas(40, 39);
  QPainter painter(&image);
  painter.setPen(Qt::NoPen);
  const QRect outer = image.rect();
  painter.setBrush(edge);
  painter.drawRect(outer);
  painter.setBrush(colour);
  painter.drawRect(outer.adjusted(1, 1, -1, -1));
  painter.setBrush(edge);
  painter.drawRect(outer.adjusted(band + 1, band + 1, -band - 1, -band - 1));
  // Clear mode makes the inside transparent instead of painting over it. With band 2, pixel 0 from
  // the edge is edge colour, 1–2 are the frame colour, 3 is edge again, and 4 inward is empty.
  painter.setCompositionMode(QPainter::CompositionMode_Clear);
  painter.drawRect(outer.adjusted(band + 2, band + 2, -band - 2, -band - 2));
  return finish(image);
}

QImage drawLogo() {
  QImage image = canvas(180, 60);
  QPainter painter(&image);
  prepare(painter);
  const QString name = QStringLiteral("Kivane");
  // Room is left on the right for three chips climbing like a line on the board.
  QFont font = fittedFont(name, QSizeF(140.0, 60.0), 44);
  font.setItalic(true);
  // Measured after italics are set, so the box fits the text as drawn.
  const double advance = QFontMetricsF(font).horizontalAdvance(name);
  const QRectF box(3.0, 0.0, advance, 54.0);

  // A black copy offset by 2.5 pixels at 45% opacity, drawn first, forms the shadow under the gold
  // text.
  painter.setOpacity(0.45);
  drawOutlinedText(painter, box.translated(2.5, 2.5), name, font, Qt::black, Qt::black, 1.5);
  painter.setOpacity(1.0);
  QLinearGradient gold(0, 8, 0, 44);
  gold.setColorAt(0.0, QColor(0xff, 0xf0, 0xa0));
  gold.setColorAt(0.5, QColor(0xff, 0xc0, 0x30));
  gold.setColorAt(1.0, QColor(0xe8, 0x70, 0x10));
  drawOutlinedText(painter, box, name, font, gold, QColor(0x3a, 0x1c, 0x00), 1.6);

  // Chips start 12 pixels after the text, capped at 154.5. Then the last chip centre is 172.5 and,
  // with radius 6.5, its edge stays at 179, inside the 180-pixel canvas.
  const double chipsLeft = std::min(box.right() + 12.0, 180.0 - 7.5 - 18.0);
  for (int colour = 1; colour <= 3; ++colour)
    drawChip(painter, QPointF(chipsLeft + 9.0 * (colour - 1), 43.0 - 12.0 * (colour - 1)), 6.5,
             chipColour(colour));
  painter.end();
  return image;
}

}  // namespace

QPixmap highliteFrame() {
  return squareFrame(QColor(0xff, 0x18, 0x18), QColor(0x70, 0x00, 0x00), 2);
}

QPixmap flashFrame() {
  return squareFrame(QColor(0x4c, 0xff, 0x2a), QColor(0x0a, 0x50, 0x10), 2);
}

QPixmap keyRing() {
  QImage image = canvas(40, 39);
  QPainter painter(&image);
  prepare(painter);
  // Yellow between black edges: one of the two stands out on every card face and chip colour.
  const QRectF ring(4.5, 4.0, 31.0, 31.0);
  painter.setBrush(Qt::NoBrush);
  // The 9-pixel black stroke under the 4-pixel yellow one leaves 2.5 pixels of black on each side
  // of the yellow.
  painter.setPen(QPen(Qt::black, 9.0));
  painter.drawEllipse(ring);
  painter.setPen(QPen(QColor(0xff, 0xe6, 0x00), 4.0));
  painter.drawEllipse(ring);
  return finish(image);
}

QPixmap bombMarker() {
  QImage image = canvas(40, 39);
  QPainter painter(&image);
  prepare(painter);
  const QPointF centre(20.0, 19.5);
  // See-through enough that the card under the removed chip still reads.
  painter.setOpacity(0.85);
  painter.setPen(QPen(QColor(0xa0, 0x20, 0x00), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(QColor(0xff, 0x6a, 0x10));
  // Twelve points with outer radius 19 and inner radius 12; a smaller yellow star is drawn on it
  // without an outline.
  painter.drawPath(starPath(centre, 12, 19.0, 12.0));
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0xff, 0xe0, 0x40));
  painter.drawPath(starPath(centre, 12, 13.5, 8.0));
  painter.setOpacity(1.0);
  // Drawn at full opacity, a little off the centre of the stars.
  drawBomb(painter, centre + QPointF(-1.5, 2.0), 6.5, QColor(0x22, 0x22, 0x28));
  return finish(image);
}

QPixmap turnArrow() {
  QImage image = canvas(27, 26);
  QPainter painter(&image);
  prepare(painter);
  // A right-pointing arrow: a shaft from x 1.5 to 12.5 and a head reaching x 25.5.
  const QPolygonF arrow({QPointF(1.5, 8.5), QPointF(12.5, 8.5), QPointF(12.5, 1.5),
                         QPointF(25.5, 13.0), QPointF(12.5, 24.5), QPointF(12.5, 17.5),
                         QPointF(1.5, 17.5)});
  QLinearGradient fill(0, 0, 0, 26);
  fill.setColorAt(0.0, QColor(0xff, 0xf2, 0x70));
  fill.setColorAt(1.0, QColor(0xff, 0x96, 0x00));
  painter.setPen(QPen(QColor(0x5a, 0x34, 0x00), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
  painter.setBrush(fill);
  painter.drawPolygon(arrow);
  return finish(image);
}

QPixmap colourChip(int colour) {
  QImage image = canvas(25, 24);
  // Colours outside 1..3 give a transparent picture of the same size.
  if (colour >= 1 && colour <= 3) {
    QPainter painter(&image);
    prepare(painter);
    drawChip(painter, QPointF(12.0, 11.5), 10.0, chipColour(colour));
  }
  return finish(image);
}

QPixmap passButtonPicture() {
  // Both small buttons share a 111×15 size and an 11-point label, differing in text and colours.
  return letteredButton(111, 15, QStringLiteral("I HAVE NO MOVES"), QColor(0xe0, 0x4a, 0x30),
                        QColor(0x90, 0x1c, 0x10), 11);
}

QPixmap exchangeButtonPicture() {
  return letteredButton(111, 15, QStringLiteral("EXCHANGE CARD"), QColor(0x3a, 0x8c, 0xe0),
                        QColor(0x15, 0x4a, 0x90), 11);
}

QPixmap startButtonPicture() {
  return letteredButton(120, 30, QStringLiteral("START GAME"), QColor(0x5a, 0xd0, 0x4c),
                        QColor(0x1c, 0x78, 0x1c), 16);
}

QPixmap notPlayingPicture() {
  QImage image = canvas(25, 24);
  QPainter painter(&image);
  prepare(painter);
  const QPointF centre(12.5, 12.0);
  painter.setPen(Qt::NoPen);
  // Alpha 210 leaves the light disk slightly see-through.
  painter.setBrush(QColor(0xf0, 0xf0, 0xf0, 210));
  painter.drawEllipse(centre, 10.5, 10.5);
  painter.setPen(QPen(QColor(0x6c, 0x6c, 0x70), 2.8, Qt::SolidLine, Qt::FlatCap));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(centre, 9.4, 9.4);
  // The diagonal stroke across the ring makes a "no" sign.
  painter.drawLine(centre + QPointF(-6.6, -6.6), centre + QPointF(6.6, 6.6));
  return finish(image);
}

QPixmap eyesPicture() {
  QImage image = canvas(25, 16);
  QPainter painter(&image);
  prepare(painter);
  // Two eyes at x 7 and 18, each with a pupil shifted right and down and a small white highlight.
  for (const double x : {7.0, 18.0}) {
    painter.setPen(QPen(QColor(0x20, 0x20, 0x20), 1.0));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(x, 8.0), 5.2, 6.6);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x10, 0x10, 0x18));
    painter.drawEllipse(QPointF(x + 1.6, 9.0), 2.6, 2.9);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(x + 0.8, 8.0), 0.9, 0.9);
  }
  return finish(image);
}

QPixmap winnerPicture() {
  QImage image = canvas(25, 24);
  QPainter painter(&image);
  prepare(painter);
  QLinearGradient gold(4, 0, 21, 0);
  gold.setColorAt(0.0, QColor(0xb8, 0x80, 0x00));
  gold.setColorAt(0.35, QColor(0xff, 0xf0, 0x80));
  gold.setColorAt(1.0, QColor(0xc8, 0x8c, 0x00));
  const QPen outline(QColor(0x5a, 0x3c, 0x00), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);

  // Handles behind the cup.
  painter.setPen(QPen(QColor(0x5a, 0x3c, 0x00), 3.4));
  painter.setBrush(Qt::NoBrush);
  // Each handle is drawn twice, first thick and dark, then thinner in gold, which gives an
  // outlined ring behind the cup.
  painter.drawEllipse(QPointF(5.5, 7.5), 3.3, 3.8);
  painter.drawEllipse(QPointF(19.5, 7.5), 3.3, 3.8);
  painter.setPen(QPen(QColor(0xf0, 0xc0, 0x30), 1.6));
  painter.drawEllipse(QPointF(5.5, 7.5), 3.3, 3.8);
  painter.drawEllipse(QPointF(19.5, 7.5), 3.3, 3.8);

  // The bowl is a flat top with two curves meeting at its lowest point, (12.5, 14.5).
  QPainterPath cup;
  cup.moveTo(5.0, 2.0);
  cup.lineTo(20.0, 2.0);
  cup.cubicTo(20.0, 10.0, 17.0, 14.0, 12.5, 14.5);
  cup.cubicTo(8.0, 14.0, 5.0, 10.0, 5.0, 2.0);
  cup.closeSubpath();
  painter.setPen(outline);
  painter.setBrush(gold);
  painter.drawPath(cup);
  // The stem joins the bowl's lowest point, and the rounded base sits under it.
  painter.drawRect(QRectF(11.0, 14.5, 3.0, 3.5));
  painter.drawRoundedRect(QRectF(7.0, 18.0, 11.0, 4.5), 1.2, 1.2);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0xff, 0xff, 0xff));
  painter.drawPath(starPath(QPointF(12.5, 7.2), 5, 3.6, 1.5));
  return finish(image);
}

QPixmap logoPicture() {
  // drawLogo is given to cachedArtwork under the key "logo" with size 180×60, the same size as its
  // canvas.
  return QPixmap::fromImage(cachedArtwork(QStringLiteral("logo"), QSize(180, 60), drawLogo));
}

}  // namespace kivane::look
