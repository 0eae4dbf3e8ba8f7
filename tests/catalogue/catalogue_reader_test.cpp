/*
 * Checks how a CatalogueReader walks one fixed sequence: the international records, "KK", the U.S.
 * records, "QQ". Each test makes its own reader, places it by reading or by one of the two
 * restarts, and compares what comes next with records written out below. The counts come from
 * LocationCatalogue, so meeting known records just before and after each end ties those constants
 * to the data. The tests share nothing but constants and do not depend on their order.
 */
#include "catalogue/catalogue_reader.h"

#include <gtest/gtest.h>

#include "catalogue/location_catalogue.h"

namespace beam {
namespace {

constexpr int kInternational = LocationCatalogue::kInternationalRecords;
constexpr int kUnitedStates = LocationCatalogue::kUnitedStatesRecords;

// Gives the last of count records and drops the others, leaving the reader just after it. A count
// of 0 would read nothing and give a default LocationRecord.
LocationRecord readMany(CatalogueReader& reader, int count) {
  LocationRecord record;
  for (int i = 0; i < count; ++i)
    record = reader.readNext();
  return record;
}

const LocationRecord kBotswana{"A2", "BOTSWANA", "GABORONE", 24, 30, "S", 26, 0, "E"};
// The last record before "KK". Reaching it with exactly kInternational reads shows that this count
// leaves the end record out.
const LocationRecord kAbuAil{"--", "ABU AIL", "", 27, 30, "N", 50, 0, "E"};
const LocationRecord kInternationalEnd{"KK", "KK", "KK", 0, 0, "K", 0, 0, "K"};
const LocationRecord kHilo{"KH6", "HAWAII", "HILO", 19, 42, "N", 155, 6, "W"};
const LocationRecord kWashingtonIsland{"W,K,N-9", "WISCONSIN", "WASHINGTON ISL.", 45, 23, "N", 86,
                                       55,        "W"};
const LocationRecord kUnitedStatesEnd{"QQ", "QQ", "QQ", 0, 0, "Q", 0, 0, "Q"};

TEST(CatalogueReader, ANewReaderStandsAtTheStart) {
  CatalogueReader reader;
  EXPECT_EQ(reader.readNext(), kBotswana);
}

TEST(CatalogueReader, ReadsTheInternationalListUpToItsEndRecord) {
  CatalogueReader reader;
  reader.restart();
  EXPECT_EQ(readMany(reader, kInternational), kAbuAil);
  const LocationRecord end = reader.readNext();
  EXPECT_EQ(end, kInternationalEnd);
  EXPECT_TRUE(isInternationalEnd(end));
  EXPECT_FALSE(isUnitedStatesEnd(end));
}

TEST(CatalogueReader, RestartsAtTheUnitedStatesStartNotAtTheInternationalHilo) {
  CatalogueReader reader;
  reader.restartAtUnitedStates();
  // This read takes the first U.S. record, so kUnitedStates - 1 more reach the last one.
  EXPECT_EQ(reader.readNext(), kHilo);
  // Had it restarted at row 123 of the international list, the "KK" record would come
  // within 249 reads; the U.S. list runs 416 records to its end.
  EXPECT_EQ(readMany(reader, kUnitedStates - 1), kWashingtonIsland);
  const LocationRecord end = reader.readNext();
  EXPECT_EQ(end, kUnitedStatesEnd);
  EXPECT_TRUE(isUnitedStatesEnd(end));
  EXPECT_FALSE(isInternationalEnd(end));
}

TEST(CatalogueReader, ReadsOnPastTheInternationalEndIntoTheUnitedStatesList) {
  CatalogueReader reader;
  // One read more than the list holds takes "KK" as well: the end record is returned like any
  // other and does not stop the reader.
  readMany(reader, kInternational + 1);
  EXPECT_EQ(reader.readNext(), kHilo);
  // Hilo is already read, so these are the other kUnitedStates - 1 records and then "QQ".
  EXPECT_EQ(readMany(reader, kUnitedStates), kUnitedStatesEnd);
}

TEST(CatalogueReader, KeepsReturningTheLastRecordPastTheEnd) {
  CatalogueReader reader;
  reader.restartAtUnitedStates();
  // The extra read takes "QQ" itself, so the three reads in the loop start past the end.
  readMany(reader, kUnitedStates + 1);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(reader.readNext(), kUnitedStatesEnd);
  reader.restart();
  EXPECT_EQ(reader.readNext(), kBotswana);
}

TEST(CatalogueReader, RestartForgetsAnEarlierPosition) {
  CatalogueReader reader;
  readMany(reader, 200);
  reader.restart();
  EXPECT_EQ(reader.readNext(), kBotswana);
  readMany(reader, 50);
  reader.restartAtUnitedStates();
  EXPECT_EQ(reader.readNext(), kHilo);
}

// A record's place is its index in the catalogue: the international list, "KK", the
// U.S. list, "QQ", however the reader got there.
TEST(CatalogueReader, TellsThePlaceOfTheRecordReadLast) {
  constexpr int kInternationalEndIndex = kInternational;
  // kRecords counts both end records, kInternational + kUnitedStates + 2 in all, and indexes start
  // at 0.
  constexpr int kUnitedStatesEndIndex = LocationCatalogue::kRecords - 1;
  CatalogueReader reader;
  EXPECT_EQ(reader.readNext(), kBotswana);
  EXPECT_EQ(reader.index(), 0);
  EXPECT_EQ(readMany(reader, kInternational), kInternationalEnd);
  EXPECT_EQ(reader.index(), kInternationalEndIndex);
  EXPECT_EQ(reader.readNext(), kHilo);
  EXPECT_EQ(reader.index(), kInternationalEndIndex + 1);

  reader.restartAtUnitedStates();
  EXPECT_EQ(reader.readNext(), kHilo);
  EXPECT_EQ(reader.index(), kInternationalEndIndex + 1);
  EXPECT_EQ(readMany(reader, kUnitedStates), kUnitedStatesEnd);
  EXPECT_EQ(reader.index(), kUnitedStatesEndIndex);
  reader.readNext();  // the "QQ" record again, at its own place
  EXPECT_EQ(reader.index(), kUnitedStatesEndIndex);

  reader.restart();
  readMany(reader, 5);
  EXPECT_EQ(reader.index(), 4);
}

TEST(CatalogueReader, ReadsTheRecordAfterAnEmptyCityUnshifted) {
  CatalogueReader reader;
  // The fifth record has an empty city. If that field were lost, the ones after it would move up,
  // and the sixth record might not begin with "A7X".
  readMany(reader, 4);
  EXPECT_EQ(reader.readNext(),
            (LocationRecord{"A6X", "U. ARAB EMIRATES", "", 25, 18, "N", 55, 18, "E"}));
  EXPECT_EQ(reader.readNext().prefix, "A7X");
}

TEST(CatalogueReader, ReadsADistrictPrefixAsOneText) {
  CatalogueReader reader;
  reader.restartAtUnitedStates();
  const LocationRecord boulder = readMany(reader, 14);
  EXPECT_EQ(boulder.prefix, "W,K,N-0");
  // Three letters, two commas, the dash and the digit: the commas belong to the text and do not
  // split it into fields.
  EXPECT_EQ(boulder.prefix.size(), 7u);
  EXPECT_EQ(boulder, (LocationRecord{"W,K,N-0", "COLORADO", "BOULDER", 40, 0, "N", 105, 16, "W"}));
}

TEST(CatalogueReader, NoSentinelTestIsTrueInsideTheLists) {
  CatalogueReader reader;
  for (int i = 0; i < kInternational; ++i) {
    const LocationRecord record = reader.readNext();
    ASSERT_FALSE(isInternationalEnd(record)) << "international row " << i + 1;
    ASSERT_FALSE(isUnitedStatesEnd(record)) << "international row " << i + 1;
  }
  // Steps over "KK", for which isInternationalEnd has to be true.
  reader.readNext();
  for (int i = 0; i < kUnitedStates; ++i) {
    const LocationRecord record = reader.readNext();
    ASSERT_FALSE(isInternationalEnd(record)) << "U.S. row " << i + 1;
    ASSERT_FALSE(isUnitedStatesEnd(record)) << "U.S. row " << i + 1;
  }
}

}  // namespace
}  // namespace beam
