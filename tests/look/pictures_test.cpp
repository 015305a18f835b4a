// The built-in artwork and the picture button: sizes, that every picture can be told from every
// other, and the colours that carry meaning.

#include "look/pictures.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "look/picture_button.h"

namespace kivane::look {
namespace {

QImage imageOf(const QPixmap& picture) {
  return picture.toImage().convertToFormat(QImage::Format_ARGB32);
}

// The average colour of the opaque pixels in a small square around `at`.
QColor averageAround(const QImage& image, QPoint at, int half = 1) {
  int r = 0, g = 0, b = 0, n = 0;
  for (int y = at.y() - half; y <= at.y() + half; ++y) {
    for (int x = at.x() - half; x <= at.x() + half; ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.alpha() < 250) continue;
      r += c.red();
      g += c.green();
      b += c.blue();
      ++n;
    }
  }
  return n == 0 ? QColor(0, 0, 0, 0) : QColor(r / n, g / n, b / n);
}

bool fullyTransparent(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y).alpha() != 0) return false;
  return true;
}

class PicturesTest : public ::testing::Test {
 protected:
  PictureSet pictures = PictureSet::builtIn();
};

TEST_F(PicturesTest, EveryPictureIs39By40AndTheBlankOneIsEmpty) {
  for (int index = 0; index < PictureSet::kCount; ++index) {
    ASSERT_FALSE(pictures.at(index).isNull()) << index;
    EXPECT_EQ(pictures.at(index).size(), QSize(39, 40)) << index;
  }
  EXPECT_TRUE(fullyTransparent(imageOf(pictures.at(0))));
}

TEST_F(PicturesTest, IndexOutsideTheSetGivesANullPictureAndSetIgnoresIt) {
  for (const int index : {-1, 60, 255, -100000}) EXPECT_TRUE(pictures.at(index).isNull()) << index;

  QPixmap replacement(39, 40);
  replacement.fill(Qt::green);
  pictures.set(60, replacement);
  pictures.set(-1, replacement);
  EXPECT_TRUE(pictures.at(60).isNull());
  EXPECT_TRUE(pictures.at(-1).isNull());

  pictures.set(17, replacement);
  EXPECT_EQ(imageOf(pictures.at(17)), imageOf(replacement));
  EXPECT_NE(imageOf(pictures.at(18)), imageOf(replacement));
}

TEST_F(PicturesTest, AllFacesCornerAndChipsArePairwiseDifferent) {
  std::vector<QImage> images;
  for (int index = 1; index < PictureSet::kCount; ++index)
    images.push_back(imageOf(pictures.at(index)));
  for (std::size_t i = 0; i < images.size(); ++i)
    for (std::size_t j = i + 1; j < images.size(); ++j)
      EXPECT_NE(images[i], images[j]) << "pictures " << i + 1 << " and " << j + 1;
}

