#include "look/tile_artwork.h"

#include <QLinearGradient>
#include <QPolygonF>
#include <QRadialGradient>

#include "look/drawing.h"
#include "protocol/cards.h"

namespace kivane::look {

using namespace drawing;

namespace {

// What the chips of both sets are drawn on, and what their soft edges are flattened onto.
const QColor kCardPaper(0xfa, 0xf7, 0xee);
const QColor kOutline(0x14, 0x14, 0x18);
const QRectF kCard(0.5, 0.5, 38.0, 39.0);
constexpr QPointF kTileCentre(19.5, 20.0);

QImage tileCanvas() {
  return canvas(PictureSet::kSize.width(), PictureSet::kSize.height());
}

void paper(QPainter& painter, const QColor& top, const QColor& bottom, const QColor& border,
           double borderWidth) {
  QLinearGradient fill(0, 0, 0, 40);
  fill.setColorAt(0.0, top);
  fill.setColorAt(1.0, bottom);
  painter.setPen(QPen(border, borderWidth));
  painter.setBrush(fill);
  painter.drawRoundedRect(kCard, 3.0, 3.0);
}

void whitePaper(QPainter& painter) {
  paper(painter, Qt::white, QColor(0xee, 0xec, 0xe6), kOutline, 1.2);
}

// A word across the top of a card, as large as the width allows.
void cardTitle(QPainter& painter, const QString& word, const QColor& ink) {
  const QFont font = fittedFont(word, QSizeF(35.0, 13.0), 12);
  drawOutlinedText(painter, QRectF(0.0, 1.0, 39.0, 12.0), word, font, ink, ink, 0.0);
}

// ---- large print ----

// The Ace is printed "A" here: a letter reads faster than the "1" of the built-in faces.
QString largeRank(int card) {
  const QString rank = QString::fromLatin1(rankText(card));
  return rank == u"1" ? QStringLiteral("A") : rank;
}

// The rank fills the top three fifths of the card and the suit the rest, both centred, so that
// the card reads from across the table.
QPixmap largeFace(int card) {
  QImage image = tileCanvas();
  QPainter painter(&image);
  prepare(painter);
  whitePaper(painter);
  const int suit = suitOf(card);
  const QColor ink = suitColour(suit);
  const QString rank = largeRank(card);
  QFont font = fittedFont(rank, QSizeF(36.0, 26.0), 28);
  if (rank.size() > 1) font.setLetterSpacing(QFont::AbsoluteSpacing, -1.5);
  drawOutlinedText(painter, QRectF(0.0, 0.5, 39.0, 24.0), rank, font, ink, ink, 0.0);
  // A rim of paper round the suit keeps it apart from the tail of a "Q" above it.
  const QPainterPath sign = suitPath(suit, QPointF(19.5, 31.0), 14.5);
  painter.strokePath(sign, QPen(Qt::white, 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.fillPath(sign, ink);
  return QPixmap::fromImage(image);
}

QPixmap largeBomb(const QColor& body) {
  QImage image = tileCanvas();
  QPainter painter(&image);
  prepare(painter);
  whitePaper(painter);
  cardTitle(painter, QStringLiteral("BOMB"), kOutline);
  drawBomb(painter, QPointF(17.0, 27.5), 9.5, body);
  return QPixmap::fromImage(image);
}

QPixmap largeWild(const QColor& fill, const QColor& ink) {
  QImage image = tileCanvas();
  QPainter painter(&image);
  prepare(painter);
  whitePaper(painter);
  cardTitle(painter, QStringLiteral("WILD"), ink);
  painter.setPen(QPen(ink, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(fill);
  painter.drawPath(starPath(QPointF(19.5, 26.5), 5, 13.0, 5.6));
  return QPixmap::fromImage(image);
}

QPixmap largeCorner() {
  QImage image = tileCanvas();
  QPainter painter(&image);
  prepare(painter);
  paper(painter, QColor(0x1e, 0x5a, 0x34), QColor(0x0c, 0x30, 0x1a), QColor(0xff, 0xd8, 0x40), 1.4);
  cardTitle(painter, QStringLiteral("FREE"), QColor(0xff, 0xe8, 0x80));
  painter.setPen(QPen(QColor(0x3a, 0x2a, 0x00), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(QColor(0xff, 0xe0, 0x40));
  painter.drawPath(starPath(QPointF(19.5, 27.0), 5, 12.5, 5.2));
  return QPixmap::fromImage(image);
}

// A flat, bold token: a dark rim that holds against any card, a light inner ring.
void boldDisc(QPainter& painter, const QColor& colour, double radius) {
  QRadialGradient body(kTileCentre + QPointF(-4.0, -5.0), radius * 1.4);
  body.setColorAt(0.0, colour.lighter(135));
  body.setColorAt(1.0, colour.darker(125));
  painter.setPen(QPen(kOutline, 2.0));
  painter.setBrush(body);
  painter.drawEllipse(kTileCentre, radius, radius);
  painter.setPen(QPen(QColor(255, 255, 255, 210), 1.6));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(kTileCentre, radius * 0.62, radius * 0.62);
}

QPixmap largeChip(int colour, bool zodezazi) {
  QImage image = tileCanvas();
  QPainter painter(&image);
  prepare(painter);
  boldDisc(painter, chipColour(colour), zodezazi ? 15.0 : 17.3);
  if (zodezazi) {
    // A gold band round the chip and a star on it: a finished line shows from afar.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kOutline, 4.0));
    painter.drawEllipse(kTileCentre, 17.2, 17.2);
    painter.setPen(QPen(QColor(0xff, 0xd8, 0x20), 2.2));
    painter.drawEllipse(kTileCentre, 17.2, 17.2);
    painter.setPen(QPen(kOutline, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::white);
    painter.drawPath(starPath(kTileCentre + QPointF(0.0, 0.8), 5, 10.0, 4.2));
  }
  return QPixmap::fromImage(image);
}

// ---- colour blind ----

// Orange, blue and a reddish purple from a palette chosen to stay apart in the common kinds of
// colour blindness; the shapes carry the difference where the colours do not.
QColor safeColour(int colour) {
  switch (colour) {
    case 1:
      return QColor(0xe6, 0x9f, 0x00);
    case 2:
      return QColor(0x00, 0x72, 0xb2);
    default:
      return QColor(0xcc, 0x79, 0xa7);
  }
}

// The outline of chip colour 1 (disc), 2 (square) or 3 (triangle), scaled by `scale` about the
// tile's centre.
QPainterPath chipShape(int colour, double scale) {
  QPainterPath path;
  const QPointF c = kTileCentre;
  switch (colour) {
    case 1:
      path.addEllipse(c, 15.0 * scale, 15.0 * scale);
      break;
    case 2: {
      const double half = 13.0 * scale;
      path.addRoundedRect(QRectF(c.x() - half, c.y() - half, 2 * half, 2 * half), 2.5 * scale,
                          2.5 * scale);
      break;
    }
    default: {
      // Point up, its middle a little low so that the star sits in the widest part.
      const QPointF mid = c + QPointF(0.0, 3.0 * scale);
      path.addPolygon(
          QPolygonF({mid + QPointF(0.0, -20.0 * scale), mid + QPointF(17.5 * scale, 11.0 * scale),
                     mid + QPointF(-17.5 * scale, 11.0 * scale)}));
      path.closeSubpath();
      break;
    }
  }
  return path;
}

QPixmap shapedChip(int colour, bool zodezazi) {
  QImage image = tileCanvas();
  QPainter painter(&image);
  prepare(painter);
  const QColor fill = safeColour(colour);
  if (zodezazi) {
    // A white band outside the shape, then the shape: the outline doubles.
    painter.setPen(QPen(kOutline, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::white);
    painter.drawPath(chipShape(colour, 1.0));
  }
  const double scale = zodezazi ? 0.8 : 1.0;
  QLinearGradient body(0, 4, 0, 36);
  body.setColorAt(0.0, fill.lighter(130));
  body.setColorAt(1.0, fill.darker(120));
  painter.setPen(QPen(kOutline, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(body);
  painter.drawPath(chipShape(colour, scale));
  if (!zodezazi) {
    // The inner line of a token; on a Zodezazi chip the star takes its place.
    painter.setPen(
        QPen(QColor(255, 255, 255, 200), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(chipShape(colour, 0.62));
  } else {
    const QPointF at = kTileCentre + QPointF(0.0, colour == 3 ? 4.5 : 0.6);
    painter.setPen(QPen(kOutline, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::white);
    painter.drawPath(starPath(at, 5, colour == 3 ? 7.5 : 8.5, colour == 3 ? 3.2 : 3.6));
  }
  return QPixmap::fromImage(image);
}

}  // namespace

PictureSet largePrintTiles() {
  PictureSet set;
  set.set(0, QPixmap::fromImage(tileCanvas()));
  for (int card = 1; card <= kPlainCards; ++card) set.set(card, largeFace(card));
  set.set(kBomb1, largeBomb(QColor(0x26, 0x26, 0x2c)));
  set.set(kBomb2, largeBomb(QColor(0x1c, 0x9a, 0x3c)));
  set.set(kWild1, largeWild(QColor(0xff, 0xd0, 0x10), QColor(0x7a, 0x50, 0x00)));
  set.set(kWild2, largeWild(QColor(0xf0, 0x30, 0x28), QColor(0x80, 0x08, 0x08)));
  set.set(kCorner, largeCorner());
  for (int colour = 1; colour <= 3; ++colour) {
    set.set(PictureSet::kFirstChip + colour, largeChip(colour, false));
    set.set(PictureSet::kFirstZodezazi + colour, largeChip(colour, true));
  }
  return set;
}

PictureSet colourBlindTiles() {
  // The faces need no change: suits differ by shape already.
  PictureSet set = PictureSet::builtIn();
  for (int colour = 1; colour <= 3; ++colour) {
    set.set(PictureSet::kFirstChip + colour, shapedChip(colour, false));
    set.set(PictureSet::kFirstZodezazi + colour, shapedChip(colour, true));
  }
  return set;
}

TileEdges shippedTileEdges(int index) {
  if (index > PictureSet::kFirstChip) return {kCardPaper, 40};
  return {Qt::black, 128};
}

std::vector<ShippedTiles> shippedTileSets() {
  return {{QStringLiteral("LargePrint.bmp"), largePrintTiles()},
          {QStringLiteral("ColourBlind.bmp"), colourBlindTiles()}};
}

}  // namespace kivane::look
