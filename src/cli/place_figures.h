#pragma once

#include <string>

#include "cli/decimal_degrees.h"
#include "cli/grid_locator.h"
#include "pathcalc/hemisphere.h"

namespace beam {

// What the CSV and the JSON say of a place besides its texts and its path.
struct PlaceFigures {
  DecimalDegrees latitude;
  DecimalDegrees longitude;
  std::string locator;
};

// Degrees and minutes with their hemisphere as signed minutes of arc, south and west
// negative.
inline double signedMinutes(float degrees, float minutes, bool negative) {
  double value = static_cast<double>(degrees) * 60 + static_cast<double>(minutes);
  return negative ? -value : value;
}

// Of a record or of the home, which spell their positions alike.
template <typename Place>
PlaceFigures placeFigures(const Place& place) {
  const double latitude = signedMinutes(place.latitudeDegrees, place.latitudeMinutes,
                                        isSouth(place.latitudeHemisphere));
  const double longitude = signedMinutes(place.longitudeDegrees, place.longitudeMinutes,
                                         !isEast(place.longitudeHemisphere));
  PlaceFigures figures;
  figures.latitude = decimalDegreesOf(latitude);
  figures.longitude = decimalDegreesOf(longitude);
  figures.locator = gridLocatorOf(latitude, longitude);
  return figures;
}

}  // namespace beam
