#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace beam::testing {

// The lines of a text, without their line ends; a last line end adds no empty line.
inline std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

}  // namespace beam::testing
