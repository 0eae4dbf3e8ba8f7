// The subsolar point libnova gives, against the Astronomical Almanac's low-precision
// sun (good to 0.01 degree this century) and the declination at the equinox and the
// solstices of 2027.
#include "platform/nova/solar_position.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace beam {
namespace {

constexpr double kRadian = std::numbers::pi / 180;

// The almanac's formulae, from the days since 2000-01-01 12:00 UT.
SubsolarPoint almanacSun(std::int64_t unixSeconds) {
  const double n = static_cast<double>(unixSeconds) / 86400 - 10957.5;
  const double meanLongitude = 280.460 + 0.9856474 * n;
  const double anomaly = (357.528 + 0.9856003 * n) * kRadian;
  const double ecliptic =
      (meanLongitude + 1.915 * std::sin(anomaly) + 0.020 * std::sin(2 * anomaly)) * kRadian;
  const double obliquity = (23.439 - 0.0000004 * n) * kRadian;
  const double ascension = std::atan2(std::cos(obliquity) * std::sin(ecliptic), std::cos(ecliptic));
  const double declination = std::asin(std::sin(obliquity) * std::sin(ecliptic));
  const double greenwich = 280.46061837 + 360.98564736629 * n;
  double longitude = std::remainder(ascension / kRadian - greenwich, 360.0);
  return {declination / kRadian, longitude};
}

double degreesApart(double a, double b) {
  return std::fabs(std::remainder(a - b, 360.0));
}

TEST(SolarPosition, AgreesWithTheAlmanacsSun) {
  const struct {
    const char* moment;
    std::int64_t unixSeconds;
    double declination;  // NaN: no fixed value to hold it to
  } cases[] = {
      {"the March equinox, 2027-03-20 20:25 UTC", 1805574300, 0},
      {"the June solstice, 2027-06-21 14:11 UTC", 1813587060, 23.436},
      {"the December solstice, 2027-12-22 02:42 UTC", 1829443320, -23.436},
      {"the grey-line example, 2027-03-20 12:00 UTC", 1805544000, NAN},
      {"midnight, 2026-11-05 00:00 UTC", 1793836800, NAN},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.moment);
    const SubsolarPoint sun = subsolarPointAt(c.unixSeconds);
    const SubsolarPoint reference = almanacSun(c.unixSeconds);
    EXPECT_NEAR(sun.latitude, reference.latitude, 0.1);
    EXPECT_LE(degreesApart(sun.longitude, reference.longitude), 0.1)
        << sun.longitude << " against " << reference.longitude;
    EXPECT_GE(sun.longitude, -180);
    EXPECT_LT(sun.longitude, 180);
    if (!std::isnan(c.declination)) {
      EXPECT_NEAR(sun.latitude, c.declination, 0.02);
    }
  }
}

}  // namespace
}  // namespace beam
