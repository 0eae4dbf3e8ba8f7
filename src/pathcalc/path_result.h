#pragma once

namespace beam {

// One listing row's figures; always whole values.
struct PathResult {
  float shortPathDegrees = 0;  // 0 to 360
  float longPathDegrees = 0;   // 1 to 360
  float distanceMiles = 0;     // 0 to 12429
  // The whole nautical miles the statute miles are worked out from: 0 to 10800.
  float distanceNauticalMiles = 0;

  bool operator==(const PathResult&) const = default;
};

}  // namespace beam
