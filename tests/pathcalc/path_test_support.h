/*
 * Builders and a printer shared by the path tests, so that cases can be written as plain degrees,
 * minutes and hemisphere texts.
 */
#pragma once

#include <ostream>
#include <string>

#include "catalogue/location_record.h"
#include "pathcalc/home_location.h"
#include "pathcalc/path_result.h"

namespace beam {

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PathResult. A row prints like 180/360/10737/9330.
inline void PrintTo(const PathResult& row, std::ostream* out) {
  *out << row.shortPathDegrees << "/" << row.longPathDegrees << "/" << row.distanceMiles << "/"
       << row.distanceNauticalMiles;
}

inline LocationRecord place(float latDeg, float latMin, std::string latHem, float lonDeg,
                            float lonMin, std::string lonHem) {
  return LocationRecord{"", "", "", latDeg, latMin, latHem, lonDeg, lonMin, lonHem};
}

inline HomeLocation homeAt(float latDeg, float latMin, std::string latHem, float lonDeg,
                           float lonMin, std::string lonHem) {
  return HomeLocation{latDeg, latMin, latHem, lonDeg, lonMin, lonHem, ""};
}

// A home standing on the place itself.
inline HomeLocation homeAtPlace(const LocationRecord& place) {
  return homeAt(place.latitudeDegrees, place.latitudeMinutes, place.latitudeHemisphere,
                place.longitudeDegrees, place.longitudeMinutes, place.longitudeHemisphere);
}

// The same place seen from the other side of the earth.
inline HomeLocation antipodeOf(const LocationRecord& place) {
  // Taking 179 degrees and 60 minutes gives 180 degrees less the longitude without borrowing: 26 0
  // E becomes 153 60 W, which is 154 W. Any latitude text but "S" counts as north and turns into
  // "S".
  return homeAt(place.latitudeDegrees, place.latitudeMinutes,
                place.latitudeHemisphere == "S" ? "N" : "S", 179 - place.longitudeDegrees,
                60 - place.longitudeMinutes, place.longitudeHemisphere == "E" ? "W" : "E");
}

}  // namespace beam
