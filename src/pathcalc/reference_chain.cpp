#include "pathcalc/reference_chain.h"

#include <cmath>

#include "pathcalc/chain_steps.h"
#include "pathcalc/fast_chain.h"
#include "pathcalc/path_terms.h"

namespace beam {

using chain::kDistanceComplement;
using chain::kHeadingComplement;
using chain::kStatuteMilesPerNauticalMile;
using chain::signedAngle;
using chain::wellConditionedCentralAngle;
using chain::wrapLongitudeDifference;

float chain::wellConditionedCentralAngle(float homeLatitude, float targetLatitude,
                                         float longitudeDifference, float cosCentralAngle) {
  const float cosTarget = std::cos(targetLatitude);
  const float east = cosTarget * std::sin(longitudeDifference);
  const float northA = std::cos(homeLatitude) * std::sin(targetLatitude);
  const float northB = std::sin(homeLatitude) * cosTarget;
  const float north = northA - northB * std::cos(longitudeDifference);
  const float eastSquared = east * east;
  const float northSquared = north * north;
  const float sinCentralAngle = std::sqrt(eastSquared + northSquared);
  return std::atan2(sinCentralAngle, cosCentralAngle);
}

PathTrace tracePath(const HomeLocation& home, const LocationRecord& target) {
  PathTrace trace;

  const float homeLatitude =
      signedAngle(home.latitudeDegrees, home.latitudeMinutes, isSouth(home.latitudeHemisphere));
  const float targetLatitude = signedAngle(target.latitudeDegrees, target.latitudeMinutes,
                                           isSouth(target.latitudeHemisphere));
  const float homeLongitude =
      signedAngle(home.longitudeDegrees, home.longitudeMinutes, isEast(home.longitudeHemisphere));
  const float targetLongitude = signedAngle(target.longitudeDegrees, target.longitudeMinutes,
                                            isEast(target.longitudeHemisphere));
  trace.homeLatitude = homeLatitude;
  trace.targetLatitude = targetLatitude;

  const float difference = wrapLongitudeDifference(homeLongitude - targetLongitude);
  trace.longitudeDifference = difference;
  const float cosDifference = std::cos(difference);

  // Heading. A zero tangent (target on the equator, target on the home meridian) makes
  // its cotangent infinite, and atan takes the infinity to its limit, which is the right
  // course there, so the chain's own value stands. For finite angles cos never returns an
  // exact 0 and M is never 0, so no 0 * infinity or 0 / 0 arises and the course needs no
  // second formula.
  const float cotTarget = 1.0f / std::tan(targetLatitude);
  const float auxiliaryArgument = cosDifference * cotTarget;
  const float auxiliaryAngle = std::atan(auxiliaryArgument);
  const float sinAuxiliaryAngle = std::sin(auxiliaryAngle);
  const float cotDifference = 1.0f / std::tan(difference);
  const float sumAngle = homeLatitude + auxiliaryAngle;
  const float cosSumAngle = std::cos(sumAngle);
  const float numerator = cotDifference * cosSumAngle;
  const float quotient = numerator / sinAuxiliaryAngle;
  float headingAngle = kHeadingComplement - std::atan(quotient);
  if (difference < 0.0f) headingAngle = headingAngle + kPi;
  trace.auxiliaryAngle = auxiliaryAngle;
  trace.sinAuxiliaryAngle = sinAuxiliaryAngle;
  trace.headingAngle = headingAngle;

  float shortPath = 0;
  if (!std::isfinite(headingAngle)) {
    // Only an input angle that overflowed to infinity (degrees beyond about 1e38, which the
    // home entry's missing lower bound lets through) has no sine, so no course at all.
    trace.headingSource = HeadingSource::NoValue;
    shortPath = 0;
  } else if (difference == kPi || difference == -kPi) {
    // The wrap leaves ±kPi alone, and since kPi is a hair above pi, tan L there has the
    // sign of a target just past the far meridian: the chain turns the heading round. The
    // target lies on the far half of the home meridian's great circle: the short path runs
    // over the North Pole when the two latitudes sum above zero, over the South Pole when
    // below. At the antipode both ways are equally long and north is taken.
    trace.headingSource = HeadingSource::AcrossPole;
    const float latitudeSum = homeLatitude + targetLatitude;
    shortPath = latitudeSum >= 0.0f ? 0.0f : 180.0f;
  } else {
    const float headingDegrees = headingAngle * 180.0f / kPi;
    // Halves away from zero, by the library; the fast chain's nearestWhole is the same.
    shortPath = std::round(headingDegrees);
  }
  float longPath = shortPath + 180.0f;
  if (longPath > 360.0f) longPath = longPath - 360.0f;

  // Distance by the spherical law of cosines.
  const float sines = std::sin(homeLatitude) * std::sin(targetLatitude);
  const float cosines = std::cos(homeLatitude) * std::cos(targetLatitude);
  const float cosCentralAngle = sines + cosines * cosDifference;
  const float underRoot = 1.0f - cosCentralAngle * cosCentralAngle;
  const float sinCentralAngle = std::sqrt(underRoot);
  const float cotCentralAngle = cosCentralAngle / sinCentralAngle;
  float centralAngle = kDistanceComplement - std::atan(cotCentralAngle);
  trace.cosCentralAngle = cosCentralAngle;
  trace.underRoot = underRoot;

  // An exact 0 under the root gives sin D = 0 and an infinite cotangent, which atan takes
  // to the chain's own limit: 0 at the home point, 10800 nautical miles at the antipode.
  // At or beside those two points rounding can also push |cos D| just above 1, leaving a
  // negative value under the root; only those rows take the arctangent form.
  if (!std::isfinite(centralAngle)) {
    if (underRoot < 0.0f) {
      trace.distanceSource = DistanceSource::WellConditioned;
      centralAngle =
          wellConditionedCentralAngle(homeLatitude, targetLatitude, difference, cosCentralAngle);
    } else {
      // An input angle overflowed to infinity: there is no distance to give.
      trace.distanceSource = DistanceSource::NoValue;
      centralAngle = 0;
    }
  }

  const float centralAngleDegrees = centralAngle * 180.0f / kPi;
  const float wholeDegrees = std::round(centralAngleDegrees);
  const float fraction = centralAngleDegrees - wholeDegrees;
  const float fractionNautical = std::round(fraction * 60.0f);
  const float nauticalMiles = fractionNautical + wholeDegrees * 60.0f;
  const float distanceMiles = std::round(nauticalMiles * kStatuteMilesPerNauticalMile);
  trace.centralAngleDegrees = centralAngleDegrees;
  trace.wholeDegrees = wholeDegrees;
  trace.fractionNautical = fractionNautical;
  trace.nauticalMiles = nauticalMiles;

  // The chain's limit at the home point is a hair below 0 and rounds to -0; adding 0
  // prints it as 0.
  trace.result = PathResult{shortPath, longPath, distanceMiles + 0.0f, nauticalMiles + 0.0f};
  return trace;
}

PathResult computePath(const HomeLocation& home, const LocationRecord& target) {
  return computePath(homeTerms(home), targetTerms(target));
}

}  // namespace beam
