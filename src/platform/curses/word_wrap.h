#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace beam {

// The text in lines of at most `width` characters, broken at the blanks between words;
// a word longer than a whole line is cut where the line ends.
std::vector<std::string> wrapAtWords(std::string_view text, int width);

}  // namespace beam
