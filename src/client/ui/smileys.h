#pragma once
// The smiley set: eighteen faces of 17 x 16 pixels, drawn by the program, numbered 0..17 (the
// chat codes ":)#10" .. ":)#27").

#include <QImage>

namespace kivane::client {

inline constexpr int kSmileyPictures = 18;
inline constexpr int kSmileyWidth = 17;
inline constexpr int kSmileyHeight = 16;

// Picture `index` 0..17; a null image for any other index.
QImage smileyPicture(int index);

}  // namespace kivane::client
