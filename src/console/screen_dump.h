#pragma once

#include <string>
#include <vector>

#include "console/screen.h"

namespace beam {

// A stretch of one row in one attribute, as UTF-8 text.
struct TextRun {
  TextAttribute attribute;
  std::string text;
  bool operator==(const TextRun&) const = default;
};

using DumpRow = std::vector<TextRun>;

// The screen as lines of text to leave behind on a terminal when the program ends:
// rows 1 to the last row that shows anything, each without its trailing blanks.
std::vector<DumpRow> screenDump(const Screen& screen);

}  // namespace beam
