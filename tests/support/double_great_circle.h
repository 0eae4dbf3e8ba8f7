/*
 * Turns two positions in degrees, minutes and hemisphere into signed radians, then solves the
 * spherical triangle between them.
 */
#pragma once

#include <cmath>
#include <string>
#include <string_view>

#include "catalogue/location_record.h"
#include "pathcalc/home_location.h"

namespace beam::testing {

// The yardstick the single-precision chain is held to: the initial great-circle course
// and the distance in statute miles, in double precision with a two-argument arctangent,
// read from the same fields. Unrounded.
struct DoubleGreatCircle {
  double course;  // degrees, 0 to 360
  double miles;
};

// Only an exact match with negating flips the sign, minutes included: 30 degrees 30 minutes "S"
// becomes -30.5 degrees, in radians.
inline double yardstickRadians(float degrees, float minutes, const std::string& hemisphere,
                               std::string_view negating) {
  const double angle = (degrees + minutes / 60.0) * (3.14159265358979323846 / 180.0);
  return hemisphere == negating ? -angle : angle;
}

inline DoubleGreatCircle doubleGreatCircle(const HomeLocation& home, const LocationRecord& target) {
  const double h =
      yardstickRadians(home.latitudeDegrees, home.latitudeMinutes, home.latitudeHemisphere, "S");
  const double t = yardstickRadians(target.latitudeDegrees, target.latitudeMinutes,
                                    target.latitudeHemisphere, "S");
  // West is positive here, so the difference is positive for a target east of home: 75 W to 0
  // gives 75 degrees.
  const double east = yardstickRadians(home.longitudeDegrees, home.longitudeMinutes,
                                       home.longitudeHemisphere, "E") -
                      yardstickRadians(target.longitudeDegrees, target.longitudeMinutes,
                                       target.longitudeHemisphere, "E");
  const double sinH = std::sin(h), cosH = std::cos(h);
  const double sinT = std::sin(t), cosT = std::cos(t);
  const double sinE = std::sin(east), cosE = std::cos(east);
  const double y = sinE * cosT;
  const double x = cosH * sinT - sinH * cosT * cosE;
  double course = std::atan2(y, x) * (180.0 / 3.14159265358979323846);
  // atan2 yields -180 to 180; due west, -90, becomes 270.
  if (course < 0) course += 360.0;
  // The root is the central angle's sine; paired with the cosine it stays precise for very close
  // or antipodal points, where an arccosine would not.
  const double central = std::atan2(std::sqrt(x * x + y * y), sinH * sinT + cosH * cosT * cosE);
  // 60 nautical miles per degree, 1.1508 statute miles each: 90 degrees gives 6214.32.
  return {course, central * (180.0 / 3.14159265358979323846) * 60.0 * 1.1508};
}

}  // namespace beam::testing
