/*
 * Turns catalogue records and the home into signed angles in radians and their trigonometric
 * values, so the chain need not repeat that work for every row. In both functions the latitude
 * must be set first, because the terms after it are computed from the stored float.
 */
#include "pathcalc/path_terms.h"

#include <cmath>

#include "pathcalc/chain_steps.h"

namespace beam {

TargetTerms targetTerms(const LocationRecord& target) {
  TargetTerms terms;
  terms.latitude = chain::signedAngle(target.latitudeDegrees, target.latitudeMinutes,
                                      target.latitudeHemisphere, "S");
  terms.longitude = chain::signedAngle(target.longitudeDegrees, target.longitudeMinutes,
                                       target.longitudeHemisphere, "E");
  // A latitude of exactly 0 gives an infinite cotangent, which is kept as it is for the chain's
  // arctangent.
  terms.cotLatitude = 1.0f / std::tan(terms.latitude);
  terms.sinLatitude = std::sin(terms.latitude);
  terms.cosLatitude = std::cos(terms.latitude);
  return terms;
}

HomeTerms homeTerms(const HomeLocation& home) {
  HomeTerms terms;
  terms.latitude =
      chain::signedAngle(home.latitudeDegrees, home.latitudeMinutes, home.latitudeHemisphere, "S");
  terms.longitude = chain::signedAngle(home.longitudeDegrees, home.longitudeMinutes,
                                       home.longitudeHemisphere, "E");
  terms.sinLatitude = std::sin(terms.latitude);
  terms.cosLatitude = std::cos(terms.latitude);
  return terms;
}

}  // namespace beam
