/*
 * Draws each smiley from a table row rather than from stored bitmaps: smileyPicture() looks up the
 * row for an index, paints a skin-coloured disc, then the eyes and mouth the row names, then any
 * extra. The three draw helpers share one QPainter and each sets its own pen and brush first,
 * since it inherits whatever the previous one left. Eyes and mouth go inside the save/restore that
 * may shift the face down, while extras are drawn after it in unshifted image coordinates.
 */
#include "client/ui/smileys.h"

#include <QPainter>
#include <QPainterPath>

namespace kivane::client {

namespace {

// Each value picks one branch of drawEyes(); the Mouth values below do the same in drawMouth().
enum class Eyes { kDots, kWink, kClosed, kWide, kShades, kAngry, kCrossed };
enum class Mouth { kSmile, kGrin, kSad, kFlat, kOpen, kTongue, kKiss, kWavy, kLaugh };

// One table row: skin fills the disc, and eyes, mouth and extra select what is drawn on it.
struct Face {
  QColor skin;
  Eyes eyes;
  Mouth mouth;
  // Defaults to kNone, so rows without an extra may leave it out.
  enum Extra { kNone, kTear, kBlush, kHorns, kHalo, kSweat, kZzz } extra = kNone;
};

// One row per picture, in code order ":)#10" .. ":)#27".
const Face kFaces[kSmileyPictures] = {
    {QColor(255, 214, 0), Eyes::kDots, Mouth::kSmile},
    {QColor(255, 214, 0), Eyes::kDots, Mouth::kGrin},
    {QColor(255, 214, 0), Eyes::kDots, Mouth::kSad},
    {QColor(255, 214, 0), Eyes::kWink, Mouth::kSmile},
    {QColor(255, 214, 0), Eyes::kDots, Mouth::kTongue},
    {QColor(255, 214, 0), Eyes::kWide, Mouth::kOpen},
    {QColor(255, 214, 0), Eyes::kShades, Mouth::kSmile},
    {QColor(240, 80, 40), Eyes::kAngry, Mouth::kSad},
    {QColor(255, 214, 0), Eyes::kClosed, Mouth::kLaugh},
    {QColor(255, 214, 0), Eyes::kDots, Mouth::kFlat},
    {QColor(255, 214, 0), Eyes::kDots, Mouth::kSad, Face::kTear},
    {QColor(255, 214, 0), Eyes::kClosed, Mouth::kKiss},
    {QColor(255, 214, 0), Eyes::kWide, Mouth::kWavy},
    {QColor(255, 214, 0), Eyes::kClosed, Mouth::kFlat, Face::kZzz},
    {QColor(255, 214, 0), Eyes::kDots, Mouth::kSmile, Face::kBlush},
    {QColor(200, 40, 40), Eyes::kAngry, Mouth::kGrin, Face::kHorns},
    {QColor(255, 230, 120), Eyes::kClosed, Mouth::kSmile, Face::kHalo},
    {QColor(150, 200, 60), Eyes::kCrossed, Mouth::kWavy, Face::kSweat},
};

// Coordinates are image pixels of the 17 x 16 picture: the eyes sit at x 6 and 11, one on each
// side of the disc's centre at x 8.5.
void drawEyes(QPainter& p, Eyes eyes) {
  const QColor ink(40, 30, 0);
  p.setPen(QPen(ink, 1.2));
  p.setBrush(ink);
  // The brush set above fills the dots and ellipses; kClosed clears it and kWide swaps it, so
  // their outlines stay hollow or white.
  switch (eyes) {
    case Eyes::kDots:
      p.drawEllipse(QPointF(6, 6.5), 1.1, 1.6);
      p.drawEllipse(QPointF(11, 6.5), 1.1, 1.6);
      break;
    case Eyes::kWink:
      p.drawEllipse(QPointF(6, 6.5), 1.1, 1.6);
      p.drawLine(QPointF(9.6, 7), QPointF(12.4, 7));
      break;
    case Eyes::kClosed:
      p.setBrush(Qt::NoBrush);
      // Qt arc angles are in sixteenths of a degree, counted anticlockwise from three o'clock, so
      // 0 to 180 * 16 draws the upper half of a 3-pixel circle.
      p.drawArc(QRectF(4.5, 5.5, 3, 3), 0, 180 * 16);
      p.drawArc(QRectF(9.5, 5.5, 3, 3), 0, 180 * 16);
      break;
    case Eyes::kWide:
      p.setBrush(Qt::white);
      p.drawEllipse(QPointF(6, 6), 1.8, 2.2);
      p.drawEllipse(QPointF(11, 6), 1.8, 2.2);
      p.setBrush(ink);
      p.drawEllipse(QPointF(6, 6.5), 0.6, 0.6);
      p.drawEllipse(QPointF(11, 6.5), 0.6, 0.6);
      break;
    case Eyes::kShades:
      p.drawRoundedRect(QRectF(3.5, 5, 4.5, 2.8), 1, 1);
      p.drawRoundedRect(QRectF(9, 5, 4.5, 2.8), 1, 1);
      p.drawLine(QPointF(8, 5.6), QPointF(9, 5.6));
      break;
    case Eyes::kAngry:
      p.drawLine(QPointF(4, 4.5), QPointF(7.5, 6));
      p.drawLine(QPointF(13, 4.5), QPointF(9.5, 6));
      p.drawEllipse(QPointF(6, 7.5), 0.9, 0.9);
      p.drawEllipse(QPointF(11, 7.5), 0.9, 0.9);
      break;
    case Eyes::kCrossed:
      p.drawLine(QPointF(4.5, 5), QPointF(7.5, 8));
      p.drawLine(QPointF(7.5, 5), QPointF(4.5, 8));
      p.drawLine(QPointF(9.5, 5), QPointF(12.5, 8));
      p.drawLine(QPointF(12.5, 5), QPointF(9.5, 8));
      break;
  }
}

void drawMouth(QPainter& p, Mouth mouth) {
  const QColor ink(40, 30, 0);
  p.setPen(QPen(ink, 1.2));
  p.setBrush(Qt::NoBrush);
  switch (mouth) {
    case Mouth::kSmile:
      // Starting at 200 degrees and spanning 140 covers 200..340, the bottom of the ellipse, a
      // curve open upward; the sad mouth's 20..160 is the top of its ellipse, so it turns down.
      p.drawArc(QRectF(4.5, 6, 8, 6), 200 * 16, 140 * 16);
      break;
    case Mouth::kGrin: {
      // The straight top edge and a curve pulled down to y 15 close into a filled shape; kLaugh
      // below does the same, wider and deeper, with a dark fill.
      QPainterPath path(QPointF(4.5, 9.5));
      path.lineTo(12.5, 9.5);
      path.quadTo(8.5, 15, 4.5, 9.5);
      p.setBrush(Qt::white);
      p.drawPath(path);
      break;
    }
    case Mouth::kSad:
      p.drawArc(QRectF(5, 10.5, 7, 5), 20 * 16, 140 * 16);
      break;
    case Mouth::kFlat:
      p.drawLine(QPointF(5.5, 11.5), QPointF(11.5, 11.5));
      break;
    case Mouth::kOpen:
      p.setBrush(ink);
      p.drawEllipse(QPointF(8.5, 11.5), 1.6, 2);
      break;
    case Mouth::kTongue:
      p.drawLine(QPointF(5, 10.5), QPointF(12, 10.5));
      // The tongue's pen and the kiss's pen stay set on the painter, which drawExtra() does not
      // rely on, since it sets its own pen first.
      p.setPen(QPen(QColor(200, 40, 60), 1));
      p.setBrush(QColor(240, 90, 110));
      p.drawEllipse(QRectF(8, 10.5, 3.5, 3.5));
      break;
    case Mouth::kKiss:
      p.setPen(QPen(QColor(200, 20, 60), 1.4));
      p.drawEllipse(QPointF(8.5, 11.5), 1.3, 1.3);
      break;
    case Mouth::kWavy: {
      QPainterPath path(QPointF(4.5, 11.5));
      path.cubicTo(6, 9.5, 7, 13.5, 8.5, 11.5);
      path.cubicTo(10, 9.5, 11, 13.5, 12.5, 11.5);
      p.drawPath(path);
      break;
    }
    case Mouth::kLaugh: {
      QPainterPath path(QPointF(4, 9));
      path.lineTo(13, 9);
      path.quadTo(8.5, 16, 4, 9);
      p.setBrush(QColor(150, 30, 30));
      p.drawPath(path);
      break;
    }
  }
}

void drawExtra(QPainter& p, Face::Extra extra) {
  // No outline by default, so tear, blush, horns and sweat are plain fills; the halo and the Zzz
  // set a pen of their own.
  p.setPen(Qt::NoPen);
  switch (extra) {
    case Face::kNone:
      break;
    case Face::kTear:
      p.setBrush(QColor(60, 140, 255));
      p.drawEllipse(QPointF(12, 10), 1.2, 1.8);
      break;
    case Face::kBlush:
      p.setBrush(QColor(255, 120, 120, 200));
      p.drawEllipse(QPointF(3.8, 9.5), 1.6, 1.1);
      p.drawEllipse(QPointF(13.2, 9.5), 1.6, 1.1);
      break;
    case Face::kHorns:
      p.setBrush(QColor(120, 0, 0));
      // Horns reach y 0 and the halo y 0.3, rows the disc would otherwise cover; smileyPicture()
      // lowers those faces so the extras stay clear.
      p.drawPolygon(QPolygonF({QPointF(2, 0), QPointF(5.5, 2.5), QPointF(3, 4)}));
      p.drawPolygon(QPolygonF({QPointF(15, 0), QPointF(11.5, 2.5), QPointF(14, 4)}));
      break;
    case Face::kHalo:
      p.setPen(QPen(QColor(255, 200, 0), 1.2));
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(QRectF(4, 0.3, 9, 2.2));
      break;
    case Face::kSweat:
      p.setBrush(QColor(120, 190, 255));
      p.drawEllipse(QPointF(14, 4.5), 1, 1.6);
      break;
    case Face::kZzz:
      p.setPen(QPen(QColor(40, 60, 200), 1));
      p.drawLine(QPointF(12.5, 0.5), QPointF(15.5, 0.5));
      p.drawLine(QPointF(15.5, 0.5), QPointF(12.5, 3.5));
      p.drawLine(QPointF(12.5, 3.5), QPointF(15.5, 3.5));
      break;
  }
}

}  // namespace

// Indexes outside 0..kSmileyPictures-1 give a null image and draw nothing.
QImage smileyPicture(int index) {
  if (index < 0 || index >= kSmileyPictures) return {};
  const Face& face = kFaces[index];
  QImage image(kSmileyWidth, kSmileyHeight, QImage::Format_ARGB32_Premultiplied);
  // A new QImage's pixels are uninitialised; filling with transparent leaves everything outside
  // the disc see-through.
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // The halo and the horns need the top rows, so those faces sit one pixel lower.
  const bool lowered = face.extra == Face::kHalo || face.extra == Face::kHorns;
  p.save();
  // Worked: a lowered disc spans y 1.5..15.5 with height 14, while an unlowered one spans
  // 0.5..15.5 with height 15, so both end at the same bottom edge inside the 16 rows.
  if (lowered) p.translate(0, 1);
  p.setPen(QPen(QColor(120, 80, 0), 1));
  p.setBrush(face.skin);
  p.drawEllipse(QRectF(1, 0.5, 15, lowered ? 14 : 15));
  drawEyes(p, face.eyes);
  drawMouth(p, face.mouth);
  // Restoring before drawExtra() undoes the shift, so extras are placed in image coordinates
  // whatever the face.
  p.restore();
  drawExtra(p, face.extra);
  // Ends painting so the painter lets go of the image before it is returned.
  p.end();
  return image;
}

}  // namespace kivane::client
