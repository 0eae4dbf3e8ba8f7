#pragma once

#include "catalogue/location_record.h"
#include "pathcalc/home_location.h"

namespace beam {

// A position on the Earth for the map, in decimal degrees, north and east positive.
struct GeoPoint {
  double latitude = 0;
  double longitude = 0;
};

// The positions as the chain reads them: only exactly "S" and "E" turn a coordinate round.
GeoPoint geoPointOf(const HomeLocation& home);
GeoPoint geoPointOf(const LocationRecord& record);

}  // namespace beam
