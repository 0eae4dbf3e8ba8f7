#include "console/pc_palette.h"

#include <gtest/gtest.h>

namespace beam {
namespace {

TEST(PcPaletteTest, PcColoursMapOntoTerminalOrder) {
  // PC: black blue green cyan red magenta brown grey, then the bright ones.
  const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int pc = 0; pc < 16; ++pc) {
    EXPECT_EQ(terminalColour(pc), expected[pc]) << "PC colour " << pc;
  }
}

}  // namespace
}  // namespace beam
