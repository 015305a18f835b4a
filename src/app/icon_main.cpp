// kivane-icon: writes the program's icon, as SVG and PNGs, below an icon theme folder for the
// install. Runs at build time without a display: QT_QPA_PLATFORM=offscreen.
//
//   kivane-icon THEME_FOLDER

#include <QGuiApplication>
#include <cstdio>

#include "look/icon.h"

int main(int argc, char* argv[]) {
  QGuiApplication app(argc, argv);
  const QStringList arguments = QGuiApplication::arguments().mid(1);
  if (arguments.size() != 1) {
    std::fputs("usage: kivane-icon THEME_FOLDER\n", stderr);
    return 2;
  }
  QString error;
  if (!kivane::look::writeIconTheme(arguments[0], &error)) {
    std::fprintf(stderr, "kivane-icon: %s\n", qPrintable(error));
    return 1;
  }
  return 0;
}
