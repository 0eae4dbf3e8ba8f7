#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "catalogue/catalogue_reader.h"
#include "pathcalc/path_test_support.h"
#include "pathcalc/reference_chain.h"
#include "support/listed_places.h"

namespace beam {
namespace {

using testing::listedPlaces;

std::string describe(const LocationRecord& place) {
  return place.prefix + " " + place.area + " " + place.city;
}

::testing::AssertionResult isSoundRow(const PathTrace& trace) {
  const PathResult& row = trace.result;
  const auto whole = [](float value) { return std::isfinite(value) && value == std::round(value); };
  if (whole(row.shortPathDegrees) && row.shortPathDegrees >= 0 && row.shortPathDegrees <= 360 &&
      whole(row.longPathDegrees) && row.longPathDegrees >= 1 && row.longPathDegrees <= 360 &&
      whole(row.distanceMiles) && row.distanceMiles >= 0 && row.distanceMiles <= 12429 &&
      !std::signbit(row.distanceMiles) && trace.headingSource != HeadingSource::NoValue &&
      trace.distanceSource != DistanceSource::NoValue) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << ::testing::PrintToString(row);
}

HomeLocation homeOnMeridianOf(const LocationRecord& place, float latitudeDegrees) {
  return HomeLocation{
      latitudeDegrees,           0, "N", place.longitudeDegrees, place.longitudeMinutes,
      place.longitudeHemisphere, ""};
}

TEST(CatalogueRows, TheCatalogueHasItsListedPlaces) {
  EXPECT_EQ(listedPlaces().size(), 787u);
}

// From the built-in home every listed place lies clear of the chain's singular points.
TEST(CatalogueRows, BuiltInHomeReachesEveryPlaceByTheChain) {
  float smallestSinM = 1;
  float smallestUnderRoot = 1;
  for (const LocationRecord& place : listedPlaces()) {
    SCOPED_TRACE(describe(place));
    const PathTrace trace = tracePath(DEFAULT_HOME, place);
    EXPECT_TRUE(isSoundRow(trace));
    EXPECT_EQ(trace.headingSource, HeadingSource::Chain);
    EXPECT_EQ(trace.distanceSource, DistanceSource::Chain);
    smallestSinM = std::min(smallestSinM, std::fabs(trace.sinAuxiliaryAngle));
    smallestUnderRoot = std::min(smallestUnderRoot, trace.underRoot);
  }
  // The margins are a few thousandths: sin M is smallest at RIO DE JANEIRO, whose course
  // is nearly due west (0.0041 with its present coordinates, 0.0034 one minute further
  // west), and the value under the root at PITCAIRN IS., nearest the antipode.
  EXPECT_GT(smallestSinM, 0.003f);
  EXPECT_LT(smallestSinM, 0.005f);
  EXPECT_NEAR(smallestUnderRoot, 0.0026f, 0.00005f);
}

TEST(CatalogueRows, EveryHomeGivesSoundRowsForTheWholeCatalogue) {
  const LocationRecord& first = listedPlaces().front();
  std::vector<HomeLocation> homes = typedEdgeHomes();
  for (const HomeLocation& home :
       {homeAtPlace(first), antipodeOf(first), homeOnMeridianOf(first, 60)}) {
    homes.push_back(home);
  }
  for (const HomeLocation& home : homes) {
    SCOPED_TRACE(::testing::Message()
                 << home.latitudeDegrees << " " << home.latitudeMinutes << " "
                 << home.latitudeHemisphere << " " << home.longitudeDegrees << " "
                 << home.longitudeMinutes << " " << home.longitudeHemisphere);
    for (const LocationRecord& place : listedPlaces()) {
      ASSERT_TRUE(isSoundRow(tracePath(home, place))) << describe(place);
    }
  }
}

// Each place seen from itself, from its antipode and from its own meridian: the three
// singular points every catalogue entry can be put on by a typed home.
TEST(CatalogueRows, EachPlaceFromItsOwnSingularPoints) {
  for (const LocationRecord& place : listedPlaces()) {
    SCOPED_TRACE(describe(place));
    const PathTrace same = tracePath(homeAtPlace(place), place);
    EXPECT_TRUE(isSoundRow(same));
    EXPECT_LE(same.result.distanceMiles, 2);

    const PathTrace opposite = tracePath(antipodeOf(place), place);
    EXPECT_TRUE(isSoundRow(opposite));
    EXPECT_GE(opposite.result.distanceMiles, 12426);

    const PathTrace fromEquator = tracePath(homeOnMeridianOf(place, 0), place);
    EXPECT_TRUE(isSoundRow(fromEquator));
    if (place.latitudeDegrees != 0 || place.latitudeMinutes != 0) {
      EXPECT_EQ(fromEquator.result.shortPathDegrees, place.latitudeHemisphere == "S" ? 180 : 0);
    }
  }
}

}  // namespace
}  // namespace beam
