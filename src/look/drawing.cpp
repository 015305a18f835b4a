/*
 * Draws the artwork that the pictures share with QPainter: suit outlines, stars, chips, a bomb,
 * outlined lettering and lettered button faces. Each suit is built once in a unit square around
 * the origin, and suitPath only translates and scales it; the spade reuses the heart, flipped, on
 * a stem. The painting helpers save the painter on entry and restore it on exit, so the caller's
 * pen, brush and transform are back afterwards. letteredButton names each face by every value that
 * shapes it and goes through cachedArtwork, so drawLetteredButton runs only when neither this run
 * nor a kept file already has that exact picture.
 */
#include "look/drawing.h"

#include "look/artwork_cache.h"

#include <QPixmap>

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QRadialGradient>
#include <QStringList>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace kivane::look::drawing {

QImage canvas(int width, int height) {
  // This is the same format the artwork cache keeps, so keeping a drawn picture needs no pixel
  // conversion.
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  // A new QImage's pixels are uninitialised, so the fill is needed for the parts nothing is drawn
  // on to stay clear.
  image.fill(Qt::transparent);
  return image;
}

void prepare(QPainter& painter) {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

QFont letterFont(int pixelSize, bool bold) {
  QFont font(QStringLiteral("Arial"));
  font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

QFont fittedFont(const QString& text, const QSizeF& box, int maxPixels, bool bold) {
  int pixels = maxPixels;
  QFont font = letterFont(pixels, bold);
  // Only the width is checked, one pixel at a time, and the loop stops at 6 pixels even if the
  // text still overflows. For example, with maxPixels 14 and a word 60 wide at 14 in a box 50
  // wide, the size drops until the advance is 50 or less.
  while (pixels > 6 && QFontMetricsF(font).horizontalAdvance(text) > box.width()) {
    --pixels;
    font.setPixelSize(pixels);
  }
  return font;
}

namespace {

// The stem under a club or a spade, flaring out to the bottom edge of the unit square.
QPainterPath stem(double top) {
  // The two curves bow inward, so the stem narrows from 0.42 wide at the bottom edge to a point at
  // `top`.
  QPainterPath path;
  path.moveTo(0.0, top);
  path.quadTo(0.03, 0.36, 0.21, 0.5);
  path.lineTo(-0.21, 0.5);
  path.quadTo(-0.03, 0.36, 0.0, top);
  path.closeSubpath();
  return path;
}

QPainterPath unitHeart() {
  // The lobes reach x ±0.5, the cleft is at y -0.26 and the tip at y 0.48, so the heart fills the
  // unit square around the origin.
  QPainterPath path;
  path.moveTo(0.0, -0.26);
  path.cubicTo(-0.06, -0.46, -0.5, -0.5, -0.5, -0.17);
  path.cubicTo(-0.5, 0.08, -0.2, 0.24, 0.0, 0.48);
  path.cubicTo(0.2, 0.24, 0.5, 0.08, 0.5, -0.17);
  path.cubicTo(0.5, -0.5, 0.06, -0.46, 0.0, -0.26);
  path.closeSubpath();
  return path;
}

QPainterPath unitSuit(int suit) {
  QPainterPath path;
  // Winding fill makes the overlapping circles fill as one shape instead of leaving holes where
  // they cross.
  path.setFillRule(Qt::WindingFill);
  switch (suit) {
    case 0: {  // clubs
      path.addEllipse(QPointF(0.0, -0.25), 0.215, 0.215);
      path.addEllipse(QPointF(-0.25, 0.07), 0.215, 0.215);
      path.addEllipse(QPointF(0.25, 0.07), 0.215, 0.215);
      // A smaller middle circle fills the gap between the three lobes, and the stem's tip at y 0
      // lies inside it.
      path.addEllipse(QPointF(0.0, -0.02), 0.13, 0.13);
      return path.united(stem(0.0));
    }
    case 1:  // diamonds
      // Tips at y ±0.5 and x ±0.39; each control point is pulled toward the centre, so the sides
      // curve inward.
      path.moveTo(0.0, -0.5);
      path.quadTo(0.17, -0.22, 0.39, 0.0);
      path.quadTo(0.17, 0.22, 0.0, 0.5);
      path.quadTo(-0.17, 0.22, -0.39, 0.0);
      path.quadTo(-0.17, -0.22, 0.0, -0.5);
      path.closeSubpath();
      return path;
    case 2:
      return unitHeart();
    case 3: {  // spades: a heart upside down on a stem
      // Points are scaled first and then shifted. The heart's tip at y 0.48 becomes 0.48 × -0.86 -
      // 0.07 ≈ -0.48, the spade's tip near the top edge.
      QTransform flip;
      flip.translate(0.0, -0.07);
      flip.scale(0.9, -0.86);
      return flip.map(unitHeart()).united(stem(0.05));
    }
    default:
      // Any other suit number gives an empty path.
      return path;
  }
}

}  // namespace

QPainterPath suitPath(int suit, QPointF centre, double size) {
  // Scaling applies first, then the move: with centre (100, 50) and size 20, the unit point (0.5,
  // 0) lands at (110, 50).
  QTransform place;
  place.translate(centre.x(), centre.y());
  place.scale(size, size);
  return place.map(unitSuit(suit));
}

QColor suitColour(int suit) {
  // Diamonds and hearts are red; clubs, spades and any other number are near-black.
  return (suit == 1 || suit == 2) ? QColor(0xd0, 0x14, 0x1e) : QColor(0x1c, 0x1c, 0x24);
}

QPainterPath starPath(QPointF centre, int points, double outer, double inner) {
  QPainterPath path;
  for (int i = 0; i < 2 * points; ++i) {
    // Starting at -π/2 points straight up in y-down coordinates. Each step is π/points, so the
    // 2·points corners alternate between outer and inner radius; five points give steps of 36°.
    const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / points;
    const double radius = (i % 2 == 0) ? outer : inner;
    const QPointF tip = centre + QPointF(std::cos(angle) * radius, std::sin(angle) * radius);
    if (i == 0)
      path.moveTo(tip);
    else
      path.lineTo(tip);
  }
  path.closeSubpath();
  return path;
}

// Any number outside 1..3 gives grey.
QColor chipColour(int colour) {
  switch (colour) {
    case 1:
      return QColor(0xf5, 0x82, 0x10);
    case 2:
      return QColor(0x1e, 0x62, 0xe0);
    case 3:
      return QColor(0x95, 0x35, 0xc8);
    default:
      return QColor(0x90, 0x90, 0x90);
  }
}

void drawChip(QPainter& painter, QPointF centre, double radius, const QColor& colour) {
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 0, 0, 95));
  // The shadow is shifted down and right and made 0.3 larger, so it shows past the body's
  // lower-right edge.
  painter.drawEllipse(centre + QPointF(0.8, 1.3), radius + 0.3, radius + 0.3);

  // Centred up and to the left, the gradient lights the chip from the top-left and darkens toward
  // the lower-right rim.
  QRadialGradient body(centre + QPointF(-radius * 0.35, -radius * 0.4), radius * 1.5);
  body.setColorAt(0.0, colour.lighter(145));
  body.setColorAt(0.55, colour);
  body.setColorAt(1.0, colour.darker(165));
  painter.setBrush(body);
  painter.setPen(QPen(colour.darker(230), 1.0));
  painter.drawEllipse(centre, radius, radius);

  // Light notches round the edge, as on a gaming token, so the chip reads as a chip and not as a
  // coloured dot.
  QPen notch(QColor(255, 255, 255, 190), radius * 0.2, Qt::SolidLine, Qt::FlatCap);
  painter.setPen(notch);
  painter.setBrush(Qt::NoBrush);
  const double rim = radius * 0.82;
  const QRectF rimBox(centre.x() - rim, centre.y() - rim, 2 * rim, 2 * rim);
  // Angles are in sixteenths of a degree, counter-clockwise from three o'clock. Six 22° notches
  // start every 60° from 15°: 15–37°, 75–97°, and so on, at 0.82 of the radius.
  for (int i = 0; i < 6; ++i) painter.drawArc(rimBox, (i * 60 + 15) * 16, 22 * 16);

  QRadialGradient face(centre + QPointF(-radius * 0.2, -radius * 0.25), radius * 0.75);
  face.setColorAt(0.0, colour.lighter(130));
  face.setColorAt(1.0, colour);
  painter.setBrush(face);
  painter.setPen(QPen(colour.darker(150), 0.9));
  // The raised centre face covers the inner 0.6 of the radius, inside the ring of notches.
  painter.drawEllipse(centre, radius * 0.6, radius * 0.6);

  QRadialGradient shine(centre + QPointF(-radius * 0.38, -radius * 0.45), radius * 0.5);
  shine.setColorAt(0.0, QColor(255, 255, 255, 200));
  shine.setColorAt(1.0, QColor(255, 255, 255, 0));
  painter.setPen(Qt::NoPen);
  painter.setBrush(shine);
  painter.drawEllipse(centre + QPointF(-radius * 0.38, -radius * 0.45), radius * 0.5, radius * 0.5);
  painter.restore();
}

