#pragma once
// The program's icon, drawn with the game's own artwork: a card of the board with chips climbing
// across it as a line does. Needs a QGuiApplication.

#include <QImage>
#include <QPainter>
#include <QString>

namespace kivane::look {

// Draws the icon into the square (0, 0, side, side).
void drawIcon(QPainter& painter, double side);

// The icon at `side` pixels square, transparent round its rounded edge.
QImage iconImage(int side);

// The sizes of the icon theme's PNG folders ("48x48" and so on).
inline constexpr int kIconSizes[] = {48, 128, 256};

// Writes the icon as a desktop icon theme expects it below `themeFolder`:
// scalable/apps/kivane.svg and NxN/apps/kivane.png for each of kIconSizes. False, with the reason
// in `error`, when a file could not be written.
bool writeIconTheme(const QString& themeFolder, QString* error);

}  // namespace kivane::look
