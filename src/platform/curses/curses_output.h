#pragma once

#include <bitset>
#include <optional>

#include "console/screen.h"
#include "platform/curses/colour_pairs.h"
#include "platform/curses/frame_diff.h"

namespace beam {

struct CursesLibrary;

// The PC screen drawn through curses on its window: the colour pairs, each frame as the
// changes since the frame before (see diffFrames), the border colour around the screen
// on a larger terminal, and the message shown while the terminal is too small.
class CursesOutput {
 public:
  explicit CursesOutput(const CursesLibrary& curses) : curses_(curses) {}

  // Curses must have started.
  void setUpColours();
  // 16, 8, or 0 for none.
  int colourCount() const { return colourCount_; }

  // Whether the terminal has room for the screen.
  bool fits() const;
  // Hands curses the changes since the frame drawn last and sends them.
  void draw(const Screen& screen);
  // Nothing on the terminal is taken as drawn any more: the next frame goes out whole.
  void startAfresh();
  void showSizeMessage();

 private:
  void applyScroll(int rows, ScreenCell blank);
  void drawRuns(const Screen& screen, const std::vector<ChangedRun>& runs);
  void placeCursor(const CursorPlacement& cursor);
  // The window's background: a blank in these colours, or none (the default colours).
  void setBackground(std::optional<ScreenCell> blank);
  void drawBorder(int border);
  void drawBorderRow(int row);
  // Defines the curses pair the first time it is needed.
  void readyPair(int pair);
  // The colours a cell is drawn in, their pair defined.
  CellColours coloursOf(const ScreenCell& cell);

  const CursesLibrary& curses_;
  int colourCount_ = 0;
  int whiteOnBlackPair_ = 0;     // the curses pair for the palette's pair 0
  std::bitset<256> pairsReady_;  // the pairs given to curses so far
  Screen drawn_;                 // the screen as last handed to curses
  bool drawnValid_ = false;
  int borderDrawn_ = -1;  // the border colour painted around the screen, -1 for none yet
};

}  // namespace beam
