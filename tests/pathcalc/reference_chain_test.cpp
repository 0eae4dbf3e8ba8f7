#include "pathcalc/reference_chain.h"

#include "pathcalc/path_test_support.h"
#include "support/double_great_circle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace beam {
namespace {

const HomeLocation kPennsylvania = homeAt(40, 0, "N", 75, 0, "W");

double headingGap(double a, double b) {
  const double gap = std::fabs(a - b);
  return std::min(gap, 360.0 - gap);
}

struct ExampleCase {
  const char* name;
  HomeLocation home;
  LocationRecord target;
  PathResult expected;  // the row's three figures
};

class ExampleTest : public ::testing::TestWithParam<ExampleCase> {};

TEST_P(ExampleTest, GivesTheListedRow) {
  const ExampleCase& example = GetParam();
  PathResult row = computePath(example.home, example.target);
  // The whole nautical miles are what the miles come from.
  EXPECT_EQ(row.distanceMiles, nearestWhole(row.distanceNauticalMiles * 1.1508f));
  row.distanceNauticalMiles = 0;
  EXPECT_EQ(row, example.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Listing, ExampleTest,
    ::testing::Values(
        ExampleCase{"Gaborone", DEFAULT_HOME, place(24, 30, "S", 26, 0, "E"), {204, 24, 3664}},
        ExampleCase{"London", DEFAULT_HOME, place(51, 30, "N", 0, 7, "W"), {320, 140, 3073}},
        ExampleCase{"NewYork", DEFAULT_HOME, place(40, 47, "N", 73, 58, "W"), {319, 139, 6527}},
        ExampleCase{"Moscow", DEFAULT_HOME, place(56, 0, "N", 37, 30, "E"), {350, 170, 2215}},
        ExampleCase{"Sydney", DEFAULT_HOME, place(34, 0, "S", 151, 0, "E"), {118, 298, 7924}},
        ExampleCase{
            "JustEastOfNorth", kPennsylvania, place(60, 0, "N", 74, 59, "W"), {0, 180, 1381}},
        ExampleCase{
            "JustWestOfNorth", kPennsylvania, place(60, 0, "N", 75, 1, "W"), {360, 180, 1381}},
        ExampleCase{
            "JustEastOfSouth", kPennsylvania, place(10, 0, "N", 74, 59, "W"), {180, 360, 2071}},
        ExampleCase{
            "JustWestOfSouth", kPennsylvania, place(10, 0, "N", 75, 1, "W"), {180, 360, 2071}}),
    [](const ::testing::TestParamInfo<ExampleCase>& info) { return std::string(info.param.name); });

struct CentralAngleCase {
  const char* name;
  LocationRecord target;
  float degrees;
  float wholeDegrees;
  float fractionNautical;
  float nauticalMiles;
};

TEST(CentralAngle, RoundsWholeDegreesAndMinutesOfArcSeparately) {
  const CentralAngleCase cases[] = {
      {"Gaborone", place(24, 30, "S", 26, 0, "E"), 53.07f, 53, 4, 3184},
      {"London", place(51, 30, "N", 0, 7, "W"), 44.49f, 44, 30, 2670},
      {"NewYork", place(40, 47, "N", 73, 58, "W"), 94.53f, 95, -28, 5672},
  };
  for (const CentralAngleCase& c : cases) {
    SCOPED_TRACE(c.name);
    const PathTrace trace = tracePath(DEFAULT_HOME, c.target);
    EXPECT_NEAR(trace.centralAngleDegrees, c.degrees, 0.005f);
    EXPECT_EQ(trace.wholeDegrees, c.wholeDegrees);
    EXPECT_EQ(trace.fractionNautical, c.fractionNautical);
    EXPECT_EQ(trace.nauticalMiles, c.nauticalMiles);
  }
}

TEST(Hemisphere, OnlyExactCapitalSAndECountAsSouthAndEast) {
  const LocationRecord sydney = place(34, 0, "S", 151, 0, "E");
  const PathResult northWest = computePath(homeAt(33, 54, "N", 151, 0, "W"), sydney);
  const PathResult southEast = computePath(homeAt(33, 54, "S", 151, 0, "E"), sydney);
  ASSERT_NE(northWest, southEast);
  for (const char* latitude : {"s", "", "n", " S", "S ", "SOUTH"}) {
    for (const char* longitude : {"e", "", "w", "E ", "EAST"}) {
      SCOPED_TRACE(std::string("'") + latitude + "' '" + longitude + "'");
      EXPECT_EQ(computePath(homeAt(33, 54, latitude, 151, 0, longitude), sydney), northWest);
    }
  }
  // The same rule holds for the target's texts.
  EXPECT_EQ(computePath(DEFAULT_HOME, place(34, 0, "s", 151, 0, "e")),
            computePath(DEFAULT_HOME, place(34, 0, "N", 151, 0, "W")));
}

TEST(NearestWhole, HalvesGoAwayFromZero) {
  const struct {
    float value;
    float expected;
  } cases[] = {
      {2.5f, 3},
      {-2.5f, -3},
      {0.5f, 1},
      {-0.5f, -1},
      {0.49f, 0},
      {-12.5f, -13},
      {-28.27f, -28},
      {29.67f, 30},
      {359.5f, 360},
      // The float just below one half: adding 0.5 and truncating would round it up.
      {0.49999997f, 0},
      {-0.49999997f, 0},
      {10799.5f, 10800},
      // The largest floats with a fraction, and whole floats beyond them.
      {8388607.5f, 8388608},
      {-8388607.5f, -8388608},
      {8388609.0f, 8388609},
      {-3e38f, -3e38f},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(nearestWhole(c.value), c.expected) << c.value;
  }
  // A negative value that rounds to zero keeps its sign, as the library's rounding does.
  EXPECT_TRUE(std::signbit(nearestWhole(-0.3f)));
  EXPECT_TRUE(std::signbit(nearestWhole(-0.0f)));
  EXPECT_EQ(nearestWhole(-INFINITY), -INFINITY);
  EXPECT_TRUE(std::isnan(nearestWhole(NAN)));
}

// Rows from the built-in home whose unrounded value lands exactly on a half.
TEST(NearestWhole, ExactHalvesInRowsGoAwayFromZero) {
  {
    const PathTrace trace = tracePath(DEFAULT_HOME, place(80, 52, "S", 157, 52, "W"));
    ASSERT_EQ(trace.headingAngle * 180.0f / kPi, 175.5f);
    EXPECT_EQ(trace.result.shortPathDegrees, 176);
  }
  {
    const PathTrace trace = tracePath(DEFAULT_HOME, place(79, 13, "S", 6, 13, "W"));
    ASSERT_EQ((trace.centralAngleDegrees - trace.wholeDegrees) * 60.0f, -7.5f);
    EXPECT_EQ(trace.fractionNautical, -8);
  }
  {
    const PathTrace trace = tracePath(DEFAULT_HOME, place(79, 24, "S", 100, 24, "W"));
    ASSERT_EQ((trace.centralAngleDegrees - trace.wholeDegrees) * 60.0f, 22.5f);
    EXPECT_EQ(trace.fractionNautical, 23);
  }
  {
    const PathTrace trace = tracePath(DEFAULT_HOME, place(80, 0, "S", 113, 0, "W"));
    ASSERT_EQ(trace.nauticalMiles * 1.1508f, 8558.5f);
    EXPECT_EQ(trace.result.distanceMiles, 8559);
  }
}

// A longitude difference of exactly ±kPi is left unwrapped, and there the chain's tangent
// has the sign of a target past the far meridian; the short path goes over a pole.
TEST(AcrossPole, HeadsForThePoleTheShortPathCrosses) {
  const LocationRecord gaborone = place(24, 30, "S", 26, 0, "E");
  const LocationRecord lisbonLike = place(38, 43, "N", 26, 0, "W");
  const struct {
    const char* name;
    HomeLocation home;
    LocationRecord target;
    float difference;
    float shortPath;
    float longPath;
  } cases[] = {
      {"EquatorToSouthernTarget", homeAt(0, 0, "N", 154, 0, "W"), gaborone, kPi, 180, 360},
      {"NorthernHomeToSouthernTarget", homeAt(45, 0, "N", 154, 0, "W"), gaborone, kPi, 0, 180},
      // At the antipode both ways are equally long; north is taken.
      {"Antipode", homeAt(24, 30, "N", 154, 0, "W"), gaborone, kPi, 0, 180},
      {"EasternHomeNorthernTarget", homeAt(10, 0, "S", 154, 0, "E"), lisbonLike, -kPi, 0, 180},
      {"EasternHomeSouthernTarget", homeAt(50, 0, "S", 154, 0, "E"), lisbonLike, -kPi, 180, 360},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PathTrace trace = tracePath(c.home, c.target);
    ASSERT_EQ(trace.longitudeDifference, c.difference);
    EXPECT_EQ(trace.headingSource, HeadingSource::AcrossPole);
    EXPECT_EQ(trace.result.shortPathDegrees, c.shortPath);
    EXPECT_EQ(trace.result.longPathDegrees, c.longPath);
    // The distance stays the chain's: along the meridians over the nearer pole.
    const float latitudeSum = (trace.homeLatitude + trace.targetLatitude) * 180.0f / kPi;
    EXPECT_NEAR(trace.centralAngleDegrees, 180.0f - std::fabs(latitudeSum), 0.05f);
  }
  EXPECT_EQ(computePath(homeAt(0, 0, "N", 154, 0, "W"), gaborone),
            (PathResult{180, 360, 10737, 9330}));
}

TEST(AcrossPole, OneStepOffTheFarMeridianKeepsTheChain) {
  // 25.999 degrees east is not exactly opposite 154 W, so the chain's heading stands and
  // still points the short way, south.
  const PathTrace trace =
      tracePath(homeAt(0, 0, "N", 154, 0, "W"), place(24, 30, "S", 25, 59.9f, "E"));
  EXPECT_EQ(trace.headingSource, HeadingSource::Chain);
  EXPECT_NEAR(trace.result.shortPathDegrees, 180, 1);
}

// A target on the home meridian makes tan L zero; atan takes the infinite cotangent to
// due north or due south.
TEST(HomeMeridian, TargetDueNorthOrDueSouth) {
  const struct {
    const char* name;
    HomeLocation home;
    LocationRecord target;
    float shortPath;
  } cases[] = {
      {"North", kPennsylvania, place(60, 0, "N", 75, 0, "W"), 0},
      {"South", kPennsylvania, place(10, 0, "S", 75, 0, "W"), 180},
      {"SouthernHomeNorth", homeAt(33, 54, "S", 151, 0, "E"), place(10, 0, "S", 151, 0, "E"), 0},
      {"SouthernHomeSouth", homeAt(33, 54, "S", 151, 0, "E"), place(60, 0, "S", 151, 0, "E"), 180},
      {"EquatorialTargetSouth", kPennsylvania, place(0, 0, "N", 75, 0, "W"), 180},
      // Home typed as 0 E and target stored as 0 W: the difference is a negative zero.
      {"PrimeMeridianNorth", homeAt(0, 0, "N", 0, 0, "E"), place(10, 0, "N", 0, 0, "W"), 0},
      {"PrimeMeridianSouth", homeAt(0, 0, "N", 0, 0, "E"), place(10, 0, "S", 0, 0, "W"), 180},
      {"PrimeMeridianNorthReversed", homeAt(20, 0, "N", 0, 0, "W"), place(30, 0, "N", 0, 0, "E"),
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PathTrace trace = tracePath(c.home, c.target);
    ASSERT_EQ(trace.longitudeDifference, 0.0f);
    EXPECT_FALSE(std::signbit(trace.longitudeDifference));
    EXPECT_EQ(trace.headingSource, HeadingSource::Chain);
    EXPECT_EQ(trace.result.shortPathDegrees, c.shortPath);
  }
}

// Other zero divisors of the chain: a target on the equator (tan of its latitude is 0),
// a quarter turn of longitude (cos L is nearly 0), a home on the equator. The chain's own
// limits must agree with a two-argument course.
TEST(SingularTargets, ChainLimitsAgreeWithTwoArgumentCourse) {
  const HomeLocation homes[] = {DEFAULT_HOME, kPennsylvania, homeAt(0, 0, "N", 30, 0, "E"),
                                homeAt(33, 54, "S", 151, 0, "E")};
  for (const HomeLocation& home : homes) {
    const float homeLon =
        home.longitudeHemisphere == "E" ? -home.longitudeDegrees : home.longitudeDegrees;
    for (float quarterTurns : {-1.0f, 1.0f, 0.5f, -0.5f, 0.25f}) {
      const float lon = homeLon - quarterTurns * 90.0f;
      for (float lat : {0.0f, 1.0f, -1.0f, 45.0f, -60.0f}) {
        const LocationRecord target =
            place(std::fabs(lat), 0, lat < 0 ? "S" : "N", std::fabs(lon), 0, lon < 0 ? "E" : "W");
        const PathResult row = computePath(home, target);
        SCOPED_TRACE(::testing::Message()
                     << home.latitudeDegrees << " " << homeLon << " to " << lat << " " << lon);
        EXPECT_LE(headingGap(row.shortPathDegrees, testing::doubleGreatCircle(home, target).course),
                  0.51);
      }
    }
  }
}

TEST(SingularTargets, EquatorialHomePointAndAntipodeGiveTheRangesEnds) {
  const HomeLocation home = homeAt(0, 0, "N", 0, 0, "W");
  EXPECT_EQ(computePath(home, place(0, 0, "N", 0, 0, "W")).distanceMiles, 0);
  EXPECT_FALSE(std::signbit(computePath(home, place(0, 0, "N", 0, 0, "W")).distanceMiles));
  EXPECT_EQ(computePath(home, place(0, 0, "N", 180, 0, "W")).distanceMiles, 12429);
  EXPECT_EQ(computePath(home, place(0, 0, "S", 180, 0, "E")).distanceMiles, 12429);
}

// At the home point and its antipode the law of cosines in float resolves no better than
// a mile or two; the chain's own figure stands. Where rounding leaves 1 - cos D * cos D
// below zero the arctangent form gives the exact ends of the range instead.
TEST(SingularTargets, HomePointAndAntipodeStayAtTheRangesEnds) {
  int negativeRoots = 0;
  for (float deg = 0; deg <= 80; deg += 1) {
    for (float min = 0; min < 60; min += 7) {
      SCOPED_TRACE(::testing::Message() << deg << " " << min);
      const LocationRecord target = place(deg, min, "N", 40, min, "E");
      const PathTrace same = tracePath(homeAt(deg, min, "N", 40, min, "E"), target);
      EXPECT_LE(same.result.distanceMiles, 2);
      EXPECT_FALSE(std::signbit(same.result.distanceMiles));
      if (same.underRoot < 0.0f) {
        ++negativeRoots;
        EXPECT_EQ(same.distanceSource, DistanceSource::WellConditioned);
        EXPECT_EQ(same.result.distanceMiles, 0);
      }
      const PathTrace opposite = tracePath(homeAt(deg, min, "S", 139, 60 - min, "W"), target);
      EXPECT_GE(opposite.result.distanceMiles, 12426);
      EXPECT_LE(opposite.result.distanceMiles, 12429);
      if (opposite.underRoot < 0.0f) {
        ++negativeRoots;
        EXPECT_EQ(opposite.distanceSource, DistanceSource::WellConditioned);
        EXPECT_EQ(opposite.result.distanceMiles, 12429);
      }
    }
  }
  EXPECT_GT(negativeRoots, 0);
}

TEST(SingularTargets, OverflowedHomeAngleStillGivesASoundRow) {
  // The home entry has no lower bound: -1.7E+38 degrees times kPi overflows to infinity.
  const HomeLocation home = homeAt(-1.7e38f, 0, "N", 46, 43, "E");
  const PathTrace trace = tracePath(home, place(24, 30, "S", 26, 0, "E"));
  EXPECT_EQ(trace.headingSource, HeadingSource::NoValue);
  EXPECT_EQ(trace.distanceSource, DistanceSource::NoValue);
  EXPECT_EQ(trace.result, (PathResult{0, 180, 0}));
}

}  // namespace
}  // namespace beam
