#pragma once

#include <vector>

#include "console/screen.h"

namespace beam {

// Cells of one row that changed, handed to the terminal together: columns column to
// column + length - 1, counted from 1.
struct ChangedRun {
  int row = 1;
  int column = 1;
  int length = 0;
  bool operator==(const ChangedRun&) const = default;
};

struct CursorPlacement {
  int row = 1;
  int column = 1;
  bool visible = false;
  CursorShape shape = CursorShape::Underline;
  bool operator==(const CursorPlacement&) const = default;
};

// What turns the frame on the terminal into the next one, in the order it is done:
// rows 1 to Screen::kScrollRows scroll up `scroll` rows, the rows that come in blank in
// scrolledInBlank(next); then the runs are drawn from the next frame, row by row and left
// to right; then the cursor is placed.
struct FrameDiff {
  int scroll = 0;
  std::vector<ChangedRun> runs;
  CursorPlacement cursor;
};

// The blank a row scrolled in is made of: the colours of the bottom scrolling row's last
// cell, which a row that has just scrolled in was blanked with.
ScreenCell scrolledInBlank(const Screen& screen);

// From nothing known to be on the terminal: every row whole.
FrameDiff diffFrames(const Screen& next);
// From the frame drawn last. The model's scroll count says how far it scrolled since;
// scrolled as far, the last frame leaves only the cells that differ to be drawn. A scroll
// of the whole region or more is no scroll: the region is drawn whole.
FrameDiff diffFrames(const Screen& last, const Screen& next);

}  // namespace beam
