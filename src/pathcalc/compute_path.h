#pragma once

#include "catalogue/location_record.h"
#include "pathcalc/home_location.h"
#include "pathcalc/path_result.h"

namespace beam {

inline constexpr float kPi = 3.1415927f;

// Where a row's heading came from.
enum class HeadingSource {
  Chain,       // the tangent/arctangent chain, including its limits at infinities
  AcrossPole,  // longitude difference of exactly ±kPi: the short path crosses a pole
  NoValue,     // an input angle overflowed to infinity; the heading is set to 0
};

// Where a row's distance came from.
enum class DistanceSource {
  Chain,            // the law of cosines, including its limits where sin D is 0
  WellConditioned,  // rounding pushed |cos D| above 1; the arctangent form of D instead
  NoValue,          // an input angle overflowed to infinity; the distance is set to 0
};

// Every intermediate value of one row's computation, in radians unless named otherwise.
// computePath returns `result`; tests and diagnostics read the rest.
struct PathTrace {
  float homeLatitude = 0;         // signed: north positive
  float targetLatitude = 0;       // signed: north positive
  float longitudeDifference = 0;  // L, positive when the target lies east of home
  float auxiliaryAngle = 0;       // M
  float sinAuxiliaryAngle = 0;    // sin M
  float headingAngle = 0;         // C after the quadrant step
  float cosCentralAngle = 0;      // cos D
  float underRoot = 0;            // 1 - cos D * cos D
  float centralAngleDegrees = 0;
  float wholeDegrees = 0;      // W, the nearest whole number to the central angle
  float fractionNautical = 0;  // the rounded minutes of arc left beside W, -30 to 30
  float nauticalMiles = 0;
  HeadingSource headingSource = HeadingSource::Chain;
  DistanceSource distanceSource = DistanceSource::Chain;
  PathResult result;
};

// Nearest whole number; a value exactly halfway goes away from zero.
float nearestWhole(float value);

PathTrace tracePath(const HomeLocation& home, const LocationRecord& target);

// Short-path heading, long-path heading and distance from home to target. Pure.
PathResult computePath(const HomeLocation& home, const LocationRecord& target);

}  // namespace beam
