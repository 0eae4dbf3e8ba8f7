// The night side on the disc: every point of the terminator 90 degrees from the sun when
// read back off the map, the night on the side of the antisolar point, from homes by day,
// by night, in the polar night and on the terminator itself.
#include "map/night_side.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace beam {
namespace {

constexpr double kRadian = std::numbers::pi / 180;

// The point at a heading and arc from the home: along the great circle that leaves the
// home's position vector in the direction of its local north and east. At a pole, north
// is towards the meridian opposite the home's longitude, as the map has it.
GeoPoint destination(GeoPoint home, double headingDegrees, double arcDegrees) {
  const double lat = home.latitude * kRadian;
  const double lon = home.longitude * kRadian;
  const double heading = headingDegrees * kRadian;
  const double arc = arcDegrees * kRadian;
  const double up[] = {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
  const double north[] = {-std::sin(lat) * std::cos(lon), -std::sin(lat) * std::sin(lon),
                          std::cos(lat)};
  const double east[] = {-std::sin(lon), std::cos(lon), 0};
  double p[3];
  for (int i = 0; i < 3; ++i) {
    p[i] = std::cos(arc) * up[i] +
           std::sin(arc) * (std::cos(heading) * north[i] + std::sin(heading) * east[i]);
  }
  return {std::atan2(p[2], std::hypot(p[0], p[1])) / kRadian, std::atan2(p[1], p[0]) / kRadian};
}

double arcBetween(GeoPoint a, GeoPoint b) {
  const double cosine = std::sin(a.latitude * kRadian) * std::sin(b.latitude * kRadian) +
                        std::cos(a.latitude * kRadian) * std::cos(b.latitude * kRadian) *
                            std::cos((a.longitude - b.longitude) * kRadian);
  return std::acos(std::clamp(cosine, -1.0, 1.0)) / kRadian;
}

struct Polar {
  double heading;
  double arc;
};

Polar polarOf(DiscPoint p) {
  double heading = std::atan2(p.x, p.y) / kRadian;
  if (heading < 0) heading += 360;
  return {heading, std::hypot(p.x, p.y) * 180};
}

TEST(NightSide, DrawsTheTerminatorNinetyDegreesFromTheSun) {
  const struct {
    const char* name;
    GeoPoint home;
    GeoPoint sun;
    bool homeInDaylight;
  } cases[] = {
      {"FN31pr at the March equinox, noon UTC", {41.73, -72.71}, {0.0, -1.8}, true},
      {"Sydney at the June solstice, 14 UTC", {-33.87, 151.2}, {23.44, -33.3}, false},
      {"Riyadh at the December solstice, 09 UTC", {24.64, 46.77}, {-23.44, 47.6}, true},
      {"Svalbard in the polar night", {78.22, 15.65}, {-23.44, 0}, false},
      {"a home on the terminator", {0, 90}, {0, 0}, true},
      {"the North Pole at midsummer", {90, 0}, {23.44, 100}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const NightSide night = nightSide(c.home, c.sun);
    ASSERT_GE(night.terminator.size(), 360u);
    double previousHeading = -1;
    for (const DiscPoint& p : night.terminator) {
      const Polar polar = polarOf(p);
      ASSERT_LE(polar.arc, 180 + 1e-9);
      // At the home and the antipode any heading is the point itself.
      if (polar.arc > 1e-6 && polar.arc < 180 - 1e-6) {
        EXPECT_GE(polar.heading, previousHeading - 1e-9);
        previousHeading = polar.heading;
      }
      EXPECT_NEAR(arcBetween(destination(c.home, polar.heading, polar.arc), c.sun), 90, 0.1)
          << polar.heading << " " << polar.arc;
    }
    EXPECT_EQ(night.aroundAntipode, c.homeInDaylight);
  }
}

TEST(NightSide, KeepsTheLineACurveWhereItRunsNearTheRim) {
  // Just off the terminator the line sweeps round by the rim within a few degrees of
  // heading; each step stays short there too.
  const NightSide night = nightSide({0, 89.5}, {0, 0});
  std::size_t nearTheRim = 0;
  for (std::size_t i = 0; i < night.terminator.size(); ++i) {
    const DiscPoint& a = night.terminator[i];
    const DiscPoint& b = night.terminator[(i + 1) % night.terminator.size()];
    EXPECT_LE(std::hypot(a.x - b.x, a.y - b.y), 0.0101) << i;
    if (std::hypot(a.x, a.y) > 0.99) ++nearTheRim;
  }
  EXPECT_GT(nearTheRim, 10u);
}

}  // namespace
}  // namespace beam
