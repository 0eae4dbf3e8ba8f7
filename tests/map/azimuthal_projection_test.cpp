// The projection: the home in the centre, the antipode on the rim, north up, and a known
// pair of places at the heading its listing row gives.
#include "map/azimuthal_projection.h"

#include <gtest/gtest.h>

#include <cmath>

#include "pathcalc/reference_chain.h"

namespace beam {
namespace {

TEST(AzimuthalProjection, PutsTheHomeInTheCentreAndItsAntipodeOnTheRim) {
  // The homes cover both hemispheres, the 180th meridian and a point half a degree from the pole.
  for (GeoPoint home :
       {GeoPoint{41.7, -72.7}, GeoPoint{-33.9, 151.2}, GeoPoint{0, 180}, GeoPoint{89.5, 10}}) {
    const AzimuthalProjection projection(home);
    const DiscPoint centre = projection.project(home);
    EXPECT_NEAR(centre.x, 0, 1e-9);
    EXPECT_NEAR(centre.y, 0, 1e-9);
    const DiscPoint rim = projection.project(projection.antipode());
    // Every direction from the home leads to the antipode, so only its distance from the centre is
    // checked, not where on the rim it falls.
    EXPECT_NEAR(std::hypot(rim.x, rim.y), 1, 1e-9) << home.latitude << "," << home.longitude;
  }
}

// The disc has radius 1 at an arc of 180 degrees, x to the east and y to the north. Heading 90
// with arc 90 gives (0.5, 0), and heading 270 with arc 45 gives (-0.25, 0).
struct DirectionCase {
  const char* name;
  GeoPoint home;
  GeoPoint target;
  double heading;
  double arc;
  DiscPoint onDisc;
};

TEST(AzimuthalProjection, PutsNorthUpAndEastToTheRight) {
  const DirectionCase cases[] = {
      {"north along the meridian", {10, 20}, {40, 20}, 0, 30, {0, 30.0 / 180}},
      {"east along the equator", {0, 0}, {0, 90}, 90, 90, {0.5, 0}},
      {"south along the meridian", {10, 20}, {-50, 20}, 180, 60, {0, -60.0 / 180}},
      {"west across the date line", {0, 170}, {0, -100}, 90, 90, {0.5, 0}},
      {"west along the equator", {0, 0}, {0, -45}, 270, 45, {-0.25, 0}},
  };
  for (const DirectionCase& c : cases) {
    const AzimuthalProjection projection(c.home);
    const Bearing bearing = projection.bearingTo(c.target);
    // A plain difference, so due north must come out as 0: a heading just under 360 would fail.
    EXPECT_NEAR(bearing.headingDegrees, c.heading, 1e-9) << c.name;
    EXPECT_NEAR(bearing.arcDegrees, c.arc, 1e-9) << c.name;
    const DiscPoint p = projection.project(c.target);
    EXPECT_NEAR(p.x, c.onDisc.x, 1e-9) << c.name;
    EXPECT_NEAR(p.y, c.onDisc.y, 1e-9) << c.name;
  }
}

TEST(AzimuthalProjection, PutsLondonFromPhiladelphiaAtTheRowsHeading) {
  const HomeLocation home{40, 0, "N", 75, 0, "W", "PHILADELPHIA"};
  const LocationRecord london{"G", "ENGLAND", "LONDON", 51, 30, "N", 0, 6, "W"};
  const PathResult row = computePath(home, london);
  const Bearing bearing = AzimuthalProjection(geoPointOf(home)).bearingTo(geoPointOf(london));
  EXPECT_EQ(row.shortPathDegrees, 51);
  // The row gives a whole degree, so the exact heading may lie half a degree to either side, with
  // a little slack on top.
  EXPECT_NEAR(bearing.headingDegrees, row.shortPathDegrees, 0.5 + 0.0094);
  // A degree of arc is 60 nautical miles of 1.1508 miles each: an arc of 50 degrees makes 3000
  // nautical miles, or about 3452 miles.
  EXPECT_NEAR(bearing.arcDegrees * 60 * 1.1508, row.distanceMiles, row.distanceMiles * 0.01);
}

TEST(GeoPoint, ReadsTheHemispheresAsTheChainDoes) {
  // Minutes count as sixtieths, 30 as 0.5 and 45 as 0.75. South and west come out negative.
  const HomeLocation home{33, 30, "S", 70, 45, "W", ""};
  EXPECT_DOUBLE_EQ(geoPointOf(home).latitude, -33.5);
  EXPECT_DOUBLE_EQ(geoPointOf(home).longitude, -70.75);
  // Only a capital S and E turn a coordinate round.
  const HomeLocation lower{33, 30, "s", 70, 45, "e", ""};
  // The small "s" reads as north here and the small "e" as west, so the signs are the reverse of
  // what capitals would give.
  EXPECT_DOUBLE_EQ(geoPointOf(lower).latitude, 33.5);
  EXPECT_DOUBLE_EQ(geoPointOf(lower).longitude, -70.75);
}

}  // namespace
}  // namespace beam
