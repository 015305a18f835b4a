#pragma once
// The program's name as the desktop knows it.

#include <QGuiApplication>

namespace kivane {

// Names the program. It sets no display name on purpose: the window system appends a display name
// that was set to the title of every window that does not already end with it, and each window's
// title is to be its caption alone.
inline void nameApplication() {
  QGuiApplication::setApplicationName(QStringLiteral("Kivane"));
  // Ties the windows to the installed menu entry, whose icon the desktop then shows for them.
  QGuiApplication::setDesktopFileName(QStringLiteral("kivane"));
}

}  // namespace kivane
