#pragma once

#include <string_view>

namespace beam {

// The one rule for a hemisphere's text, a typed home's or a catalogue record's: only the
// exact texts "S" and "E" turn a coordinate round; "s", "e" and anything else count as
// north or west, as the home entry has always treated them.
inline bool isSouth(std::string_view hemisphere) {
  return hemisphere == "S";
}
inline bool isEast(std::string_view hemisphere) {
  return hemisphere == "E";
}

}  // namespace beam