void drawBomb(QPainter& painter, QPointF centre, double radius, const QColor& body) {
  painter.save();
  // At 0.66 on both axes the cap sits about 0.93 of the radius from the centre, just inside the
  // body's edge at 45°.
  const QPointF capAt = centre + QPointF(radius * 0.66, -radius * 0.66);

  // The fuse first, so that the cap covers its root.
  const QPointF fuseEnd = centre + QPointF(radius * 1.35, -radius * 1.45);
  QPainterPath fuse;
  fuse.moveTo(capAt);
  fuse.cubicTo(capAt + QPointF(radius * 0.25, -radius * 0.45),
               fuseEnd + QPointF(-radius * 0.35, radius * 0.2), fuseEnd);
  painter.setPen(
      QPen(QColor(0x8a, 0x5a, 0x2b), std::max(1.2, radius * 0.16), Qt::SolidLine, Qt::RoundCap));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(fuse);

  QRadialGradient shade(centre + QPointF(-radius * 0.35, -radius * 0.4), radius * 1.4);
  // Bodies with a lightness under 60 take a much stronger lightening factor, so their highlight
  // still shows.
  shade.setColorAt(0.0, body.lighter(body.lightness() < 60 ? 400 : 160));
  shade.setColorAt(0.5, body);
  shade.setColorAt(1.0, body.darker(180));
  painter.setPen(QPen(body.darker(250), 0.9));
  painter.setBrush(shade);
  painter.drawEllipse(centre, radius, radius);

  painter.translate(capAt);
  // Turned 45° about its own centre, the cap lies square to the radius through it.
  painter.rotate(45);
  painter.setPen(QPen(QColor(0x20, 0x20, 0x20), 0.8));
  painter.setBrush(QColor(0x7a, 0x7a, 0x80));
  painter.drawRect(QRectF(-radius * 0.3, -radius * 0.22, radius * 0.6, radius * 0.44));
  painter.resetTransform();

  painter.setPen(QPen(QColor(0xe0, 0x50, 0x00), 0.8));
  painter.setBrush(QColor(0xff, 0xe0, 0x30));
  // An eight-pointed star at the fuse's end serves as the spark.
  painter.drawPath(starPath(fuseEnd, 8, radius * 0.5, radius * 0.2));

  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 255, 255, 150));
  painter.drawEllipse(centre + QPointF(-radius * 0.4, -radius * 0.4), radius * 0.22, radius * 0.16);
  painter.restore();
}

