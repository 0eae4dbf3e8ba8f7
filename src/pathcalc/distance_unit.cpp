#include "pathcalc/distance_unit.h"

#include "pathcalc/chain_steps.h"
#include "pathcalc/compute_path.h"

namespace beam {
namespace {

constexpr float kKilometresPerNauticalMile = 1.852f;
constexpr float kCircumferenceNauticalMiles = 21600.0f;

float fromNauticalMiles(float nauticalMiles, DistanceUnit unit) {
  switch (unit) {
    case DistanceUnit::Miles:
      return nearestWhole(nauticalMiles * chain::kStatuteMilesPerNauticalMile) + 0.0f;
    case DistanceUnit::Kilometres:
      return nearestWhole(nauticalMiles * kKilometresPerNauticalMile) + 0.0f;
    case DistanceUnit::NauticalMiles:
      return nauticalMiles + 0.0f;
  }
  return nauticalMiles;
}

}  // namespace

float shortPathDistance(const PathResult& path, DistanceUnit unit) {
  // The miles are the row's, bit for bit, whatever this file's factor says.
  if (unit == DistanceUnit::Miles) return path.distanceMiles;
  return fromNauticalMiles(path.distanceNauticalMiles, unit);
}

float circumference(DistanceUnit unit) {
  return fromNauticalMiles(kCircumferenceNauticalMiles, unit);
}

float longPathDistance(const PathResult& path, DistanceUnit unit) {
  return circumference(unit) - shortPathDistance(path, unit);
}

std::string_view unitName(DistanceUnit unit) {
  switch (unit) {
    case DistanceUnit::Kilometres:
      return "km";
    case DistanceUnit::NauticalMiles:
      return "nmi";
    case DistanceUnit::Miles:
      break;
  }
  return "mi";
}

std::string_view distanceColumn(DistanceUnit unit) {
  return unit == DistanceUnit::Miles ? "miles" : unitName(unit);
}

}  // namespace beam
