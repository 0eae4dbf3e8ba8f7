/*
 * Turns the screen into rows of text runs: it drops blank rows at the bottom and blank cells at
 * each row's right, then starts a new run wherever the attribute changes.
 */
#include "console/screen_dump.h"

#include "console/cp437.h"

namespace beam {
namespace {

// Compares after conversion, so each code that maps to a space counts as blank; the attribute
// plays no part.
bool showsBlank(const ScreenCell& cell) {
  return cp437ToUnicode(cell.character) == U' ';
}

// The number of cells up to and including the last one that shows anything.
int usedColumns(const Screen& screen, int row) {
  int columns = Screen::kColumns;
  while (columns > 0 && showsBlank(screen.at(row, columns)))
    --columns;
  return columns;
}

}  // namespace

std::vector<DumpRow> screenDump(const Screen& screen) {
  int lastRow = Screen::kRows;
  while (lastRow > 0 && usedColumns(screen, lastRow) == 0)
    --lastRow;

  // Blank rows above the last used one stay as empty entries, so rows[n - 1] is still screen row
  // n.
  std::vector<DumpRow> rows(lastRow);
  for (int row = 1; row <= lastRow; ++row) {
    DumpRow& runs = rows[row - 1];
    int columns = usedColumns(screen, row);
    for (int column = 1; column <= columns; ++column) {
      const ScreenCell& cell = screen.at(row, column);
      if (runs.empty() || runs.back().attribute != cell.attribute) {
        runs.push_back(TextRun{cell.attribute, {}});
      }
      runs.back().text += cp437ToUtf8(std::string(1, static_cast<char>(cell.character)));
    }
  }
  return rows;
}

}  // namespace beam
