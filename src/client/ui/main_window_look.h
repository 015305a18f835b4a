#pragma once
// The look of the main window shared by its source files: colours, sizes and places.

#include <QColor>
#include <QString>
#include <array>

#include "look/labels.h"
#include "look/table_colours.h"

namespace kivane::window_look {

using namespace look;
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
inline constexpr int kNameX = 454;
inline constexpr int kNameWidth = 136;
inline constexpr int kScoreX = 592;
inline constexpr int kScoreWidth = 24;
inline constexpr int kEyesX = 620;
inline constexpr int kWinnerX = 650;
inline constexpr int kTurnX = 406;

}  // namespace kivane::window_look
