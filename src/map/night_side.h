#pragma once

#include <vector>

#include "map/azimuthal_projection.h"
#include "map/geo_point.h"

namespace beam {

// The night half of the Earth as the home's map shows it.
struct NightSide {
  // The terminator, the great circle 90 degrees from the subsolar point, on the disc.
  // Every straight line from the centre meets it once, so it is a closed curve round
  // the centre, given in the order of heading; where the projection stretches it near
  // the rim its points are closer together, so that it stays a curve there.
  std::vector<DiscPoint> terminator;
  // Whether the night holds the antipode, the home being in daylight: the night is then
  // the disc between the terminator and the rim, otherwise the inside of the terminator.
  bool aroundAntipode = false;
};

NightSide nightSide(GeoPoint home, GeoPoint subsolar);

}  // namespace beam
