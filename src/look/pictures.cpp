/*
 * Draws the built-in picture set for the board and the hand, and maps card codes to suit and rank.
 * builtIn() asks cachedArtwork for one strip image holding all 60 pictures side by side. When that
 * strip has to be made, drawBuiltIn() paints each picture on its own canvas with the helpers here.
 * The strip is then cut back into 39x40 pixmaps. Every helper draws in the same order (canvas,
 * prepare, card or chip base, marks) and then turns the image into a QPixmap through finish().
 */
#include "look/pictures.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <utility>

#include "look/artwork_cache.h"
#include "look/drawing.h"
#include "protocol/cards.h"

namespace kivane::look {

using namespace drawing;

namespace {

constexpr int kRanksPerSuit = 12;
// Indexed by (card - 1) % kRanksPerSuit, so code 1 reads "1" and code 12 reads "K"; no jack sits
// between "10" and "Q", which is how four suits fill exactly 48 codes.
constexpr const char* kRanks[kRanksPerSuit] = {"1", "2", "3", "4",  "5", "6",
                                               "7", "8", "9", "10", "Q", "K"};

// The card's outline: the picture is one pixel narrower than its square, and that column with
// the rounded corners lets the board's background part neighbouring cards.
const QRectF kCardRect(0.5, 0.5, 38.0, 39.0);
constexpr double kCardRadius = 3.5;

// Shared base of every card-shaped picture: a vertical gradient over the full 40-pixel height, a
// 1-pixel border in `border`, all within kCardRect.
void drawCardBase(QPainter& painter, const QColor& top, const QColor& bottom,
                  const QColor& border) {
  QLinearGradient fill(0, 0, 0, 40);
  fill.setColorAt(0.0, top);
  fill.setColorAt(1.0, bottom);
  painter.setPen(QPen(border, 1.0));
  painter.setBrush(fill);
  painter.drawRoundedRect(kCardRect, kCardRadius, kCardRadius);
}

// The cream face of plain cards, bombs and wild cards; the corner calls drawCardBase with its own
// dark colours instead.
void drawLightCard(QPainter& painter) {
  drawCardBase(painter, QColor(0xff, 0xfe, 0xf9), QColor(0xec, 0xe6, 0xd8),
               QColor(0x55, 0x55, 0x5c));
}

// Every drawing helper returns through here, so the QImage to QPixmap step happens in one place.
QPixmap finish(const QImage& image) {
  return QPixmap::fromImage(image);
}

QPixmap plainFace(int card) {
  // Each picture starts from a canvas of PictureSet::kSize, 39 by 40 pixels.
  QImage image = canvas(PictureSet::kSize.width(), PictureSet::kSize.height());
  QPainter painter(&image);
  prepare(painter);
  drawLightCard(painter);

  const int suit = suitOf(card);
  const QColor ink = suitColour(suit);
  const QString rank = QString::fromLatin1(rankText(card));
  QFont font = letterFont(16);
  // Only "10" has two characters in kRanks; it drops to 15 pixels with letters pulled together so
  // it fits the 22-pixel-wide box at the top left.
  if (rank.size() > 1) {
    font.setPixelSize(15);
    font.setLetterSpacing(QFont::AbsoluteSpacing, -1.0);
  }
  painter.setFont(font);
  painter.setPen(ink);
  painter.drawText(QRectF(2.0, 0.0, 22.0, 17.0), Qt::AlignHCenter | Qt::AlignVCenter, rank);

  painter.setPen(Qt::NoPen);
  painter.setBrush(ink);
  // A small suit sign at the top right beside the rank, then a large one centred in the lower part
  // of the card.
  painter.drawPath(suitPath(suit, QPointF(30.5, 8.5), 10.5));
  painter.drawPath(suitPath(suit, QPointF(19.5, 27.5), 19.0));
  return finish(image);
}

// Bombs and wild cards carry their word on top so that the two pairs never look alike, and
// their colour below it tells the two of a pair apart.
void drawJackTitle(QPainter& painter, const char* word, const QColor& ink) {
  painter.setFont(letterFont(9));
  painter.setPen(ink);
  painter.drawText(QRectF(0.0, 1.5, 39.0, 10.0), Qt::AlignCenter, QString::fromLatin1(word));
}

QPixmap bombCard(const QColor& body, const QColor& ink) {
  QImage image = canvas(PictureSet::kSize.width(), PictureSet::kSize.height());
  QPainter painter(&image);
  prepare(painter);
  drawLightCard(painter);
  drawJackTitle(painter, "BOMB", ink);
  drawBomb(painter, QPointF(16.5, 28.5), 8.6, body);
  return finish(image);
}

QPixmap wildCard(const QColor& light, const QColor& deep, const QColor& ink) {
  QImage image = canvas(PictureSet::kSize.width(), PictureSet::kSize.height());
  QPainter painter(&image);
  prepare(painter);
  drawLightCard(painter);
  drawJackTitle(painter, "WILD", ink);
  const QPointF centre(19.5, 26.0);
  // The gradient's centre sits up and to the left of the star's centre, so the star looks lit from
  // the top left.
  QRadialGradient fill(centre + QPointF(-2.0, -3.0), 14.0);
  fill.setColorAt(0.0, light.lighter(125));
  fill.setColorAt(0.6, light);
  fill.setColorAt(1.0, deep);
  painter.setPen(QPen(ink, 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(fill);
  painter.drawPath(starPath(centre, 5, 13.5, 5.6));
  return finish(image);
}

// The corner counts for every colour: a wheel of all the colours under a star, on a dark tile
// unlike any card.
QPixmap cornerPicture() {
  QImage image = canvas(PictureSet::kSize.width(), PictureSet::kSize.height());
  QPainter painter(&image);
  prepare(painter);
  drawCardBase(painter, QColor(0x2e, 0x4a, 0x3a), QColor(0x14, 0x26, 0x1c),
               QColor(0xd8, 0xb0, 0x40));
  painter.setFont(letterFont(9));
  painter.setPen(QColor(0xff, 0xd8, 0x60));
  painter.drawText(QRectF(0.0, 1.5, 39.0, 10.0), Qt::AlignCenter, QStringLiteral("FREE"));

  const QPointF centre(19.5, 25.5);
  const double radius = 11.5;
  // The wheel's bounding square, 23 pixels across, centred on the same point as the star drawn
  // over it.
  const QRectF wheel(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
  // Three quarters take chip colours 1..3; the fourth takes a fixed green.
  const QColor quarters[4] = {chipColour(1), chipColour(2), chipColour(3),
                              QColor(0x2c, 0xb0, 0x4a)};
  painter.setPen(Qt::NoPen);
  for (int i = 0; i < 4; ++i) {
    painter.setBrush(quarters[i]);
    // drawPie counts angles in sixteenths of a degree, counterclockwise from three o'clock:
    // quarter 0 spans 45 to 135 degrees (the top), 1 the left, 2 the bottom, 3 the right.
    painter.drawPie(wheel, (45 + 90 * i) * 16, 90 * 16);
  }
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QColor(0xff, 0xe0, 0x80), 1.2));
  // The rim is drawn after the pies so that it lies over their outer edge.
  painter.drawEllipse(centre, radius, radius);
  painter.setPen(QPen(QColor(0x40, 0x30, 0x00), 0.9));
  painter.setBrush(QColor(0xff, 0xff, 0xf0));
  painter.drawPath(starPath(centre + QPointF(0.0, 0.8), 5, 8.5, 3.6));
  return finish(image);
}

// Shared by plain and Zodezazi chips, so both sit at the same place and size on a square.
constexpr QPointF kChipCentre(19.5, 20.0);
constexpr double kChipRadius = 13.0;

QPixmap chipPicture(int colour) {
  QImage image = canvas(PictureSet::kSize.width(), PictureSet::kSize.height());
  QPainter painter(&image);
  prepare(painter);
  drawChip(painter, kChipCentre, kChipRadius, chipColour(colour));
  return finish(image);
}

// A finished line has to stand out across the board: a gold ring round the chip and a star on
// it.
QPixmap zodezaziPicture(int colour) {
  QImage image = canvas(PictureSet::kSize.width(), PictureSet::kSize.height());
  QPainter painter(&image);
  prepare(painter);
  drawChip(painter, kChipCentre, kChipRadius, chipColour(colour));
  painter.setBrush(Qt::NoBrush);
  // A wide translucent dark ring first, then a narrower gold one on the same circle of radius
  // 15.6: 0.9 pixel of dark shows on each side of the gold.
  painter.setPen(QPen(QColor(0x40, 0x28, 0x00, 200), 4.2));
  painter.drawEllipse(kChipCentre, kChipRadius + 2.6, kChipRadius + 2.6);
  painter.setPen(QPen(QColor(0xff, 0xe4, 0x30), 2.4));
  painter.drawEllipse(kChipCentre, kChipRadius + 2.6, kChipRadius + 2.6);
  painter.setPen(QPen(QColor(0x60, 0x40, 0x00), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(QColor(0xff, 0xf0, 0x60));
  painter.drawPath(starPath(kChipCentre + QPointF(0.0, 0.6), 5, 7.0, 2.9));
  return finish(image);
}

}  // namespace

// Example: code 13 gives (13 - 1) / 12 = 1 and code 48 gives 3; 0, the jacks and the corner give
// -1.
int suitOf(int card) {
  if (card < 1 || card > kPlainCards) return -1;
  return (card - 1) / kRanksPerSuit;
}

const char* rankText(int card) {
  // Outside 1..48 the result is a string literal rather than a null pointer, so it can go straight
  // into QString::fromLatin1.
  if (card < 1 || card > kPlainCards) return "";
  return kRanks[(card - 1) % kRanksPerSuit];
}

namespace {

PictureSet drawBuiltIn() {
  PictureSet set;
  // Index 0, the blank picture, is an untouched canvas.
  set.set(0, finish(canvas(PictureSet::kSize.width(), PictureSet::kSize.height())));
  for (int card = 1; card <= kPlainCards; ++card) set.set(card, plainFace(card));
  // Each jack of a pair gets its own colours, so the two bombs and the two wild cards can be told
  // apart.
  set.set(kBomb1, bombCard(QColor(0x26, 0x26, 0x2c), QColor(0x1c, 0x1c, 0x24)));
  set.set(kBomb2, bombCard(QColor(0x1c, 0x9a, 0x3c), QColor(0x0e, 0x6a, 0x26)));
  set.set(kWild1,
          wildCard(QColor(0xff, 0xd8, 0x1c), QColor(0xe0, 0x9a, 0x00), QColor(0x8a, 0x5c, 0x00)));
  set.set(kWild2,
          wildCard(QColor(0xf0, 0x30, 0x28), QColor(0xa8, 0x10, 0x10), QColor(0x80, 0x08, 0x08)));
  set.set(kCorner, cornerPicture());
  // kFirstChip + colour and kFirstZodezazi + colour put colours 1..3 at 54..56 and 57..59.
  for (int colour = 1; colour <= 3; ++colour) {
    set.set(PictureSet::kFirstChip + colour, chipPicture(colour));
    set.set(PictureSet::kFirstZodezazi + colour, zodezaziPicture(colour));
  }
  return set;
}

}  // namespace

PictureSet PictureSet::builtIn() {
  // Kept as one strip: one file to read at start rather than sixty.
  const QSize strip(kSize.width() * kCount, kSize.height());
  // cachedArtwork gets the key, the expected size and a lambda that draws the strip; the lambda
  // builds a full set with drawBuiltIn and lays picture i at x = 39i.
  const QImage pictures = cachedArtwork(QStringLiteral("pictures"), strip, [strip] {
    const PictureSet drawn = drawBuiltIn();
    QImage image = canvas(strip.width(), strip.height());
    QPainter painter(&image);
    // Source mode copies each picture's pixels, alpha included, instead of blending them over what
    // the canvas already holds.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (int index = 0; index < kCount; ++index)
      painter.drawPixmap(index * kSize.width(), 0, drawn.at(index));
    return image;
  });
  PictureSet set;
  // The strip is cut back into 60 pixmaps at the same 39-pixel pitch it was laid out with,
  // whatever cachedArtwork returned.
  for (int index = 0; index < kCount; ++index)
    set.set(index, QPixmap::fromImage(
                       pictures.copy(index * kSize.width(), 0, kSize.width(), kSize.height())));
  return set;
}

const QPixmap& PictureSet::at(int index) const {
  // The fallback is the member none_, so the returned reference stays valid for as long as the set
  // does.
  if (index < 0 || index >= kCount) return none_;
  return pictures_[static_cast<std::size_t>(index)];
}

void PictureSet::set(int index, QPixmap picture) {
  if (index < 0 || index >= kCount) return;
  pictures_[static_cast<std::size_t>(index)] = std::move(picture);
}

}  // namespace kivane::look
