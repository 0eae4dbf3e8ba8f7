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

}  // namespace beam
