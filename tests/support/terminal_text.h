#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace beam::testing {

// Whether the text holds the part anywhere.
inline bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// Whether any of the rows holds the text.
inline bool contains(const std::vector<std::string>& rows, std::string_view text) {
  return std::any_of(rows.begin(), rows.end(),
                     [&](const std::string& row) { return contains(row, text); });
}

// The glyph at a column (from 1) of a row of UTF-8 text, every glyph one column wide, as
// the terminal and the screen rows show it; empty beyond the row's end.
inline std::string_view glyphAt(std::string_view text, int column) {
  int at = 1;
  for (std::size_t i = 0; i < text.size(); ++at) {
    std::size_t length = 1;
    while (i + length < text.size() &&
           (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80)
      ++length;
    if (at == column) return text.substr(i, length);
    i += length;
  }
  return {};
}

}  // namespace beam::testing