void drawOutlinedText(QPainter& painter, const QRectF& box, const QString& text, const QFont& font,
                      const QBrush& fill, const QColor& outline, double width) {
  QPainterPath path;
  // addText places the baseline's start at the origin, so the whole path is then moved by (x, y).
  path.addText(0, 0, font, text);
  const QFontMetricsF metrics(font);
  // Centre on the advance and the cap height rather than the ink, so that words of different
  // letters sit on the same line.
  const double x = box.center().x() - metrics.horizontalAdvance(text) / 2;
  // The baseline goes half a cap height below the box centre, which puts capitals in the middle.
  const double y = box.center().y() + metrics.capHeight() / 2;
  path.translate(x, y);
  painter.save();
  // A width of zero or less draws no outline at all.
  if (width > 0) {
    // The stroke straddles the outline, and the fill drawn next covers its inner half, so a pen of
    // twice `width` leaves `width` showing outside. Round joins keep sharp letter corners from
    // spiking.
    painter.setPen(QPen(outline, width * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  painter.drawPath(path);
  painter.restore();
}

namespace {

QImage drawLetteredButton(int width, int height, const QString& text, const QColor& light,
                          const QColor& dark, int maxPixels) {
  QImage image = canvas(width, height);
  QPainter painter(&image);
  prepare(painter);
  // The half-pixel inset puts the 1-pixel border on pixel centres, fully inside the image.
  const QRectF body(0.5, 0.5, width - 1.0, height - 1.0);
  const double radius = height / 4.0;
  QLinearGradient fill(0, 0, 0, height);
  fill.setColorAt(0.0, light);
  fill.setColorAt(1.0, dark);
  painter.setPen(QPen(dark.darker(170), 1.0));
  painter.setBrush(fill);
  painter.drawRoundedRect(body, radius, radius);

  // The gloss covers only the top half, inset from the border, and fades to almost clear.
  QLinearGradient gloss(0, 0, 0, height / 2.0);
  gloss.setColorAt(0.0, QColor(255, 255, 255, 110));
  gloss.setColorAt(1.0, QColor(255, 255, 255, 20));
  painter.setPen(Qt::NoPen);
  painter.setBrush(gloss);
  painter.drawRoundedRect(QRectF(2.0, 1.5, width - 4.0, height / 2.0 - 1.0), radius - 1,
                          radius - 1);

  // Four pixels are kept free at each side. fittedFont reads only the box's width.
  const QFont font = fittedFont(text, QSizeF(width - 8.0, height), maxPixels);
  drawOutlinedText(painter, QRectF(0.0, 0.0, width, height), text, font, Qt::white,
                   dark.darker(160), height > 20 ? 1.2 : 0.0);
  painter.end();
  return image;
}

}  // namespace

// A lettered button face: a rounded gradient bar with its word in white.
QPixmap letteredButton(int width, int height, const QString& text, const QColor& light,
                       const QColor& dark, int maxPixels) {
  // Named by all that shapes it, so that two buttons never share a kept picture.
  QString word;
  // Any character that is not a letter or digit becomes '_' followed by its hex code, e.g. "OK!"
  // becomes "OK_21" and a space "_20". This keeps the name to the characters the cache accepts as
  // a file name.
  for (const QChar c : text)
    word += c.isLetterOrNumber() ? QString(c) : QStringLiteral("_%1").arg(c.unicode(), 0, 16);
  // For example, 80 by 24, "Deal", colours #ffaa00 and #884400, and 14 pixels give
  // "button-80x24-Deal-ffaa00-884400-14"; mid(1) drops the '#' from name().
  const QString name = QStringLiteral("button-%1x%2-%3-%4-%5-%6")
                           .arg(width)
                           .arg(height)
                           .arg(word, light.name().mid(1), dark.name().mid(1))
                           .arg(maxPixels);
  // cachedArtwork calls the lambda before it returns, so capturing the parameters by reference is
  // enough.
  return QPixmap::fromImage(cachedArtwork(name, QSize(width, height), [&] {
    return drawLetteredButton(width, height, text, light, dark, maxPixels);
  }));
}

}  // namespace kivane::look::drawing
