#pragma once
// The side windows wear the main window's background, so that they sit beside the table like part
// of it.

#include <QPalette>
#include <QWidget>

#include "look/table_colours.h"

namespace kivane {

inline void paintLikeTable(QWidget* window) {
  window->setAutoFillBackground(true);
  QPalette palette = window->palette();
  palette.setColor(QPalette::Window, look::kWindowColour);
  palette.setColor(QPalette::WindowText, look::kCream);
  window->setPalette(palette);
}

}  // namespace kivane
