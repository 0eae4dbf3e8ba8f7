#include "platform/curses/colour_pairs.h"

#include "console/pc_palette.h"

namespace beam {
namespace {

constexpr int kWhiteOnBlack = 7;  // white foreground (7) on black background (0)

// The default pair and black on black trade places; every other number is its own.
int swapDefault(int number) {
  if (number == kWhiteOnBlack) return 0;
  if (number == 0) return kWhiteOnBlack;
  return number;
}

}  // namespace

CellColours cellColours(int pcForeground, int pcBackground, int colourCount) {
  int foreground = terminalColour(pcForeground & 15);
  int background = terminalColour(pcBackground & 15);
  if (colourCount >= 16) return CellColours{colourPair(foreground, background, 16), false};
  bool bright = foreground >= 8;
  if (colourCount >= 8) return CellColours{colourPair(foreground & 7, background & 7, 8), bright};
  return CellColours{0, bright};
}

int colourPair(int terminalForeground, int terminalBackground, int colourCount) {
  return swapDefault(terminalForeground + colourCount * terminalBackground);
}

PairColours pairColours(int pair, int colourCount) {
  int number = swapDefault(pair);
  return PairColours{number % colourCount, number / colourCount};
}

}  // namespace beam
