/*
 * Projects points on the globe onto a unit disc centred on the home, keeping true heading and
 * distance from it. bearingTo() finds heading and arc on a sphere, and onDisc() turns them into
 * coordinates; project() chains the two. The home latitude's sine and cosine are computed once in
 * the constructor and reused for each point.
 */
#include "map/azimuthal_projection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace beam {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

}  // namespace

AzimuthalProjection::AzimuthalProjection(GeoPoint home)
    : home_(home),
      sinLatitude_(std::sin(home.latitude * kRadiansPerDegree)),
      cosLatitude_(std::cos(home.latitude * kRadiansPerDegree)) {}

Bearing AzimuthalProjection::bearingTo(GeoPoint point) const {
  const double latitude = point.latitude * kRadiansPerDegree;
  const double difference = (point.longitude - home_.longitude) * kRadiansPerDegree;
  const double sinLat = std::sin(latitude);
  const double cosLat = std::cos(latitude);
  // atan2 of the chord's components keeps its precision near the home and the antipode,
  // where an arc cosine loses it.
  const double east = cosLat * std::sin(difference);
  const double north = cosLatitude_ * sinLat - sinLatitude_ * cosLat * std::cos(difference);
  const double up = sinLatitude_ * sinLat + cosLatitude_ * cosLat * std::cos(difference);
  // hypot is never negative, so the arc comes out between 0 and 180 degrees.
  const double arc = std::atan2(std::hypot(east, north), up);
  double heading = std::atan2(east, north) / kRadiansPerDegree;
  // atan2 gives -180 to 180; a point due west comes out as -90 and becomes 270.
  if (heading < 0) heading += 360.0;
  return {heading, arc / kRadiansPerDegree};
}

DiscPoint AzimuthalProjection::project(GeoPoint point) const {
  const Bearing bearing = bearingTo(point);
  return onDisc(bearing.headingDegrees, bearing.arcDegrees);
}

DiscPoint AzimuthalProjection::onDisc(double headingDegrees, double arcDegrees) {
  // An arc of 90 degrees lands halfway out at 0.5, and the antipode's 180 on the rim; the clamp
  // keeps other input on the disc.
  const double radius = std::clamp(arcDegrees / 180.0, 0.0, 1.0);
  const double angle = headingDegrees * kRadiansPerDegree;
  // Headings run clockwise from north, so sine gives the first coordinate: heading 90 lies at
  // (radius, 0).
  return {radius * std::sin(angle), radius * std::cos(angle)};
}

GeoPoint AzimuthalProjection::antipode() const {
  // The sign decides the direction so that the result stays within -180 to 180: 30 gives -150, -30
  // gives 150.
  const double longitude = home_.longitude > 0 ? home_.longitude - 180.0 : home_.longitude + 180.0;
  return {-home_.latitude, longitude};
}

}  // namespace beam
