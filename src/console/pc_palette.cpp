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

int terminalColour(int pcColour) {
  // Swap bit 0 (PC blue, terminal red) with bit 2 (PC red, terminal blue).
  int low = pcColour & 7;
  int swapped = (low & 2) | ((low & 1) << 2) | ((low & 4) >> 2);
  return (pcColour & 8) | swapped;
}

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
