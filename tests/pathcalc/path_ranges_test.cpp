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
  return std::isfinite(value) && value == std::round(value);
}

// Every row, whatever its inputs, must be printable: whole numbers in their ranges.
::testing::AssertionResult isSoundRow(const PathResult& row) {
  const bool sound = isWhole(row.shortPathDegrees) && row.shortPathDegrees >= 0 &&
                     row.shortPathDegrees <= 360 && isWhole(row.longPathDegrees) &&
                     row.longPathDegrees >= 1 && row.longPathDegrees <= 360 &&
                     isWhole(row.distanceMiles) && row.distanceMiles >= 0 &&
                     row.distanceMiles <= 12429 && !std::signbit(row.distanceMiles);
  if (sound) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << ::testing::PrintToString(row);
}

class RandomInputs {
 public:
  explicit RandomInputs(unsigned seed) : engine_(seed) {}

  // Degrees within ±360 and minutes within ±60, with the singular values (zero of either
  // sign, quarter turns, whole turns) mixed in often enough to meet each other.
  float degrees() {
    static constexpr std::array<float, 11> kSpecial{
        0.0f, -0.0f, 90.0f, -90.0f, 180.0f, -180.0f, 270.0f, -270.0f, 360.0f, -360.0f, 45.0f};
    if (pick(4) == 0) return kSpecial[pick(kSpecial.size())];
    return std::uniform_real_distribution<float>(-360.0f, 360.0f)(engine_);
  }
  float minutes() {
    static constexpr std::array<float, 5> kSpecial{0.0f, -0.0f, 60.0f, -60.0f, 30.0f};
    if (pick(3) == 0) return kSpecial[pick(kSpecial.size())];
    return std::uniform_real_distribution<float>(-60.0f, 60.0f)(engine_);
  }
  std::string hemisphere() {
    static const std::array<std::string, 7> kTexts{"N", "S", "E", "W", "s", "e", ""};
    return kTexts[pick(kTexts.size())];
  }

 private:
  std::size_t pick(std::size_t count) {
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(engine_);
  }
  std::mt19937 engine_;
};

TEST(RowRanges, RandomHomesAndTargetsGiveSoundRows) {
  RandomInputs random(20240611u);
  for (int i = 0; i < 200000; ++i) {
    HomeLocation home;
    home.latitudeDegrees = random.degrees();
    home.latitudeMinutes = random.minutes();
    home.latitudeHemisphere = random.hemisphere();
    home.longitudeDegrees = random.degrees();
    home.longitudeMinutes = random.minutes();
    home.longitudeHemisphere = random.hemisphere();
    LocationRecord target;
    target.latitudeDegrees = random.degrees();
    target.latitudeMinutes = random.minutes();
    target.latitudeHemisphere = random.hemisphere();
    target.longitudeDegrees = random.degrees();
    target.longitudeMinutes = random.minutes();
    target.longitudeHemisphere = random.hemisphere();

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
