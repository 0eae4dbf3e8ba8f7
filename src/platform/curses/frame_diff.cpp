#include "platform/curses/frame_diff.h"

#include <array>
#include <cstdint>

namespace beam {
namespace {

constexpr int kColumns = Screen::kColumns;

CursorPlacement cursorOf(const Screen& screen) {
  return CursorPlacement{screen.cursorRow, screen.cursorColumn, screen.cursorVisible,
                         screen.cursorShape};
}

void addWholeRow(std::vector<ChangedRun>& runs, int row) {
  runs.push_back(ChangedRun{row, 1, kColumns});
}

// The runs of cells where the row now differs from the row before.
void addChangedRuns(std::vector<ChangedRun>& runs, int row, const ScreenCell* now,
                    const ScreenCell* before) {
  int column = 0;
  while (column < kColumns) {
    while (column < kColumns && now[column] == before[column])
      ++column;
    if (column == kColumns) return;
    const int start = column;
    while (column < kColumns && !(now[column] == before[column]))
      ++column;
    runs.push_back(ChangedRun{row, start + 1, column - start});
  }
}

}  // namespace

ScreenCell scrolledInBlank(const Screen& screen) {
  return ScreenCell{32, screen.at(Screen::kScrollRows, kColumns).attribute};
}

FrameDiff diffFrames(const Screen& next) {
  FrameDiff diff;
  for (int row = 1; row <= Screen::kRows; ++row)
    addWholeRow(diff.runs, row);
  diff.cursor = cursorOf(next);
  return diff;
}

FrameDiff diffFrames(const Screen& last, const Screen& next) {
  FrameDiff diff;
  diff.cursor = cursorOf(next);
  // Counted round, as the model counts.
  const std::uint32_t count = next.scrolls - last.scrolls;
  if (count >= static_cast<std::uint32_t>(Screen::kScrollRows)) {
    for (int row = 1; row <= Screen::kScrollRows; ++row)
      addWholeRow(diff.runs, row);
    addChangedRuns(diff.runs, Screen::kRows, &next.at(Screen::kRows, 1),
                   &last.at(Screen::kRows, 1));
    return diff;
  }
  diff.scroll = static_cast<int>(count);
  // Each row is compared with what the scroll leaves on it: the last frame's row that
  // many rows below, or a blank row scrolled in. The bottom row does not scroll.
  std::array<ScreenCell, kColumns> blankRow;
  blankRow.fill(scrolledInBlank(next));
  for (int row = 1; row <= Screen::kRows; ++row) {
    const ScreenCell* before = &last.at(row, 1);
    if (row <= Screen::kScrollRows) {
      const int from = row + diff.scroll;
      before = from <= Screen::kScrollRows ? &last.at(from, 1) : blankRow.data();
    }
    addChangedRuns(diff.runs, row, &next.at(row, 1), before);
  }
  return diff;
}

}  // namespace beam