TEST(CardCodes, SuitsAndRanksFollowTheCodeOrder) {
  struct Case {
    int card;
    int suit;
    std::string rank;
  };
  const Case cases[] = {
      {1, 0, "1"},   {2, 0, "2"},  {10, 0, "10"}, {11, 0, "Q"}, {12, 0, "K"}, {13, 1, "1"},
      {22, 1, "10"}, {24, 1, "K"}, {25, 2, "1"},  {35, 2, "Q"}, {36, 2, "K"}, {37, 3, "1"},
      {48, 3, "K"},  {0, -1, ""},  {49, -1, ""},  {53, -1, ""}, {-5, -1, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(suitOf(c.card), c.suit) << c.card;
    EXPECT_EQ(std::string(rankText(c.card)), c.rank) << c.card;
  }
}

// Diamonds and hearts (codes 13..36) are printed in red, clubs and spades in black.
TEST_F(PicturesTest, FacesAreInkedInTheirSuitsColour) {
  for (int card = 1; card <= 48; ++card) {
    const QImage face = imageOf(pictures.at(card));
    int red = 0, black = 0;
    for (int y = 0; y < face.height(); ++y) {
      for (int x = 0; x < face.width(); ++x) {
        const QColor c = face.pixelColor(x, y);
        if (c.alpha() < 250) continue;
        if (c.red() > 150 && c.green() < 80 && c.blue() < 80) ++red;
        if (c.red() < 60 && c.green() < 60 && c.blue() < 70) ++black;
      }
    }
    const bool redSuit = card >= 13 && card <= 36;
    EXPECT_GT(redSuit ? red : black, 60) << card;
    EXPECT_LT(redSuit ? black : red, 5) << card;
  }
}

// Colour 1 orange, 2 blue, 3 purple; a Zodezazi chip keeps its colour. Around the chip the
// picture is transparent so that the card face shows.
TEST_F(PicturesTest, ChipsShowTheirColourAndLeaveTheCardVisibleAroundThem) {
  auto orange = [](QColor c) { return c.red() > 200 && c.green() > 70 && c.blue() < 90; };
  auto blue = [](QColor c) { return c.blue() > 170 && c.red() < 110; };
  auto purple = [](QColor c) {
    return c.red() > c.green() + 50 && c.blue() > c.green() + 50 && c.blue() > 130;
  };
  struct Case {
    int index;
    bool (*is)(QColor);
  };
  const Case cases[] = {{54, orange}, {55, blue}, {56, purple},
                        {57, orange}, {58, blue}, {59, purple}};
  for (const Case& c : cases) {
    const QImage chip = imageOf(pictures.at(c.index));
    // Left of the centre: in the chip's body, clear of the Zodezazi star.
    const QColor body = averageAround(chip, QPoint(13, 20));
    EXPECT_TRUE(c.is(body)) << c.index << " shows " << body.name().toStdString();
    for (const QPoint corner : {QPoint(0, 0), QPoint(38, 0), QPoint(0, 39), QPoint(38, 39)})
      EXPECT_EQ(chip.pixelColor(corner).alpha(), 0) << c.index;
    EXPECT_EQ(chip.pixelColor(19, 20).alpha(), 255) << c.index;
  }
}

TEST(Artwork, PicturesHaveThePanelsSizes) {
  struct Case {
    const char* name;
    QPixmap picture;
    QSize size;
  };
  const Case cases[] = {
      {"highlite", highliteFrame(), {40, 39}},    {"flash", flashFrame(), {40, 39}},
      {"bomb", bombMarker(), {40, 39}},           {"turn", turnArrow(), {27, 26}},
      {"colour 1", colourChip(1), {25, 24}},      {"colour 3", colourChip(3), {25, 24}},
      {"pass", passButtonPicture(), {111, 15}},   {"exchange", exchangeButtonPicture(), {111, 15}},
      {"start", startButtonPicture(), {120, 30}}, {"not playing", notPlayingPicture(), {25, 24}},
      {"eyes", eyesPicture(), {25, 16}},          {"winner", winnerPicture(), {25, 24}},
      {"logo", logoPicture(), {180, 60}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.picture.size(), c.size) << c.name;
    EXPECT_FALSE(fullyTransparent(imageOf(c.picture))) << c.name << " draws nothing";
  }
}

TEST(Artwork, MarkersAndChipsAreToldApart) {
  const QImage highlite = imageOf(highliteFrame());
  const QImage flash = imageOf(flashFrame());
  // Frames: open inside so that the square's card stays visible, red for the last move.
  EXPECT_EQ(highlite.pixelColor(20, 19).alpha(), 0);
  EXPECT_EQ(flash.pixelColor(20, 19).alpha(), 0);
  const QColor edge = highlite.pixelColor(2, 19);
  EXPECT_TRUE(edge.red() > 200 && edge.green() < 60 && edge.blue() < 60)
      << edge.name().toStdString();
  EXPECT_NE(highlite, flash);

  EXPECT_NE(imageOf(colourChip(1)), imageOf(colourChip(2)));
  EXPECT_NE(imageOf(colourChip(2)), imageOf(colourChip(3)));
  EXPECT_NE(imageOf(passButtonPicture()), imageOf(exchangeButtonPicture()));
  for (const int colour : {0, 4, -1}) {
    EXPECT_EQ(colourChip(colour).size(), QSize(25, 24));
    EXPECT_TRUE(fullyTransparent(imageOf(colourChip(colour)))) << colour;
  }
}

// The key highlight must be seen on whatever it stands: all round the ring, on every face, jack,
// corner and chip, some of its band changes the brightness of the picture under it clearly, so that
// it never fades into the picture. The square's middle stays open.
TEST_F(PicturesTest, TheKeyRingStandsOutAllRoundOnEverySquare) {
  const QPixmap ring = keyRing();
  ASSERT_EQ(ring.size(), QSize(40, 39));
  EXPECT_EQ(imageOf(ring).pixelColor(20, 19).alpha(), 0);
  const auto brightness = [](const QColor& c) {
    return (299 * c.red() + 587 * c.green() + 114 * c.blue()) / 1000;
  };
  for (int index = 1; index < PictureSet::kCount; ++index) {
    QImage square(40, 39, QImage::Format_ARGB32);
    square.fill(Qt::black);  // the board's background where a picture leaves it open
    QPainter painter(&square);
    painter.drawPixmap(0, 0, pictures.at(index));
    painter.end();
    QImage ringed = square;
    painter.begin(&ringed);
    painter.drawPixmap(0, 0, ring);
    painter.end();
    for (int degrees = 0; degrees < 360; degrees += 5) {
      const double angle = degrees * 3.14159265358979 / 180.0;
      bool seen = false;
      // Across the band, from inside the ring to outside it.
      for (double radius = 10.0; radius <= 20.0 && !seen; radius += 0.25) {
        const QPoint at(static_cast<int>(20.0 + radius * std::cos(angle)),
                        static_cast<int>(19.5 + radius * std::sin(angle)));
        if (!square.rect().contains(at)) continue;
        seen =
            std::abs(brightness(ringed.pixelColor(at)) - brightness(square.pixelColor(at))) >= 90;
      }
      EXPECT_TRUE(seen) << "picture " << index << " at " << degrees << " degrees";
    }
  }
}

TEST(PictureButton, TakesItsPicturesSizeAndIsClicked) {
  PictureButton button(passButtonPicture());
  EXPECT_EQ(button.size(), QSize(111, 15));
  button.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
  QSignalSpy clicked(&button, &PictureButton::clicked);
  QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(50, 7));
  EXPECT_EQ(clicked.count(), 1);

  button.setPicture(startButtonPicture());
  EXPECT_EQ(button.size(), QSize(120, 30));
}

}  // namespace
}  // namespace kivane::look
