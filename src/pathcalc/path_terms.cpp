/*
 * Turns typed degrees, minutes and hemisphere texts into signed radians and the trigonometric
 * values the chain reuses, so that pairing a home with many targets repeats none of these calls.
 */
#include "pathcalc/path_terms.h"

#include <cmath>

#include "pathcalc/chain_steps.h"

namespace beam {

TargetTerms targetTerms(const LocationRecord& target) {
  TargetTerms terms;
  terms.latitude = chain::signedAngle(target.latitudeDegrees, target.latitudeMinutes,
                                      isSouth(target.latitudeHemisphere));
  terms.longitude = chain::signedAngle(target.longitudeDegrees, target.longitudeMinutes,
                                       isEast(target.longitudeHemisphere));
  // On the equator the tangent is 0 and this is an infinity, which the chain's atan later takes to
  // a quarter turn; it must not be replaced by a finite number.
  terms.cotLatitude = 1.0f / std::tan(terms.latitude);
  terms.sinLatitude = std::sin(terms.latitude);
  terms.cosLatitude = std::cos(terms.latitude);
  return terms;
}

HomeTerms homeTerms(const HomeLocation& home) {
  HomeTerms terms;
  terms.latitude = chain::signedAngle(home.latitudeDegrees, home.latitudeMinutes,
                                      isSouth(home.latitudeHemisphere));
  terms.longitude = chain::signedAngle(home.longitudeDegrees, home.longitudeMinutes,
                                       isEast(home.longitudeHemisphere));
  terms.sinLatitude = std::sin(terms.latitude);
  terms.cosLatitude = std::cos(terms.latitude);
  return terms;
}

}  // namespace beam
