#pragma once

namespace beam {

// The sixteen colours of the PC palette by their numbers, the names every screen and
// test uses. A foreground colour plus kBlinking (16 to 31) is the same colour blinking.
namespace pc_colour {
inline constexpr int kBlack = 0;
inline constexpr int kBlue = 1;
inline constexpr int kGreen = 2;
inline constexpr int kCyan = 3;
inline constexpr int kRed = 4;
inline constexpr int kMagenta = 5;
inline constexpr int kBrown = 6;
inline constexpr int kLightGrey = 7;
inline constexpr int kDarkGrey = 8;
inline constexpr int kLightBlue = 9;
inline constexpr int kLightGreen = 10;
inline constexpr int kLightCyan = 11;
inline constexpr int kLightRed = 12;
inline constexpr int kLightMagenta = 13;
inline constexpr int kYellow = 14;
inline constexpr int kWhite = 15;

inline constexpr int kBlinking = 16;
inline constexpr int kBlueBlinking = kBlue + kBlinking;
inline constexpr int kGreenBlinking = kGreen + kBlinking;
}  // namespace pc_colour

// The terminal colour number (0-7 normal, 8-15 bright, in the terminal's order: black,
// red, green, yellow, blue, magenta, cyan, white) that shows a PC colour 0-15. The PC
// counts its bits the other way round: blue is 1 and red 4.
int terminalColour(int pcColour);

// How a cell's PC colours are shown on a terminal with 16, 8 or no colours.
struct CellColours {
  int pair = 0;       // colour pair number, see colourPair()
  bool bold = false;  // stands in for a bright foreground the terminal lacks
};

CellColours cellColours(int pcForeground, int pcBackground, int colourCount);

// Colour pair numbers cover every foreground/background combination of a terminal with
// 16 or 8 colours: colourCount * colourCount pairs, numbers 0 to colourCount^2 - 1.
// Pair 0 is fixed by the terminal library as the default colours, which are assumed to
// be white on black, so that combination takes number 0 and black on black takes its
// place.
int colourPair(int terminalForeground, int terminalBackground, int colourCount);

// The terminal colours of a pair number: the inverse of colourPair().
struct PairColours {
  int foreground = 7;
  int background = 0;
};
PairColours pairColours(int pair, int colourCount);

}  // namespace beam
