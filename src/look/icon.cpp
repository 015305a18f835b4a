/*
 * Draws the program icon on a 256-unit grid scaled to the size asked for: a rounded table, a
 * tilted card with two hearts and three chips climbing to the right. Raster PNGs and the SVG both
 * go through drawIcon, so every size matches. writeIconTheme makes the theme folders and writes
 * the SVG first, then one PNG for each entry of kIconSizes.
 */
#include "look/icon.h"

#include <QDir>
#include <QLinearGradient>
#include <QSvgGenerator>

#include "look/drawing.h"
#include "look/table_colours.h"

namespace kivane::look {

using namespace drawing;

namespace {

// The drawing is laid out on this grid and scaled to the side asked for.
constexpr double kGrid = 256.0;
// Hearts in suitPath's numbering.
constexpr int kHearts = 2;

void drawTable(QPainter& painter) {
  QLinearGradient fill(0, 0, 0, kGrid);
  fill.setColorAt(0.0, kPanelColour.lighter(135));
  fill.setColorAt(1.0, kPanelColour.darker(130));
  painter.setPen(QPen(kPanelColour.darker(200), 4.0));
  painter.setBrush(fill);
  // The table is inset 6 units, so the 4-unit border stays inside the grid.
  painter.drawRoundedRect(QRectF(6.0, 6.0, 244.0, 244.0), 44.0, 44.0);
}

// A plain face of the board, large: the hearts' colour reads at 48 pixels where a rank would not.
void drawCard(QPainter& painter) {
  painter.save();
  // The card is turned 9° counter-clockwise on screen about the point (112, 118), and its
  // rectangle is centred there.
  painter.translate(112.0, 118.0);
  painter.rotate(-9.0);
  const QRectF card(-62.0, -84.0, 124.0, 168.0);
  QLinearGradient fill(0, card.top(), 0, card.bottom());
  fill.setColorAt(0.0, QColor(0xff, 0xfe, 0xf9));
  fill.setColorAt(1.0, QColor(0xec, 0xe6, 0xd8));
  painter.setPen(QPen(QColor(0x55, 0x55, 0x5c), 3.0));
  painter.setBrush(fill);
  painter.drawRoundedRect(card, 12.0, 12.0);
  painter.setPen(Qt::NoPen);
  painter.setBrush(suitColour(kHearts));
  painter.drawPath(suitPath(kHearts, QPointF(34.0, -58.0), 30.0));
  painter.drawPath(suitPath(kHearts, QPointF(-4.0, 8.0), 84.0));
  painter.restore();
}

}  // namespace

void drawIcon(QPainter& painter, double side) {
  painter.save();
  prepare(painter);
  // With side 48 the scale is 48 / 256 = 0.1875 on both axes.
  painter.scale(side / kGrid, side / kGrid);
  drawTable(painter);
  drawCard(painter);
  // The three colours climbing to the right, as under the game's name in the logo.
  for (int colour = 1; colour <= 3; ++colour)
    drawChip(painter, QPointF(96.0 + 50.0 * (colour - 1), 200.0 - 42.0 * (colour - 1)), 30.0,
             chipColour(colour));
  painter.restore();
}

QImage iconImage(int side) {
  QImage image = canvas(side, side);
  QPainter painter(&image);
  drawIcon(painter, side);
  return image;
}

bool writeIconTheme(const QString& themeFolder, QString* error) {
  const QDir theme(themeFolder);
  const auto fail = [error](const QString& path) {
    if (error) *error = QStringLiteral("cannot write ") + path;
    return false;
  };
  const QString scalable = theme.filePath(QStringLiteral("scalable/apps"));
  if (!QDir().mkpath(scalable)) return fail(scalable);
  const QString svgPath = QDir(scalable).filePath(QStringLiteral("kivane.svg"));
  {
    QSvgGenerator svg;
    svg.setFileName(svgPath);
    svg.setSize(QSize(static_cast<int>(kGrid), static_cast<int>(kGrid)));
    svg.setViewBox(QRectF(0.0, 0.0, kGrid, kGrid));
    svg.setTitle(QStringLiteral("Kivane"));
    QPainter painter;
    if (!painter.begin(&svg)) return fail(svgPath);
    drawIcon(painter, kGrid);
  }
  for (const int side : kIconSizes) {
    const QString folder = theme.filePath(QStringLiteral("%1x%1/apps").arg(side));
    const QString path = QDir(folder).filePath(QStringLiteral("kivane.png"));
    // The first folder or PNG that fails stops the loop and names its path; files already written
    // stay.
    if (!QDir().mkpath(folder) || !iconImage(side).save(path, "PNG")) return fail(path);
  }
  return true;
}

}  // namespace kivane::look
