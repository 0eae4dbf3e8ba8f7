#pragma once

#include "catalogue/location_record.h"
#include "pathcalc/home_location.h"

namespace beam {

// The values of the chain that depend on the target alone. A listing works them out
// once for the whole catalogue and uses them for every home.
struct TargetTerms {
  float latitude = 0;     // radians, north positive
  float longitude = 0;    // radians, west positive
  float cotLatitude = 0;  // 1 / tan(latitude)
  float sinLatitude = 0;
  float cosLatitude = 0;
};

// The values of the chain that depend on the home alone: once per listing.
struct HomeTerms {
  float latitude = 0;   // radians, north positive
  float longitude = 0;  // radians, west positive
  float sinLatitude = 0;
  float cosLatitude = 0;
};

// Both are worked out by the same library calls the reference chain makes, at run time:
// folded at compile time, correctly rounded, they would differ in the last bit for a
// few per cent of the angles, and so change rows.
TargetTerms targetTerms(const LocationRecord& target);
HomeTerms homeTerms(const HomeLocation& home);

}  // namespace beam
