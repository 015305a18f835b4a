#pragma once
// The look of the main window shared by its source files: colours, sizes, fonts and the small
// helpers that make its labels.

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPixmap>
#include <QString>
#include <array>
#include <string_view>

#include "client/table_colours.h"

namespace kivane::window_look {

using table_colours::fromBgr;
using table_colours::kCream;
using table_colours::kPanelColour;
using table_colours::kWindowColour;
inline const QColor kFrameBorder = fromBgr(2586545);
inline const QColor kNewCardColour = fromBgr(1739955);
inline const QString kChatPlaceholder = QStringLiteral("<Enter Chat Here>");
inline constexpr std::array<int, 9> kPhraseX{410, 438, 465, 493, 521, 548, 576, 604, 631};
inline constexpr std::array<const char*, 9> kDefaultPhrases{
    "Way To Go!", "Good One!", "Nice Try!",         "Excellent!",         "Brilliant!",
    "Wow, WTG!",  "Thanks!",   "Way To Go Teamie!", "Good Game Everyone!"};
inline constexpr std::array<int, 4> kTextSizes{8, 10, 12, 14};

inline constexpr int kClientWidth = 711;
inline constexpr int kClientHeight = 507;
inline constexpr int kMinClientWidth = 691;
inline constexpr int kMinClientHeight = 500;
inline constexpr int kLobbyPort = 9001;
// Where the logo leads: the about window's link, once that window exists.
inline const QString kHomePage = QStringLiteral("https://kivane.example/");

// A seat's row beside the board: its colour picture, then name, score, eyes and winner, each
// centred on the picture's middle so that the row reads as one line.
inline constexpr std::array<int, 5> kColourY{0, 83, 115, 147, 179};
inline constexpr int kColourX = 424;
inline constexpr int kPictureHeight = 24;
inline constexpr int kTextHeight = 16;
inline constexpr int kNameX = 454;
inline constexpr int kNameWidth = 136;
inline constexpr int kScoreX = 592;
inline constexpr int kScoreWidth = 24;
inline constexpr int kEyesX = 620;
inline constexpr int kWinnerX = 650;
inline constexpr int kTurnX = 406;
inline constexpr int kTextPixels = 13;
inline constexpr int kSmallestTextPixels = 10;

inline QFont tableFont(int pixelSize, bool bold = false) {
  QFont font;
  font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

inline QString fromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline QLabel* pictureLabel(QWidget* parent, const char* name, QRect geometry,
                            const QPixmap& picture) {
  auto* label = new QLabel(parent);
  label->setObjectName(QLatin1StringView(name));
  label->setGeometry(geometry);
  label->setPixmap(picture);
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  label->hide();
  return label;
}

inline QLabel* textLabel(QWidget* parent, const QString& name, QPoint at, int width,
                         const QColor& colour, bool bold) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setGeometry(at.x(), at.y(), width, kTextHeight);
  // Names come from other players: "<b>" in one is text, not markup.
  label->setTextFormat(Qt::PlainText);
  label->setFont(tableFont(kTextPixels, bold));
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  return label;
}

// Shows `text` in the largest size down to kSmallestTextPixels that fits the label's width, so that
// a long name or result stays whole; what is too wide even then is shortened with an ellipsis.
inline void showFitted(QLabel* label, const QString& text) {
  const int width = label->contentsRect().width();
  QFont font = label->font();
  for (int pixels = kTextPixels; pixels >= kSmallestTextPixels; --pixels) {
    font.setPixelSize(pixels);
    if (QFontMetrics(font).horizontalAdvance(text) <= width) break;
  }
  label->setFont(font);
  label->setText(QFontMetrics(font).elidedText(text, Qt::ElideRight, width));
}

}  // namespace kivane::window_look
