#include "pathcalc/distance_unit.h"

#include "pathcalc/chain_steps.h"
#include "pathcalc/reference_chain.h"

namespace beam {
namespace {

constexpr float kCircumferenceNauticalMiles = 21600.0f;

// The listing computes in single precision: each factor as the chain would write it.
static_assert(static_cast<float>(kDistanceUnits[0].perNauticalMile) ==
              chain::kStatuteMilesPerNauticalMile);

float fromNauticalMiles(float nauticalMiles, DistanceUnit unit) {
  const float factor = static_cast<float>(unitRow(unit).perNauticalMile);
  return nearestWhole(nauticalMiles * factor) + 0.0f;
}

}  // namespace

const DistanceUnitRow& unitRow(DistanceUnit unit) {
  for (const DistanceUnitRow& row : kDistanceUnits) {
    if (row.unit == unit) return row;
  }
  return kDistanceUnits.front();
}

float shortPathDistance(const PathResult& path, DistanceUnit unit) {
  // The miles are the row's, bit for bit, whatever the factor says.
  if (unit == DistanceUnit::Miles) return path.distanceMiles;
  return fromNauticalMiles(path.distanceNauticalMiles, unit);
}

float circumference(DistanceUnit unit) {
  return fromNauticalMiles(kCircumferenceNauticalMiles, unit);
}

float longPathDistance(const PathResult& path, DistanceUnit unit) {
  return circumference(unit) - shortPathDistance(path, unit);
}

}  // namespace beam
