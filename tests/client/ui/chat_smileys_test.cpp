// The smiley set drawn by the program.
#include <gtest/gtest.h>

#include <QImage>
#include <set>

#include "client/ui/smileys.h"

namespace kivane::client {
namespace {

TEST(Smileys, EighteenDistinctFacesOfSeventeenBySixteen) {
  std::set<QByteArray> seen;
  for (int index = 0; index < kSmileyPictures; ++index) {
    const QImage picture = smileyPicture(index);
    ASSERT_EQ(picture.size(), QSize(17, 16)) << index;
    // A face, not an empty square: the middle is opaque, a corner transparent.
    EXPECT_EQ(qAlpha(picture.pixel(8, 8)), 255) << index;
    EXPECT_EQ(qAlpha(picture.pixel(0, 15)), 0) << index;
    seen.insert(QByteArray(reinterpret_cast<const char*>(picture.constBits()),
                           static_cast<qsizetype>(picture.sizeInBytes())));
  }
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(kSmileyPictures));
  EXPECT_TRUE(smileyPicture(-1).isNull());
  EXPECT_TRUE(smileyPicture(kSmileyPictures).isNull());
}

}  // namespace
}  // namespace kivane::client
