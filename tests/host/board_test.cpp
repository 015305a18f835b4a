#include <gtest/gtest.h>
#include "host/board.h"
TEST(Board, Placeholder) { kivane::Rng rng(1); EXPECT_EQ(kivane::createboard(0, rng).at(0,0).card, 53); }
