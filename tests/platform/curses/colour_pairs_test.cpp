#include "platform/curses/colour_pairs.h"

#include <gtest/gtest.h>

#include <set>

#include "console/pc_palette.h"

namespace beam {
namespace {

TEST(ColourPairsTest, EveryCombinationHasItsOwnPairWithinRange) {
  for (int count : {8, 16}) {
    std::set<int> seen;
    for (int fg = 0; fg < count; ++fg) {
      for (int bg = 0; bg < count; ++bg) {
        int pair = colourPair(fg, bg, count);
        ASSERT_GE(pair, 0);
        ASSERT_LT(pair, count * count);
        seen.insert(pair);
        PairColours back = pairColours(pair, count);
        EXPECT_EQ(back.foreground, fg);
        EXPECT_EQ(back.background, bg);
      }
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(count * count));
    // The library's default pair is white on black.
    EXPECT_EQ(colourPair(7, 0, count), 0);
  }
}

TEST(ColourPairsTest, BrightForegroundFallsBackToBoldWithEightColours) {
  // Light cyan on black: PC 11 is terminal bright cyan 14.
  CellColours sixteen = cellColours(11, 0, 16);
  EXPECT_EQ(sixteen.pair, colourPair(14, 0, 16));
  EXPECT_FALSE(sixteen.bold);

  CellColours eight = cellColours(11, 0, 8);
  EXPECT_EQ(eight.pair, colourPair(6, 0, 8));
  EXPECT_TRUE(eight.bold);

  // A bright background (the border) loses its brightness, never its hue.
  EXPECT_EQ(cellColours(0, 8, 8).pair, colourPair(0, 0, 8));
  EXPECT_EQ(cellColours(0, 9, 8).pair, colourPair(0, 4, 8));

  CellColours none = cellColours(9, 0, 0);
  EXPECT_EQ(none.pair, 0);
  EXPECT_TRUE(none.bold);
}

}  // namespace
}  // namespace beam
