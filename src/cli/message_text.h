#pragma once

#include <string>
#include <string_view>

namespace beam {

// A value as an error message quotes it: in single quotes, cut after
// kQuotedCharacters characters with "...", and each control character shown as '?', so
// that a message stays one short line and does nothing to the terminal it is read on.
std::string quotedValue(std::string_view text);

inline constexpr std::size_t kQuotedCharacters = 40;

}  // namespace beam
