/*
 * Checks that screenDump turns a Screen into rows of text runs, with a new run wherever the
 * attribute changes. Rows below the last one that shows something are left out, but empty rows
 * above it stay, so screen row n is found at index n - 1.
 */
#include "console/screen_dump.h"

#include <gtest/gtest.h>

namespace beam {
namespace {

void put(Screen& screen, int row, int column, std::string_view codes, std::uint8_t attribute) {
  for (char c : codes)
    screen.at(row, column++) = ScreenCell{static_cast<std::uint8_t>(c), TextAttribute{attribute}};
}

TEST(ScreenDumpTest, BlankScreenLeavesNothing) {
  EXPECT_TRUE(screenDump(Screen{}).empty());
}

TEST(ScreenDumpTest, RowsRunToLastShownRowAndSplitByAttribute) {
  Screen screen;
  put(screen, 2, 3, "\xC9\xCD", 11);
  put(screen, 2, 5, "ab", 0x91);  // light blue, blinking
  put(screen, 4, 1, "x", 7);
  // Blanks in another colour at the end of a row show nothing and are dropped.
  put(screen, 4, 2, "   ", 0x10);

  std::vector<DumpRow> rows = screenDump(screen);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_TRUE(rows[0].empty());
  // Columns 1 and 2 were not written, so they form a run of blanks in a new screen's attribute 7.
  EXPECT_EQ(
      rows[1],
      (DumpRow{{TextAttribute{7}, "  "}, {TextAttribute{11}, "╔═"}, {TextAttribute{0x91}, "ab"}}));
  EXPECT_TRUE(rows[2].empty());
  EXPECT_EQ(rows[3], (DumpRow{{TextAttribute{7}, "x"}}));
}

TEST(ScreenDumpTest, FullWidthRowAndCodeZeroAsBlank) {
  Screen screen;
  put(screen, 25, 80, "Z", 7);
  // Code zero joins the 78 untouched cells after it in one run of 79 blanks.
  put(screen, 25, 1, std::string(1, '\0'), 7);
  std::vector<DumpRow> rows = screenDump(screen);
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows[24], (DumpRow{{TextAttribute{7}, std::string(79, ' ') + "Z"}}));
}

}  // namespace
}  // namespace beam
