#pragma once

namespace beam {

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
