#pragma once

#include <string>

namespace beam {

// The home station. Field names match LocationRecord so both feed computePath alike.
// Hemisphere texts are kept as typed: only exactly "S" and "E" mean south and east
// (isSouth and isEast, pathcalc/hemisphere.h).
struct HomeLocation {
  float latitudeDegrees = 0;
  float latitudeMinutes = 0;
  std::string latitudeHemisphere;
  float longitudeDegrees = 0;
  float longitudeMinutes = 0;
  std::string longitudeHemisphere;
  std::string placeName;

  bool operator==(const HomeLocation&) const = default;
};

// The built-in home position, restored at the start of every run.
inline const HomeLocation DEFAULT_HOME{24, 38, "N", 46, 43, "E", "RIYADH SAUDI ARABIA"};

}  // namespace beam
