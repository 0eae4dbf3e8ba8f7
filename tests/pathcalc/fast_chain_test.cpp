#include "pathcalc/fast_chain.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "catalogue/catalogue_reader.h"
#include "pathcalc/catalogue_paths.h"
#include "pathcalc/path_test_support.h"
#include "pathcalc/reference_chain.h"

namespace beam {
namespace {

std::uint32_t bitsOf(float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// Equal as stored: 0 and -0 differ, as they would on the screen.
::testing::AssertionResult sameBits(const PathResult& fast, const PathResult& reference) {
  if (bitsOf(fast.shortPathDegrees) == bitsOf(reference.shortPathDegrees) &&
      bitsOf(fast.longPathDegrees) == bitsOf(reference.longPathDegrees) &&
      bitsOf(fast.distanceMiles) == bitsOf(reference.distanceMiles)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << ::testing::PrintToString(fast) << " against " << ::testing::PrintToString(reference);
}

std::string describe(const HomeLocation& home) {
  return ::testing::PrintToString(home.latitudeDegrees) + " " +
         ::testing::PrintToString(home.latitudeMinutes) + " '" + home.latitudeHemisphere + "' " +
         ::testing::PrintToString(home.longitudeDegrees) + " " +
         ::testing::PrintToString(home.longitudeMinutes) + " '" + home.longitudeHemisphere + "'";
}

const std::vector<LocationRecord>& catalogueRecords() {
  static const std::vector<LocationRecord> records = [] {
    std::vector<LocationRecord> all;
    CatalogueReader reader;
    reader.restart();
    for (int i = 0; i < LocationCatalogue::kRecords; ++i)
      all.push_back(reader.readNext());
    return all;
  }();
  return records;
}

// The typed edge homes, and homes far outside what anyone would type.
std::vector<HomeLocation> edgeHomes() {
  std::vector<HomeLocation> homes = typedEdgeHomes();
  const HomeLocation extremes[] = {
      homeAt(-1e30f, 0, "N", 46, 43, "E"),
      homeAt(24, -1e30f, "N", -1e30f, 0, "E"),
      homeAt(-3e38f, -3e38f, "S", -3e38f, -3e38f, "W"),
      homeAt(-3.4028235e38f, 59, "N", 180, 59, "E"),
      homeAt(-1e10f, 0, "N", -1e10f, 0, "W"),
      homeAt(-720, 0, "N", -540, 0, "W"),
  };
  homes.insert(homes.end(), std::begin(extremes), std::end(extremes));
  return homes;
}

// The fast chain against the reference, every catalogue record from each home.
void expectCatalogueRowsMatch(const CataloguePaths& paths, const HomeLocation& home) {
  CatalogueRows rows;
  paths.computeRows(home, rows);
  const std::vector<LocationRecord>& records = catalogueRecords();
  for (std::size_t place = 0; place < records.size(); ++place) {
    const PathResult reference = tracePath(home, records[place]).result;
    ASSERT_TRUE(sameBits(rows[place], reference))
        << "home " << describe(home) << ", place " << place << " " << records[place].prefix << " "
        << records[place].area;
  }
}

TEST(FastChain, CatalogueRowsMatchTheReferenceFromEdgeHomes) {
  const CataloguePaths paths;
  for (const HomeLocation& home : edgeHomes())
    expectCatalogueRowsMatch(paths, home);
}

// Each place as home and its antipode: a zero distance, a zero tangent of the
// longitude difference, the law of cosines at both ends of its range.
TEST(FastChain, CatalogueRowsMatchTheReferenceFromEveryPlaceAndItsAntipode) {
  const CataloguePaths paths;
  const std::vector<LocationRecord>& records = catalogueRecords();
  for (const LocationRecord& place : records) {
    expectCatalogueRowsMatch(paths, homeAtPlace(place));
    expectCatalogueRowsMatch(paths, antipodeOf(place));
  }
}

TEST(FastChain, CatalogueRowsMatchTheReferenceFromRandomHomes) {
  const CataloguePaths paths;
  RandomInputs random(20240611u, true);
  for (int i = 0; i < 200; ++i)
    expectCatalogueRowsMatch(paths, random.home());
}

// Targets that are not in the catalogue, in blocks of every length around the four
// rows taken together, and the single-row call.
TEST(FastChain, BlocksOfRandomTargetsMatchTheReference) {
  RandomInputs random(7u, true);
  for (int block = 0; block < 400; ++block) {
    const HomeLocation home = random.home();
    const std::size_t count = static_cast<std::size_t>(block % 9);
    std::vector<LocationRecord> targets;
    std::vector<TargetTerms> terms;
    for (std::size_t i = 0; i < count; ++i) {
      targets.push_back(random.target());
      terms.push_back(targetTerms(targets.back()));
    }
    std::vector<PathResult> rows(count);
    computePaths(homeTerms(home), terms, rows);
    for (std::size_t i = 0; i < count; ++i) {
      const PathResult reference = tracePath(home, targets[i]).result;
      ASSERT_TRUE(sameBits(rows[i], reference)) << "home " << describe(home) << ", row " << i;
      ASSERT_TRUE(sameBits(computePath(home, targets[i]), reference));
    }
  }
}

// The terms must come from the library at run time. Folded by the compiler they would
// be correctly rounded, which tanf, for one, is not for dozens of the catalogue's
// latitudes; the calls through pointers here cannot be folded.
float (*volatile libraryTan)(float) = ::tanf;
float (*volatile librarySin)(float) = ::sinf;
float (*volatile libraryCos)(float) = ::cosf;

TEST(FastChain, CatalogueTermsAreTheLibrarysValues) {
  const CataloguePaths paths;
  const std::vector<LocationRecord>& records = catalogueRecords();
  ASSERT_EQ(paths.targets().size(), records.size());
  for (std::size_t place = 0; place < records.size(); ++place) {
    SCOPED_TRACE(records[place].prefix + " " + records[place].area);
    const TargetTerms& terms = paths.targets()[place];
    const PathTrace trace = tracePath(DEFAULT_HOME, records[place]);
    ASSERT_EQ(bitsOf(terms.latitude), bitsOf(trace.targetLatitude));
    EXPECT_EQ(bitsOf(terms.cotLatitude), bitsOf(1.0f / libraryTan(terms.latitude)));
    EXPECT_EQ(bitsOf(terms.sinLatitude), bitsOf(librarySin(terms.latitude)));
    EXPECT_EQ(bitsOf(terms.cosLatitude), bitsOf(libraryCos(terms.latitude)));
  }
}

}  // namespace
}  // namespace beam
