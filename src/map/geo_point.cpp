/*
 * Turns the degrees, minutes and hemisphere of a home or a catalogue record into signed decimal
 * degrees, both through one helper so that the same figures give the same position.
 */
#include "map/geo_point.h"

#include <string_view>

#include "pathcalc/hemisphere.h"

namespace beam {
namespace {

// Widened before the division, so the minutes keep double precision: 24 degrees 38 minutes gives
// 24.6333.
double degreesOf(float degrees, float minutes) {
  return static_cast<double>(degrees) + static_cast<double>(minutes) / 60.0;
}

GeoPoint geoPoint(float latDegrees, float latMinutes, std::string_view latHemisphere,
                  float lonDegrees, float lonMinutes, std::string_view lonHemisphere) {
  const double latitude = degreesOf(latDegrees, latMinutes);
  const double longitude = degreesOf(lonDegrees, lonMinutes);
  // A latitude not south counts as north, a longitude not east as west: 46.7167 W becomes
  // -46.7167.
  return {isSouth(latHemisphere) ? -latitude : latitude,
          isEast(lonHemisphere) ? longitude : -longitude};
}

}  // namespace

GeoPoint geoPointOf(const HomeLocation& home) {
  return geoPoint(home.latitudeDegrees, home.latitudeMinutes, home.latitudeHemisphere,
                  home.longitudeDegrees, home.longitudeMinutes, home.longitudeHemisphere);
}

GeoPoint geoPointOf(const LocationRecord& record) {
  return geoPoint(record.latitudeDegrees, record.latitudeMinutes, record.latitudeHemisphere,
                  record.longitudeDegrees, record.longitudeMinutes, record.longitudeHemisphere);
}

}  // namespace beam
