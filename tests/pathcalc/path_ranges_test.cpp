/*
 * Feeds seeded random homes and targets through tracePath and checks each row's figures, then that
 * heading and distance each came from a real source. The first failed assertion ends the test,
 * printing the inputs that caused it.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <string>

#include "pathcalc/path_test_support.h"
#include "pathcalc/reference_chain.h"

namespace beam {
namespace {

bool isWhole(float value) {
  // Infinity equals its own rounding, so the finite check is what rejects it.
  return std::isfinite(value) && value == std::round(value);
}

// Every row, whatever its inputs, must be printable: whole numbers in their ranges.
::testing::AssertionResult isSoundRow(const PathResult& row) {
  // The longest distance is half a turn: 10800 nautical miles * 1.1508 = 12428.64, rounded to
  // 12429. Negative zero passes >= 0, hence the separate sign check.
  const bool sound = isWhole(row.shortPathDegrees) && row.shortPathDegrees >= 0 &&
                     row.shortPathDegrees <= 360 && isWhole(row.longPathDegrees) &&
                     row.longPathDegrees >= 1 && row.longPathDegrees <= 360 &&
                     isWhole(row.distanceMiles) && row.distanceMiles >= 0 &&
                     row.distanceMiles <= 12429 && !std::signbit(row.distanceMiles);
  if (sound) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << ::testing::PrintToString(row);
}

TEST(RowRanges, RandomHomesAndTargetsGiveSoundRows) {
  // Leaving hugeValues false keeps -1e30 and -3e38 out of the draws, which the NoValue assertions
  // below depend on.
  RandomInputs random(20240611u);
  for (int i = 0; i < 200000; ++i) {
    const HomeLocation home = random.home();
    const LocationRecord target = random.target();

    const PathTrace trace = tracePath(home, target);
    ASSERT_TRUE(isSoundRow(trace.result))
        << "home " << home.latitudeDegrees << " " << home.latitudeMinutes << " '"
        << home.latitudeHemisphere << "' " << home.longitudeDegrees << " " << home.longitudeMinutes
        << " '" << home.longitudeHemisphere << "' target " << target.latitudeDegrees << " "
        << target.latitudeMinutes << " '" << target.latitudeHemisphere << "' "
        << target.longitudeDegrees << " " << target.longitudeMinutes << " '"
        << target.longitudeHemisphere << "'";
    // Finite inputs always have a course and a distance; the last-resort zeros are only
    // for angles that overflowed.
    ASSERT_NE(trace.headingSource, HeadingSource::NoValue);
    ASSERT_NE(trace.distanceSource, DistanceSource::NoValue);
  }
}

}  // namespace
}  // namespace beam
