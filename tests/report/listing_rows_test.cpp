/*
 * Checks the rows captured by the fixture against a fresh computePath from the default home for
 * the record expected at the same index. A row therefore fails when its numbers are wrong and also
 * when it stands in the wrong place. Both tests assert equal counts first, since the loops index
 * the expected list by row number.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/format_number.h"
#include "pathcalc/reference_chain.h"
#include "support/listed_places.h"
#include "support/listing_fixture.h"

namespace beam {
namespace {

using testing::listedPlaces;
using testing::ListedRow;
using ListingRowsTest = testing::ListingFixture;

// The pass computes its rows ahead, by catalogue index; each row must still show the
// path of the record it names, as computePath gives it.
void expectRowShowsPath(const ListedRow& row, const LocationRecord& place) {
  const PathResult path = computePath(DEFAULT_HOME, place);
  EXPECT_EQ(row.prefix(), place.prefix);
  EXPECT_EQ(row.area(), place.area);
  // Compared as printed text, so no tolerance is needed. The three fields adjoin: 46 plus 8 gives
  // 54, and 54 plus 8 gives 62.
  EXPECT_EQ(row.field(46, 8), formatNumber(path.shortPathDegrees)) << row.text;
  EXPECT_EQ(row.field(54, 8), formatNumber(path.longPathDegrees)) << row.text;
  EXPECT_EQ(row.field(62, 10), formatNumber(path.distanceMiles)) << row.text;
}

TEST_F(ListingRowsTest, EveryRowOfBothListsShowsItsRecordsPath) {
  run(ListingScope::Both);
  ASSERT_EQ(rows.size(), listedPlaces().size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    expectRowShowsPath(rows[i], listedPlaces()[i]);
  }
}

TEST_F(ListingRowsTest, OneStatesRowsShowTheirRecordsPaths) {
  run(ListingScope::UnitedStates, OutputDevice::Display, "TEXAS");
  std::vector<LocationRecord> texas;
  // The international records come first in the list, so the search starts behind them.
  for (std::size_t i = LocationCatalogue::kInternationalRecords; i < listedPlaces().size(); ++i) {
    if (listedPlaces()[i].area == "TEXAS") texas.push_back(listedPlaces()[i]);
  }
  ASSERT_EQ(rows.size(), texas.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    expectRowShowsPath(rows[i], texas[i]);
  }
}

}  // namespace
}  // namespace beam
