// The built-in coastlines read back, and text that is not coastline data refused.
#include "map/land_outline.h"

#include <gtest/gtest.h>

namespace beam {
namespace {

TEST(LandOutline, TheBuiltInDataHoldsNaturalEarthsLandPolygons) {
  const std::vector<LandPolygon> land = readLandPolygons(builtInLandData());
  // The counts pin the embedded data, so replacing the coastlines means changing the totals here
  // and at the end of this test.
  ASSERT_EQ(land.size(), 125u);
  std::size_t rings = 0;
  std::size_t points = 0;
  for (const LandPolygon& polygon : land) {
    ASSERT_FALSE(polygon.rings.empty());
    for (const std::vector<GeoPoint>& ring : polygon.rings) {
      ++rings;
      points += ring.size();
      // A ring repeats its first point at the end, so even a triangle takes four points.
      ASSERT_GE(ring.size(), 4u);
      EXPECT_EQ(ring.front().latitude, ring.back().latitude);
      EXPECT_EQ(ring.front().longitude, ring.back().longitude);
      for (const GeoPoint& p : ring) {
        EXPECT_GE(p.longitude, -180);
        EXPECT_LE(p.longitude, 180);
        EXPECT_GE(p.latitude, -90);
        EXPECT_LE(p.latitude, 90);
      }
    }
  }
  EXPECT_EQ(rings, 126u);  // the Caspian Sea is the one hole
  // The total counts each ring's repeated closing point too.
  EXPECT_EQ(points, 5123u);
}

// One bad ring makes the whole text unreadable: the reader gives back an empty list rather than
// the polygons it could read. The three-point case is closed, yet has only two different points.
TEST(LandOutline, RefusesTextThatIsNotCoastlineData) {
  const struct {
    const char* name;
    const char* text;
  } cases[] = {
      {"a ring before any polygon", "0,0 1,0 1,1 0,0\n"},
      {"a point without a comma", "polygon\n0,0 1 0 1,1 0,0\n"},
      {"a number that does not read", "polygon\n0,0 1,x 1,1 0,0\n"},
      {"a ring of three points", "polygon\n0,0 1,0 0,0\n"},
  };
  for (const auto& c : cases)
    EXPECT_TRUE(readLandPolygons(c.text).empty()) << c.name;
  // Comments and blank lines are skipped, each "polygon" line starts a new polygon, and the last
  // line needs no newline.
  const std::vector<LandPolygon> good =
      readLandPolygons("# a comment\npolygon\n0,0 1,0 1,1 0,0\n\npolygon\n5,5 6,5 6,6 5,5");
  ASSERT_EQ(good.size(), 2u);
  EXPECT_EQ(good[1].rings.at(0).at(2).longitude, 6);
}

}  // namespace
}  // namespace beam
