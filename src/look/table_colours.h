#pragma once
// The colours of the game table, shared by the main window and the windows that sit beside it.

#include <QColor>

namespace kivane::look {

// Colours as $00BBGGRR values, the way they are written down for the layout.
inline QColor fromBgr(unsigned value) {
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}
inline const QColor kWindowColour = fromBgr(11233102);
inline const QColor kPanelColour = fromBgr(8671292);
inline const QColor kCream = fromBgr(13167607);

}  // namespace kivane::look
