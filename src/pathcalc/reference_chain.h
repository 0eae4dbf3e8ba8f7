#pragma once

#include <cmath>
#include <cstdint>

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
// `result` is the row computePath gives; tests and diagnostics read the rest.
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

// Nearest whole number; a value exactly halfway goes away from zero. The same bits as
// std::round for every float (checked on all of them), without a library call.
inline float nearestWhole(float value) {
  // From 2^23 up every float is whole; infinities stay, NaNs come back quiet.
  if (!(std::fabs(value) < 8388608.0f)) return value + 0.0f;
  // Below 2^23 the conversion truncates exactly and the fraction left is exact too.
  const float truncated =
      std::copysign(static_cast<float>(static_cast<std::int32_t>(value)), value);
  const float fraction = value - truncated;
  return std::fabs(fraction) >= 0.5f ? truncated + std::copysign(1.0f, value) : truncated;
}

// The reference chain, step by step with every intermediate value. It is the plain
// statement of the computation; computePath must give the same bits.
PathTrace tracePath(const HomeLocation& home, const LocationRecord& target);

// Short-path heading, long-path heading and distance from home to target. Pure. For
// many targets from one home, computePaths does the same work faster.
PathResult computePath(const HomeLocation& home, const LocationRecord& target);

}  // namespace beam
