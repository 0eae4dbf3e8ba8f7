#pragma once

#include <string_view>

#include "catalogue/location_record.h"

namespace beam {

// Each list ends with a record of its own; only its prefix tells it, and no place of the
// catalogue has either prefix.
inline constexpr std::string_view InternationalEndPrefix = "KK";
inline constexpr std::string_view UnitedStatesEndPrefix = "QQ";

inline bool isInternationalEnd(const LocationRecord& record) {
  return record.prefix == InternationalEndPrefix;
}

inline bool isUnitedStatesEnd(const LocationRecord& record) {
  return record.prefix == UnitedStatesEndPrefix;
}

}  // namespace beam
