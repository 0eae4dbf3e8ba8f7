#pragma once

#include <cmath>

#include "pathcalc/hemisphere.h"
#include "pathcalc/reference_chain.h"

// The constants and the small steps that the reference chain (tracePath) and the fast
// chain (computePaths) share, so the two cannot drift apart in them.
namespace beam::chain {

inline constexpr float kTwoPi = 2.0f * kPi;
// Deliberately not pi/2: the heading's complement constant puts every course 0.0094
// degree high, and listings have always been rounded with that bias.
inline constexpr float kHeadingComplement = 1.57096f;
inline constexpr float kDistanceComplement = 1.570796f;
inline constexpr float kStatuteMilesPerNauticalMile = 1.1508f;

// Every step is its own statement so each value is rounded to float before the next
// operation uses it, in the order the listing's figures were always computed in.
inline float toRadians(float degrees, float minutes) {
  float angle = minutes / 60.0f;
  angle = angle + degrees;
  angle = angle * kPi;
  return angle / 180.0f;
}

// The angle, negative when its hemisphere turns it round (isSouth, isEast).
inline float signedAngle(float degrees, float minutes, bool turned) {
  const float angle = toRadians(degrees, minutes);
  return turned ? -angle : angle;
}

inline float wrapLongitudeDifference(float difference) {
  if (difference > kPi) difference = difference - kTwoPi;
  if (difference < -kPi) difference = difference + kTwoPi;
  // 0 E at home against 0 W at the target leaves -0, whose cotangent is -infinity and
  // would turn a due-north target into 180. The same meridian is the same meridian.
  if (difference == 0.0f) difference = 0.0f;
  return difference;
}

// The central angle from atan2(|a x b|, a . b): no square root of a difference of nearly
// equal numbers, so it keeps its value where rounding has pushed |cos D| above 1.
float wellConditionedCentralAngle(float homeLatitude, float targetLatitude,
                                  float longitudeDifference, float cosCentralAngle);

}  // namespace beam::chain
