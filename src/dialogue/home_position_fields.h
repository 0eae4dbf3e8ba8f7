#pragma once

#include <array>

#include "console/field_splitter.h"

namespace beam {

// A typed home position line: degrees, minutes, hemisphere.
inline constexpr std::array kPositionFields = {FieldKind::NumberField, FieldKind::NumberField,
                                               FieldKind::TextField};

// Inclusive upper bounds, compared on the typed values; there is no lower bound.
inline constexpr float kMaxLatitudeDegrees = 90;
inline constexpr float kMaxLongitudeDegrees = 180;
inline constexpr float kMaxMinutes = 59;

inline bool withinPositionBounds(float degrees, float minutes, float maxDegrees) {
  return degrees <= maxDegrees && minutes <= kMaxMinutes;
}

}  // namespace beam
