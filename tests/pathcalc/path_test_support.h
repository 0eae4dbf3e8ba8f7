#pragma once

#include <ostream>
#include <string>

#include "catalogue/location_record.h"
#include "pathcalc/home_location.h"
#include "pathcalc/path_result.h"

namespace beam {

inline void PrintTo(const PathResult& row, std::ostream* out) {
  *out << row.shortPathDegrees << "/" << row.longPathDegrees << "/" << row.distanceMiles;
}

inline LocationRecord place(float latDeg, float latMin, std::string latHem, float lonDeg,
                            float lonMin, std::string lonHem) {
  return LocationRecord{"", "", "", latDeg, latMin, latHem, lonDeg, lonMin, lonHem};
}

inline HomeLocation homeAt(float latDeg, float latMin, std::string latHem, float lonDeg,
                           float lonMin, std::string lonHem) {
  return HomeLocation{latDeg, latMin, latHem, lonDeg, lonMin, lonHem, ""};
}

}  // namespace beam
