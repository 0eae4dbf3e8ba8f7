#pragma once

#include <span>
#include <string>
#include <string_view>

#include "console/screen.h"

namespace beam::testing {

// One screen row written out by hand: its text as it stands on the screen, and under it
// a letter per cell in the notation of picture().
struct PictureRow {
  std::string_view text;
  std::string_view colours;
  std::string_view marks = {};  // backgrounds and blinking, where they differ from the ground
};

// The letter of a PC colour 0 to 15: k b g c r m n w for black, blue, green, cyan, red,
// magenta, brown and light grey, then d B G C R M Y W for dark grey, light blue, light
// green, light cyan, light red, light magenta, yellow and white.
char colourLetter(int colour);

// The screen as a person sees it, as text to compare and to read in a failure. A first
// line names the ground: the attribute most blank cells hold. Then each of the 25 rows
// (numbered) as UTF-8 text, and under it a row of letters, one a cell: the foreground
// colour, or a blank for a blank cell in the ground. A third row, marked '~', follows
// where a cell's background or blinking is not the ground's: its background letter
// (k to w), upper case when it blinks. Trailing blanks are left off every row.
std::string picture(const Screen& screen);

// The same notation for a screen written out by hand, rows 1 onward; rows not given are
// blank in the ground.
std::string picture(TextAttribute ground, std::span<const PictureRow> rows);

}  // namespace beam::testing
