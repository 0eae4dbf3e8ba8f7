// The one walk over the records a run lists, which the screen pass, the listing for
// scripts and the map all take.
#include "listing/listed_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/location_catalogue.h"
#include "support/listed_places.h"

namespace beam {
namespace {

using ListForm = ListingLayout::ListForm;
constexpr int kInternational = LocationCatalogue::kInternationalRecords;
constexpr int kUnitedStates = LocationCatalogue::kUnitedStatesRecords;

// Every step of a walk, as it came.
struct Recorder final : ListedRecordVisitor {
  // A negative stopAfter never stops the walk. Otherwise it goes on only while fewer than
  // stopAfter records have been listed, so the limit counts listings, not reads.
  bool goOn() override { return stopAfter < 0 || static_cast<int>(listings.size()) < stopAfter; }
  void recordRead() override { ++reads; }
  // Holds how many records were listed before the change of list, and stays -1 when the walk never
  // announces one.
  void unitedStatesBegins() override { usBeganAfter = static_cast<int>(listings.size()); }
  void listed(const ListedRecord& listed) override {
    listings.push_back({listed.record, listed.index, listed.form});
  }
  struct Listing {
    LocationRecord record;
    int index;
    ListForm form;
  };
  int stopAfter = -1;
  int reads = 0;
  int usBeganAfter = -1;
  std::vector<Listing> listings;
};

// With "ALL" no state is picked out, so a case names a state only to see whether it narrows the
// list.
RunSettings settingsOf(ListingScope scope, std::string state = "ALL") {
  RunSettings settings;
  settings.scope = scope;
  settings.stateName = std::move(state);
  return settings;
}

// Counted from the places themselves, not by the walk, so the expected number does not depend on
// the code under test.
int texasRecords() {
  int count = 0;
  for (const LocationRecord& record : testing::listedPlaces())
    count += record.area == "TEXAS";
  return count;
}

TEST(ListedRecords, ListTheScopesRecordsInCatalogueOrderWithTheirIndexAndList) {
  struct Case {
    const char* name;
    RunSettings settings;
    int listed;
    int firstIndex;
    int usBeganAfter;  // -1: no change of list
    int reads;         // the end records included
  };
  // Each list that is walked adds one read for its end record: one list gives +1, both give +2.
  // The Texas run still reads the whole U.S. list, though it lists only part of it. Its firstIndex
  // of -1 skips the check of the first index.
  const Case cases[] = {
      {"international", settingsOf(ListingScope::International), kInternational, 0, -1,
       kInternational + 1},
      {"both", settingsOf(ListingScope::Both), kInternational + kUnitedStates, 0, kInternational,
       kInternational + kUnitedStates + 2},
      // A state counts in a U.S. run only.
      {"both with a state", settingsOf(ListingScope::Both, "TEXAS"), kInternational + kUnitedStates,
       0, kInternational, kInternational + kUnitedStates + 2},
      {"us", settingsOf(ListingScope::UnitedStates), kUnitedStates, kInternational + 1, -1,
       kUnitedStates + 1},
      {"texas", settingsOf(ListingScope::UnitedStates, "TEXAS"), texasRecords(), -1, -1,
       kUnitedStates + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Recorder recorder;
    forEachListedRecord(c.settings, recorder);
    // This has to end the test on a mismatch, since front() below needs a listing to be there.
    ASSERT_EQ(static_cast<int>(recorder.listings.size()), c.listed);
    EXPECT_EQ(recorder.reads, c.reads);
    EXPECT_EQ(recorder.usBeganAfter, c.usBeganAfter);
    if (c.firstIndex >= 0) {
      EXPECT_EQ(recorder.listings.front().index, c.firstIndex);
    }
    for (std::size_t i = 0; i < recorder.listings.size(); ++i) {
      const Recorder::Listing& listing = recorder.listings[i];
      // The "KK" record takes index kInternational, so the first U.S. place has index
      // kInternational + 1. listedPlaces() leaves that record out, and the bool, counted as 1,
      // takes the index back to kInternational there.
      const bool unitedStates = listing.index > kInternational;
      EXPECT_EQ(listing.form, unitedStates ? ListForm::UnitedStates : ListForm::International);
      // The index names the record in the whole catalogue, past the "KK" record.
      const LocationRecord& place = testing::listedPlaces()[listing.index - unitedStates];
      EXPECT_EQ(listing.record.prefix + listing.record.city, place.prefix + place.city) << i;
      if (i > 0) {
        // Strictly greater, so a record listed twice fails as well as one out of order.
        EXPECT_GT(listing.index, recorder.listings[i - 1].index);
      }
      if (c.settings.stateName != "ALL" && c.settings.scope == ListingScope::UnitedStates) {
        EXPECT_EQ(listing.record.area, c.settings.stateName);
      }
    }
  }
}

TEST(ListedRecords, StopWhenTheVisitorAsksBeforeTheNextRead) {
  Recorder recorder;
  recorder.stopAfter = 3;
  forEachListedRecord(settingsOf(ListingScope::Both), recorder);
  // The third listing turns goOn() false. Three reads, not four, show that it is asked before the
  // next record is fetched.
  EXPECT_EQ(recorder.listings.size(), 3U);
  EXPECT_EQ(recorder.reads, 3);
}

}  // namespace
}  // namespace beam
