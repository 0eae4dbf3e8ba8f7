#pragma once

namespace beam {

// The bounds of a home position, inclusive, compared on the typed values; there is no
// lower bound.
inline constexpr float kMaxLatitudeDegrees = 90;
inline constexpr float kMaxLongitudeDegrees = 180;
inline constexpr float kMaxMinutes = 59;

inline bool withinPositionBounds(float degrees, float minutes, float maxDegrees) {
  return degrees <= maxDegrees && minutes <= kMaxMinutes;
}

}  // namespace beam
