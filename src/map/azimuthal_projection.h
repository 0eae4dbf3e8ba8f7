#pragma once

#include "map/geo_point.h"

namespace beam {

// A point of the map's disc: the home at (0, 0), north up (y positive), east to the
// right, the antipode on the rim at radius 1.
struct DiscPoint {
  double x = 0;
  double y = 0;
};

// The great-circle direction and length from the home to a point, on the sphere.
struct Bearing {
  double headingDegrees = 0;  // 0 to 360, clockwise from true north
  double arcDegrees = 0;      // 0 to 180
};

// The azimuthal equidistant projection centred on the home: a straight line from the
// centre is the short path, its angle the beam heading and its length the distance.
// Computed in double precision; the map is a picture, not a listing.
class AzimuthalProjection {
 public:
  explicit AzimuthalProjection(GeoPoint home);

  Bearing bearingTo(GeoPoint point) const;
  DiscPoint project(GeoPoint point) const;
  // The point at that heading and arc from the home.
  static DiscPoint onDisc(double headingDegrees, double arcDegrees);

  GeoPoint home() const { return home_; }
  GeoPoint antipode() const;

 private:
  GeoPoint home_;
  double sinLatitude_;
  double cosLatitude_;
};

}  // namespace beam
