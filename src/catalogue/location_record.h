#pragma once

#include <string>

namespace beam {

// One catalogue entry. Its place in the catalogue is its only identity.
struct LocationRecord {
  std::string prefix;
  std::string area;
  std::string city;  // may be empty
  float latitudeDegrees = 0;
  float latitudeMinutes = 0;
  std::string latitudeHemisphere;  // "N" or "S"
  float longitudeDegrees = 0;
  float longitudeMinutes = 0;
  std::string longitudeHemisphere;  // "E" or "W"

  bool operator==(const LocationRecord&) const = default;
};

}  // namespace beam
