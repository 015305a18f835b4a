#pragma once
// The game's own artwork, drawn by the program: the picture set that draws every square and hand
// card, and the markers, buttons and seat pictures of the game panel. Everything here needs a
// QGuiApplication (QPixmap does).

#include <QPixmap>
#include <QSize>
#include <array>

namespace kivane::look {

// The 60 pictures of the board and the hand, indexed as the board's `card` and `overlay` numbers:
// 0 blank, 1..48 plain faces, 49/50 bombs, 51/52 wild cards, 53 the corner, 54..56 chips of colour
// 1..3, 57..59 the same chips in a completed Zodezazi.
class PictureSet {
 public:
  static constexpr int kCount = 60;
  static constexpr int kFirstChip = 53;      // + chip colour 1..3: pictures 54..56
  static constexpr int kFirstZodezazi = 56;  // + chip colour 1..3: pictures 57..59
  static constexpr QSize kSize{39, 40};

  // Every picture null; builtIn() or a tile set fills them.
  PictureSet() = default;

  // The built-in artwork.
  static PictureSet builtIn();

  // A null pixmap for an index outside 0..59, so a number read from the wire draws nothing.
  const QPixmap& at(int index) const;
  // A tile set replaces pictures one by one; an index outside 0..59 is ignored.
  void set(int index, QPixmap picture);

 private:
  std::array<QPixmap, kCount> pictures_{};
  QPixmap none_;
};

// Card code 1..48 to its suit (0 clubs, 1 diamonds, 2 hearts, 3 spades) and rank text ("1" for the
// Ace, "2".."10", "Q", "K"); -1 and an empty text outside 1..48.
int suitOf(int card);
const char* rankText(int card);

// The markers and pictures of the game panel, at the sizes the panel lays out.
QPixmap highliteFrame();          // 40x39: red frame of the last move, open inside
QPixmap flashFrame();             // 40x39: bright frame of a free square matching the card
QPixmap bombMarker();             // 40x39: the square whose chip a bomb removed
QPixmap keyRing();                // 40x39: ring round the square the arrow keys point at
QPixmap turnArrow();              // 27x26: arrow pointing right at the seat to move
QPixmap colourChip(int colour);   // 25x24: chip of colour 1..3; transparent otherwise
QPixmap passButtonPicture();      // 111x15: "I HAVE NO MOVES"
QPixmap exchangeButtonPicture();  // 111x15: "EXCHANGE CARD"
QPixmap startButtonPicture();     // 120x30: "START GAME"
QPixmap notPlayingPicture();      // 25x24: seat not in this game
QPixmap eyesPicture();            // 25x16: seat just watching
QPixmap winnerPicture();          // 25x24: seat that won
QPixmap logoPicture();            // 180x60: the game's name

}  // namespace kivane::look
