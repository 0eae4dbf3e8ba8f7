#pragma once

#include <cstdint>

namespace beam {

// Where the sun stands overhead, in decimal degrees, north and east positive.
struct SubsolarPoint {
  double latitude = 0;
  double longitude = 0;  // -180 to 180
};

// The subsolar point at a moment given in seconds since 1970-01-01 00:00 UTC: the sun's
// declination, and its right ascension less the apparent sidereal time at Greenwich,
// both of the day and from libnova.
SubsolarPoint subsolarPointAt(std::int64_t unixSeconds);

}  // namespace beam
