/*
 * Reads one screen row back out of the cells, as raw codes or as trimmed UTF-8.
 */
#include "console/screen.h"

#include "console/cp437.h"

namespace beam {

std::string Screen::rowCodes(int row) const {
  std::string codes;
  codes.reserve(kColumns);
  for (int column = 1; column <= kColumns; ++column) {
    codes.push_back(static_cast<char>(at(row, column).character));
  }
  return codes;
}

std::string Screen::rowText(int row) const {
  std::string codes = rowCodes(row);
  // On an all-blank row the search gives npos, and npos + 1 wraps to 0, so the whole string goes.
  codes.erase(codes.find_last_not_of(' ') + 1);
  return cp437ToUtf8(codes);
}

}  // namespace beam
