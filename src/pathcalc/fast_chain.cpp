/*
 * Computes listing rows from terms already worked out, in the same floating-point steps as the
 * reference chain. A batch is cut into groups of four and a remainder of single rows; both run
 * through one template, so a row's figures do not depend on its place in the batch. The template
 * carries each row's angles in local arrays, then a last step settles the singular cases and
 * rounds.
 */
#include "pathcalc/fast_chain.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>

#include "pathcalc/chain_steps.h"
#include "pathcalc/reference_chain.h"

namespace beam {
namespace {

using chain::kDistanceComplement;
using chain::kHeadingComplement;
using chain::kStatuteMilesPerNauticalMile;

constexpr std::size_t kLanes = 4;

// The steps of tracePath after the library calls: the singular cases, the rounding and
// the long path. The comments there say why each case is what it is.
PathResult finishRow(const HomeTerms& home, const TargetTerms& target, float difference,
                     float headingAngle, float cosCentralAngle, float underRoot,
                     float centralAngle) {
  float shortPath = 0;
  // atan takes an infinite quotient to a finite limit, so only NaN lands here. Tested before the
  // far meridian, so that an overflowed latitude gives 0 there too, not a course from its sign.
  if (!std::isfinite(headingAngle)) {
    shortPath = 0;
  } else if (difference == kPi || difference == -kPi) {
    const float latitudeSum = home.latitude + target.latitude;
    shortPath = latitudeSum >= 0.0f ? 0.0f : 180.0f;
  } else {
    const float headingDegrees = headingAngle * 180.0f / kPi;
    shortPath = nearestWhole(headingDegrees);
  }
  // Short 200 gives 380, brought back to 20; short 180 gives exactly 360, which stays, so the long
  // path is never 0.
  float longPath = shortPath + 180.0f;
  if (longPath > 360.0f) longPath = longPath - 360.0f;

  // The square root of a negative underRoot is NaN, and so is the angle made from it. A NaN
  // underRoot fails the comparison and takes the 0.
  if (!std::isfinite(centralAngle)) {
    centralAngle = underRoot < 0.0f
                       ? chain::wellConditionedCentralAngle(home.latitude, target.latitude,
                                                            difference, cosCentralAngle)
                       : 0.0f;
  }
  const float centralAngleDegrees = centralAngle * 180.0f / kPi;
  const float wholeDegrees = nearestWhole(centralAngleDegrees);
  // The remainder is signed: 45.52 degrees gives 46 whole and -0.48, so -29 minutes, 2760 - 29 =
  // 2731 nautical miles and 3143 statute miles.
  const float fraction = centralAngleDegrees - wholeDegrees;
  const float fractionNautical = nearestWhole(fraction * 60.0f);
  const float nauticalMiles = fractionNautical + wholeDegrees * 60.0f;
  const float distanceMiles = nearestWhole(nauticalMiles * kStatuteMilesPerNauticalMile);
  return PathResult{shortPath, longPath, distanceMiles + 0.0f, nauticalMiles + 0.0f};
}

// N rows side by side: each step is taken for every row before the next step. Each
// value is rounded to float and the operations come in tracePath's order; only the
// rows' steps are interleaved.
template <std::size_t N>
void computeRows(const HomeTerms& home, const TargetTerms* targets, PathResult* rows) {
  float difference[N];
  float cosDifference[N];
  float auxiliaryAngle[N];
  float sinAuxiliaryAngle[N];
  float cosSumAngle[N];
  float cotDifference[N];
  float headingAngle[N];
  float cosCentralAngle[N];
  float underRoot[N];
  float cotCentralAngle[N];
  float centralAngle[N];

  for (std::size_t i = 0; i < N; ++i)
    difference[i] = chain::wrapLongitudeDifference(home.longitude - targets[i].longitude);
  for (std::size_t i = 0; i < N; ++i)
    cosDifference[i] = std::cos(difference[i]);
  for (std::size_t i = 0; i < N; ++i) {
    const float auxiliaryArgument = cosDifference[i] * targets[i].cotLatitude;
    auxiliaryAngle[i] = std::atan(auxiliaryArgument);
  }
  for (std::size_t i = 0; i < N; ++i)
    sinAuxiliaryAngle[i] = std::sin(auxiliaryAngle[i]);
  // On the home meridian the difference is +0 and this is +infinity; the quotient's sign then
  // picks the course, 0.0094 degree rounding to 0 or 180.0094 rounding to 180.
  for (std::size_t i = 0; i < N; ++i)
    cotDifference[i] = 1.0f / std::tan(difference[i]);
  for (std::size_t i = 0; i < N; ++i) {
    const float sumAngle = home.latitude + auxiliaryAngle[i];
    cosSumAngle[i] = std::cos(sumAngle);
  }
  for (std::size_t i = 0; i < N; ++i) {
    const float numerator = cotDifference[i] * cosSumAngle[i];
    const float quotient = numerator / sinAuxiliaryAngle[i];
    headingAngle[i] = kHeadingComplement - std::atan(quotient);
    // atan covers only half a turn. A target west of home has a negative difference and takes the
    // other half: 90 becomes 270.
    if (difference[i] < 0.0f) headingAngle[i] = headingAngle[i] + kPi;
  }
  for (std::size_t i = 0; i < N; ++i) {
    const float sines = home.sinLatitude * targets[i].sinLatitude;
    const float cosines = home.cosLatitude * targets[i].cosLatitude;
    cosCentralAngle[i] = sines + cosines * cosDifference[i];
    underRoot[i] = 1.0f - cosCentralAngle[i] * cosCentralAngle[i];
    const float sinCentralAngle = std::sqrt(underRoot[i]);
    cotCentralAngle[i] = cosCentralAngle[i] / sinCentralAngle;
  }
  for (std::size_t i = 0; i < N; ++i)
    centralAngle[i] = kDistanceComplement - std::atan(cotCentralAngle[i]);
  for (std::size_t i = 0; i < N; ++i) {
    rows[i] = finishRow(home, targets[i], difference[i], headingAngle[i], cosCentralAngle[i],
                        underRoot[i], centralAngle[i]);
  }
}

}  // namespace

PathResult computePath(const HomeTerms& home, const TargetTerms& target) {
  PathResult row;
  computeRows<1>(home, &target, &row);
  return row;
}

void computePaths(const HomeTerms& home, std::span<const TargetTerms> targets,
                  std::span<PathResult> rows) {
  assert(rows.size() == targets.size());
  const std::size_t count = std::min(rows.size(), targets.size());
  std::size_t i = 0;
  // Ten targets make two groups of four and two single rows. Adding to i, not subtracting from the
  // unsigned count, keeps counts below four from wrapping round.
  for (; i + kLanes <= count; i += kLanes)
    computeRows<kLanes>(home, &targets[i], &rows[i]);
  for (; i < count; ++i)
    computeRows<1>(home, &targets[i], &rows[i]);
}

}  // namespace beam
