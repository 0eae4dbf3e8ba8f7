// Holds the built-in catalogue to what it must contain: sizes and order, the records
// whose values are fixed, the name counts, the U.S. grouping and the value ranges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue_reader.h"
#include "catalogue/location_catalogue.h"
#include "support/text_lines.h"

namespace beam {
namespace {

using testing::splitLines;

// Both counts leave out the end record that closes each list, which is why the code below adds 1
// wherever it reads or sizes a whole list.
constexpr int kInternational = LocationCatalogue::kInternationalRecords;
constexpr int kUnitedStates = LocationCatalogue::kUnitedStatesRecords;

// The whole catalogue as the reader gives it, and as lines of text, once for all tests.
class CatalogueContents : public ::testing::Test {
 protected:
  // GoogleTest runs this once before the first test of the suite, so the tests share these vectors
  // and must only read them. One reader is walked straight through both lists, so the order of the
  // loops matters: if the first stopped one record short, every U.S. row in the second would be
  // shifted.
  static void SetUpTestSuite() {
    CatalogueReader reader;
    for (int i = 0; i < kInternational + 1; ++i)
      international_.push_back(reader.readNext());
    for (int i = 0; i < kUnitedStates + 1; ++i)
      unitedStates_.push_back(reader.readNext());
    internationalLines_ = splitLines(LocationCatalogue::internationalList());
    unitedStatesLines_ = splitLines(LocationCatalogue::unitedStatesList());
  }

  // Rows count from 1 in each list.
  static const LocationRecord& intl(int row) { return international_.at(row - 1); }
  // Row numbers are the ones used in the tables and failure messages below, so us(1) is element 0.
  // A row of 0, or one past the end record, throws from at() instead of reading outside the
  // vector.
  static const LocationRecord& us(int row) { return unitedStates_.at(row - 1); }
  static std::vector<LocationRecord> intlRecords() {
    return {international_.begin(), international_.begin() + kInternational};
  }
  static std::vector<LocationRecord> usRecords() {
    return {unitedStates_.begin(), unitedStates_.begin() + kUnitedStates};
  }

  static inline std::vector<LocationRecord> international_;
  static inline std::vector<LocationRecord> unitedStates_;
  static inline std::vector<std::string> internationalLines_;
  static inline std::vector<std::string> unitedStatesLines_;
};

// One whole number per coordinate lets places be compared without treating degrees and minutes
// apart: 178 degrees 30 minutes gives 178 * 60 + 30 = 10710. The hemisphere is left out, so values
// from opposite hemispheres must not be compared by it.
int minutesOf(float degrees, float minutes) {
  return static_cast<int>(degrees) * 60 + static_cast<int>(minutes);
}

// The sizes are asserted, not just expected, so a list of the wrong length ends this test before
// back() is looked at. The end records are checked both as text and through the two predicates
// that ListingScopeFilter::turnFor relies on to switch lists or stop.
TEST_F(CatalogueContents, HasBothListsEachClosedByItsEndRecord) {
  ASSERT_EQ(internationalLines_.size(), std::size_t{kInternational + 1});
  ASSERT_EQ(unitedStatesLines_.size(), std::size_t{kUnitedStates + 1});
  EXPECT_EQ(internationalLines_.back(), " KK,KK,KK,0,0,K,0,0,K");
  EXPECT_EQ(unitedStatesLines_.back(), " QQ,QQ,QQ,0,0,Q,0,0,Q");
  EXPECT_EQ(LocationCatalogue::kRecords, 789);
  EXPECT_TRUE(isInternationalEnd(international_.back()));
  EXPECT_TRUE(isUnitedStatesEnd(unitedStates_.back()));
}

TEST_F(CatalogueContents, EveryLineIsWellFormed) {
  // A leading blank, nine fields, a quoted prefix only where it holds commas, one to
  // three digits per number.
  const std::regex line(
      R"(^ ("[A-Z0-9,-]+"|[A-Z0-9-]+),[^,"]+,[^,"]*,\d{1,3},\d{1,3},[NS],\d{1,3},\d{1,3},[EW]$)");
  // The last line is left out because the end record breaks the pattern with K as its hemisphere,
  // where only N or S is allowed. Writing the bound as i + 1 < size() also holds for an empty
  // list, where size() - 1 would wrap round to a huge unsigned value.
  for (std::size_t i = 0; i + 1 < internationalLines_.size(); ++i) {
    EXPECT_TRUE(std::regex_match(internationalLines_[i], line))
        << "international row " << i + 1 << ": " << internationalLines_[i];
  }
  for (std::size_t i = 0; i + 1 < unitedStatesLines_.size(); ++i) {
    EXPECT_TRUE(std::regex_match(unitedStatesLines_[i], line))
        << "U.S. row " << i + 1 << ": " << unitedStatesLines_[i];
  }
}

// The pattern wants a comma, a zero and a further digit, so "25,02,N" in row 9 matches while the
// plain zero in "26,0,E" doesn't. The parsed records can't show the difference, since 02 and 2
// both read as 2, so this test looks at the text.
TEST_F(CatalogueContents, WritesLeadingZerosInFiveInternationalLinesOnly) {
  const std::regex leadingZero(R"(,0\d)");
  std::vector<int> rows;
  for (std::size_t i = 0; i < internationalLines_.size(); ++i) {
    if (std::regex_search(internationalLines_[i], leadingZero)) rows.push_back(int(i) + 1);
  }
  EXPECT_EQ(rows, (std::vector<int>{9, 21, 23, 31, 40}));
  for (const std::string& text : unitedStatesLines_) {
    EXPECT_FALSE(std::regex_search(text, leadingZero)) << text;
  }
}

// Ties one catalogue line to the record it must be read as. The row counts from 1 in the list that
// unitedStates selects, so row 14 with true is the first "W,K,N-0" record, while row 14 with false
// would be an international one.
struct FixedLine {
  bool unitedStates;
  int row;
  const char* text;  // the catalogue line as written
  LocationRecord record;
};

// Every record whose values are fixed, written exactly so, and read as these values.
const FixedLine kFixedLines[] = {
    {false,
     1,
     " A2,BOTSWANA,GABORONE,24,30,S,26,0,E",
     {"A2", "BOTSWANA", "GABORONE", 24, 30, "S", 26, 0, "E"}},
    {false,
     5,
     " A6X,U. ARAB EMIRATES,,25,18,N,55,18,E",
     {"A6X", "U. ARAB EMIRATES", "", 25, 18, "N", 55, 18, "E"}},
    {false,
     9,
     " BV,TAIWAN,TAIPEI,25,02,N,121,38,E",
     {"BV", "TAIWAN", "TAIPEI", 25, 2, "N", 121, 38, "E"}},
    {false,
     11,
     " C2,REP. OF NAURU,,0,30,S,167,0,E",
     {"C2", "REP. OF NAURU", "", 0, 30, "S", 167, 0, "E"}},
    {false,
     21,
     " CO,CUBA,HAVANA,23,08,N,82,23,W",
     {"CO", "CUBA", "HAVANA", 23, 8, "N", 82, 23, "W"}},
    {false,
     23,
     " CP,BOLIVIA,LA PAZ,16,31,S,68,03,W",
     {"CP", "BOLIVIA", "LA PAZ", 16, 31, "S", 68, 3, "W"}},
    {false,
     24,
     " CR3,GUINEA-BISSAU,,10,48,N,12,28,W",
     {"CR3", "GUINEA-BISSAU", "", 10, 48, "N", 12, 28, "W"}},
    {false,
     31,
     " D4,CAPE VERDE,,15,48,N,26,02,W",
     {"D4", "CAPE VERDE", "", 15, 48, "N", 26, 2, "W"}},
    {false, 40, " EA9,CEUTA,,36,04,N,5,36,W", {"EA9", "CEUTA", "", 36, 4, "N", 5, 36, "W"}},
    {false,
     53,
     " FS,ST. MARTIN,,18,6,N,62,54,W",
     {"FS", "ST. MARTIN", "", 18, 6, "N", 62, 54, "W"}},
    {false, 64, " FS,ST. MARTIN,,18,0,N,63,0,W", {"FS", "ST. MARTIN", "", 18, 0, "N", 63, 0, "W"}},
    {false,
     65,
     " FW,WALLIS & FUTUNA,,13,0,S,176,10,E",
     {"FW", "WALLIS & FUTUNA", "", 13, 0, "S", 176, 10, "E"}},
    {false,
     67,
     " G,ENGLAND,LONDON,51,30,N,0,7,W",
     {"G", "ENGLAND", "LONDON", 51, 30, "N", 0, 7, "W"}},
    {false,
     101,
     " J5,GUINEA-BISSAU,,12,0,N,15,0,W",
     {"J5", "GUINEA-BISSAU", "", 12, 0, "N", 15, 0, "W"}},
    {false,
     111,
     " KC4,ANTARCTICA,BYRD STATION,80,0,S,120,0,W",
     {"KC4", "ANTARCTICA", "BYRD STATION", 80, 0, "S", 120, 0, "W"}},
    {false,
     112,
     " KC4,ANTARCTICA,McMURDO,77,30,S,167,0,E",
     {"KC4", "ANTARCTICA", "McMURDO", 77, 30, "S", 167, 0, "E"}},
    {false,
     128,
     " KH7,KURE ISLAND,,28,30,N,178,30,W",
     {"KH7", "KURE ISLAND", "", 28, 30, "N", 178, 30, "W"}},
    {false,
     164,
     " PJ,ST. MAARTEN,SABA,18,0,N,63,0,W",
     {"PJ", "ST. MAARTEN", "SABA", 18, 0, "N", 63, 0, "W"}},
    {false,
     170,
     " PY0,TRINDADE & M. VAZ,,19,0,N,29,0,W",
     {"PY0", "TRINDADE & M. VAZ", "", 19, 0, "N", 29, 0, "W"}},
    {false, 171, " PZ,SURINAM,,6,0,S,55,0,W", {"PZ", "SURINAM", "", 6, 0, "S", 55, 0, "W"}},
    {false,
     185,
     " T2,TUVALU,FUNAFUTI,8,42,S,178,36,E",
     {"T2", "TUVALU", "FUNAFUTI", 8, 42, "S", 178, 36, "E"}},
    {false,
     206,
     " UA1,FRANZ JOSEF LAND,,80,0,N,50,0,E",
     {"UA1", "FRANZ JOSEF LAND", "", 80, 0, "N", 50, 0, "E"}},
    {false,
     221,
     " UL7,KAZAKH,ALMA-ATA,53,0,N,76,0,E",
     {"UL7", "KAZAKH", "ALMA-ATA", 53, 0, "N", 76, 0, "E"}},
    {false, 320, " 3C0,ANNOBON,,3,30,N,8,30,E", {"3C0", "ANNOBON", "", 3, 30, "N", 8, 30, "E"}},
    {false,
     342,
     " 6O,SOMALI,MOGADISHO,2,0,N,46,0,E",
     {"6O", "SOMALI", "MOGADISHO", 2, 0, "N", 46, 0, "E"}},
    {false, 371, " --,ABU AIL,,27,30,N,50,0,E", {"--", "ABU AIL", "", 27, 30, "N", 50, 0, "E"}},
    {false,
     123,
     " KH6,HAWAII,HILO,19,42,N,155,6,W",
     {"KH6", "HAWAII", "HILO", 19, 42, "N", 155, 6, "W"}},
    {false,
     124,
     " KH6,HAWAII,HONOLULU,21,18,N,157,54,W",
     {"KH6", "HAWAII", "HONOLULU", 21, 18, "N", 157, 54, "W"}},
    {false,
     125,
     " KH6,HAWAII,KAILUA KONA,19,39,N,155,59,W",
     {"KH6", "HAWAII", "KAILUA KONA", 19, 39, "N", 155, 59, "W"}},
    {false,
     126,
     " KH6,HAWAII,KANEOHE,21,25,N,157,48,W",
     {"KH6", "HAWAII", "KANEOHE", 21, 25, "N", 157, 48, "W"}},
    {false,
     127,
     " KH6,HAWAII,LIHUE,21,59,N,159,22,W",
     {"KH6", "HAWAII", "LIHUE", 21, 59, "N", 159, 22, "W"}},
    {false,
     132,
     " KL7,ALASKA,ADAK,51,48,N,176,36,W",
     {"KL7", "ALASKA", "ADAK", 51, 48, "N", 176, 36, "W"}},
    {false,
     133,
     " KL7,ALASKA,ANCHORAGE,61,12,N,150,0,W",
     {"KL7", "ALASKA", "ANCHORAGE", 61, 12, "N", 150, 0, "W"}},
    {false,
     134,
     " KL7,ALASKA,FAIRBANKS,64,48,N,147,54,W",
     {"KL7", "ALASKA", "FAIRBANKS", 64, 48, "N", 147, 54, "W"}},
    {false,
     135,
     " KL7,ALASKA,JUNEAU,58,18,N,134,24,W",
     {"KL7", "ALASKA", "JUNEAU", 58, 18, "N", 134, 24, "W"}},
    {false,
     136,
     " KL7,ALASKA,L. DIOMEDE IS.,65,45,N,168,57,W",
     {"KL7", "ALASKA", "L. DIOMEDE IS.", 65, 45, "N", 168, 57, "W"}},
    {false,
     137,
     " KL7,ALASKA,NOME,64,30,N,165,24,W",
     {"KL7", "ALASKA", "NOME", 64, 30, "N", 165, 24, "W"}},
    {false,
     138,
     " KL7,ALASKA,POINT BARROW,71,23,N,156,30,W",
     {"KL7", "ALASKA", "POINT BARROW", 71, 23, "N", 156, 30, "W"}},
    {false,
     139,
     " KL7,ALASKA,SITKA,57,4,N,135,21,W",
     {"KL7", "ALASKA", "SITKA", 57, 4, "N", 135, 21, "W"}},
    {true,
     14,
     " \"W,K,N-0\",COLORADO,BOULDER,40,0,N,105,16,W",
     {"W,K,N-0", "COLORADO", "BOULDER", 40, 0, "N", 105, 16, "W"}},
    {true,
     78,
     " \"W,K,N-1\",MAINE,EASTPORT,44,54,N,67,0,W",
     {"W,K,N-1", "MAINE", "EASTPORT", 44, 54, "N", 67, 0, "W"}},
    {true,
     117,
     " \"W,K,N-2\",NEW YORK,NEW YORK,40,47,N,73,58,W",
     {"W,K,N-2", "NEW YORK", "NEW YORK", 40, 47, "N", 73, 58, "W"}},
    {true,
     123,
     " \"W,K,N-2\",DELAWARE,CAPE HENLOPEN,38,48,N,75,5,W",
     {"W,K,N-2", "DELAWARE", "CAPE HENLOPEN", 38, 48, "N", 75, 5, "W"}},
    {true,
     124,
     " \"W,K,N-3\",DELAWARE,DOVER,39,10,N,75,32,W",
     {"W,K,N-3", "DELAWARE", "DOVER", 39, 10, "N", 75, 32, "W"}},
    {true,
     128,
     " \"W,K,N-3\",DIST. OF COLUMBIA,WASHINGTON,38,56,N,77,2,W",
     {"W,K,N-3", "DIST. OF COLUMBIA", "WASHINGTON", 38, 56, "N", 77, 2, "W"}},
    {true,
     129,
     " \"W,K,N-3\",MARYLAND,BALTIMORE,39,17,N,76,37,W",
     {"W,K,N-3", "MARYLAND", "BALTIMORE", 39, 17, "N", 76, 37, "W"}},
    {true,
     130,
     " \"W,K,N-3\",MARYLAND,ANNAPOLIS,38,59,N,76,30,W",
     {"W,K,N-3", "MARYLAND", "ANNAPOLIS", 38, 59, "N", 76, 30, "W"}},
    {true,
     187,
     " \"W,K,N-4\",NORTH CAROLINA,CHARLOTTE,35,13,N,80,56,W",
     {"W,K,N-4", "NORTH CAROLINA", "CHARLOTTE", 35, 13, "N", 80, 56, "W"}},
    {true,
     189,
     " \"W,K,N-4\",NORTH CAROLINA,FAYETTEVILLE,35,13,N,80,56,W",
     {"W,K,N-4", "NORTH CAROLINA", "FAYETTEVILLE", 35, 13, "N", 80, 56, "W"}},
    {true,
     416,
     " \"W,K,N-9\",WISCONSIN,WASHINGTON ISL.,45,23,N,86,55,W",
     {"W,K,N-9", "WISCONSIN", "WASHINGTON ISL.", 45, 23, "N", 86, 55, "W"}},
};

// Checks text and parsed values apart, because each can change alone: rewriting 02 as 2 in row 9
// alters the line but not the record. Both checks are non-fatal, so one run reports every row that
// differs. Inserting or removing a line shifts the rows after it, so the row numbers in the table
// must follow.
TEST_F(CatalogueContents, HoldsTheFixedRecordsExactly) {
  for (const FixedLine& fixed : kFixedLines) {
    const auto& lines = fixed.unitedStates ? unitedStatesLines_ : internationalLines_;
    const LocationRecord& record = fixed.unitedStates ? us(fixed.row) : intl(fixed.row);
    const char* list = fixed.unitedStates ? "U.S." : "international";
    EXPECT_EQ(lines.at(fixed.row - 1), fixed.text) << list << " row " << fixed.row;
    EXPECT_EQ(record, fixed.record) << list << " row " << fixed.row;
  }
}

// The thirteen are repeated in the same order as in the international list, Hawaii from rows 123
// to 127 and Alaska from 132 to 139. For i = 5, us(6) must equal intl(132), whose line has index
// 131. Changing one copy of such a record means changing the other.
TEST_F(CatalogueContents, OpensTheUnitedStatesListWithTheThirteenHawaiiAndAlaskaRecords) {
  const int internationalRows[] = {123, 124, 125, 126, 127, 132, 133, 134, 135, 136, 137, 138, 139};
  for (int i = 0; i < 13; ++i) {
    EXPECT_EQ(us(i + 1), intl(internationalRows[i])) << "U.S. row " << i + 1;
    EXPECT_EQ(unitedStatesLines_[i], internationalLines_[internationalRows[i] - 1]);
  }
}

// Tallies records per distinct spelling, so the map sizes are numbers of different names and the
// values are how often each occurs. The 38 counts prefixes that more than one record uses, "FS"
// among them with rows 53 and 64.
TEST_F(CatalogueContents, CountsTheInternationalNames) {
  std::map<std::string, int> prefixes, areas;
  int emptyCities = 0;
  for (const LocationRecord& r : intlRecords()) {
    ++prefixes[r.prefix];
    ++areas[r.area];
    if (r.city.empty()) ++emptyCities;
  }
  EXPECT_EQ(prefixes.size(), 304u);
  EXPECT_EQ(areas.size(), 315u);
  EXPECT_EQ(emptyCities, 172);
  EXPECT_EQ(std::count_if(prefixes.begin(), prefixes.end(), [](auto& p) { return p.second > 1; }),
            38);
  const std::map<std::string, int> somePrefixes = {{"KL7", 8}, {"KH6", 5}, {"VK9", 5}, {"VP8", 5},
                                                   {"FR", 4},  {"HK0", 4}, {"SV", 4},  {"HZ", 3},
                                                   {"KC4", 3}, {"9Q", 3}};
  // The subscript adds a missing name with a count of 0, so a prefix that has vanished fails as 0
  // against its expected number. It also makes the map grow, which is why the sizes are checked
  // before these lookups.
  for (const auto& [prefix, count] : somePrefixes)
    EXPECT_EQ(prefixes[prefix], count) << prefix;
  const std::map<std::string, int> someAreas = {
      {"ALASKA", 8},     {"AUSTRALIA", 8}, {"HAWAII", 5},          {"ASIATIC RUSSIA", 5},
      {"ANTARCTICA", 4}, {"GERMANY", 2},   {"GERMAN DEM. REP.", 1}};
  for (const auto& [area, count] : someAreas)
    EXPECT_EQ(areas[area], count) << area;
}

// Pins places where the list isn't alphabetical, such as "CO" in row 21 before "CN" in row 22, so
// sorting the records would fail here. Other tests and their tables address records by row and
// rely on this order as well.
TEST_F(CatalogueContents, KeepsTheInternationalOrderQuirks) {
  EXPECT_EQ(intl(21).prefix, "CO");
  EXPECT_EQ(intl(22).prefix, "CN");
  EXPECT_EQ(intl(53).prefix, "FS");
  EXPECT_EQ(intl(76).prefix, "HB9");
  EXPECT_EQ(intl(77).prefix, "HB0");
  std::vector<std::string> russia;
  for (int row = 202; row <= 212; ++row) {
    // rfind with position 0 can match only at the start, which makes it a prefix test. Rows 202 to
    // 212 are eleven rows and eleven prefixes are expected, so not one row in the range may be
    // skipped.
    if (intl(row).prefix.rfind("UA", 0) == 0) russia.push_back(intl(row).prefix);
  }
  EXPECT_EQ(russia, (std::vector<std::string>{"UA1", "UA3", "UA4", "UA6", "UA1", "UA2", "UA9-0",
                                              "UA9", "UA0", "UA0", "UA0"}));
  for (int row = 229; row <= 236; ++row) {
    EXPECT_EQ(intl(row).prefix, "VK" + std::to_string(row - 228));
    EXPECT_EQ(intl(row).area, "AUSTRALIA");
  }
}

// Spellings are data here: bringing a name into its usual form fails this test, and can change the
// name counts too, since those go by exact text. Rows 160 and 161 spell their area differently and
// so count as two names.
TEST_F(CatalogueContents, StoresNamesAsTheyAreSpelled) {
  const std::map<int, std::string> cities = {
      {80, "PORTA-PRINCE"}, {89, "TEGULIGALPA"}, {90, "BANKOK"},  {104, "TOYKO"},
      {165, "BRASILLIA"},   {270, "CHIHUAHHA"},  {112, "McMURDO"}};
  for (const auto& [row, city] : cities)
    EXPECT_EQ(intl(row).city, city) << row;
  const std::map<int, std::string> areas = {{20, "JAUN FERNANDEZ"},      {28, "MADERIA"},
                                            {68, "ISLE OF MANN"},        {110, "JORDON"},
                                            {160, "PAPUA NEW GUINEA"},   {161, "PAPUA NEW GUIAEA"},
                                            {306, "CHARHAM IS."},        {50, "AMSTERDAM ISL"},
                                            {60, "GLORIOSO ISL."},       {42, "REP IRELAND"},
                                            {11, "REP. OF NAURU"},       {297, "COOK IS. (N)"},
                                            {239, "COCOS (KEELING) IS."}};
  for (const auto& [row, area] : areas)
    EXPECT_EQ(intl(row).area, area) << row;
  EXPECT_EQ(us(37).city, "DELUTH");
  EXPECT_EQ(us(49).city, "MCCOOK");
  EXPECT_EQ(us(319).city, "COEUR D'ALENE");
  EXPECT_EQ(us(179).city, "LEXINGTON-FAY.");
  EXPECT_EQ(us(347).city, "CAPE DISAPTMNT.");
}

// The widths are upper limits in characters: seven for the prefix, which "W,K,N-0" fills exactly,
// 19 for the area and 16 for the city.
TEST_F(CatalogueContents, UsesOnlyTheCatalogueCharactersWithinTheColumnWidths) {
  // Each mark is in use, as in "COEUR D'ALENE", "COCOS (KEELING) IS.", "WALLIS & FUTUNA" and
  // "W,K,N-0".
  const std::string marks = " .,-&()'";
  auto allowed = [&](const std::string& text, bool lowerCaseC) {
    // all_of is true for an empty string, so a record without a city passes, as many international
    // ones must; the area has its own check for being empty. The one lower-case letter let through
    // is the c of "McMURDO", and only in a city spelled exactly so.
    return std::all_of(text.begin(), text.end(), [&](char c) {
      return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
             marks.find(c) != std::string::npos || (lowerCaseC && c == 'c');
    });
  };
  std::vector<LocationRecord> all = intlRecords();
  for (const LocationRecord& r : usRecords())
    all.push_back(r);
  for (const LocationRecord& r : all) {
    EXPECT_GE(r.prefix.size(), 1u);
    EXPECT_LE(r.prefix.size(), 7u) << r.prefix;
    EXPECT_FALSE(r.area.empty());
    EXPECT_LE(r.area.size(), 19u) << r.area;
    EXPECT_LE(r.city.size(), 16u) << r.city;
    EXPECT_TRUE(allowed(r.prefix, false)) << r.prefix;
    EXPECT_TRUE(allowed(r.area, false)) << r.area;
    EXPECT_TRUE(allowed(r.city, r.city == "McMURDO")) << r.city;
  }
}

struct Span {
  int degrees;
  int minutes;
};

// The limits of 80 and 178 degrees are those of the list itself, reached by BYRD STATION and KURE
// ISLAND, and are tighter than the 90 and 180 a coordinate could have. A new place beyond them
// fails here until the limit is raised.
TEST_F(CatalogueContents, KeepsInternationalCoordinatesInTheirRanges) {
  std::set<int> nearEquator, nearGreenwich;
  for (int row = 1; row <= kInternational; ++row) {
    const LocationRecord& r = intl(row);
    // The fields are floats but must hold whole numbers; that lets minutesOf cut them to int
    // without loss and makes the comparisons with 0 below exact.
    for (float v : {r.latitudeDegrees, r.latitudeMinutes, r.longitudeDegrees, r.longitudeMinutes}) {
      EXPECT_EQ(v, std::floor(v)) << "row " << row;
    }
    EXPECT_LE(r.latitudeDegrees, 80) << "row " << row;
    EXPECT_LE(r.longitudeDegrees, 178) << "row " << row;
    EXPECT_GE(r.latitudeDegrees, 0) << "row " << row;
    EXPECT_GE(r.longitudeDegrees, 0) << "row " << row;
    EXPECT_LE(r.latitudeMinutes, 59) << "row " << row;
    EXPECT_LE(r.longitudeMinutes, 59) << "row " << row;
    EXPECT_TRUE(r.latitudeHemisphere == "N" || r.latitudeHemisphere == "S") << "row " << row;
    EXPECT_TRUE(r.longitudeHemisphere == "E" || r.longitudeHemisphere == "W") << "row " << row;
    // Whole degrees alone decide, so a place less than one degree from the line is noted whatever
    // its minutes: row 11 at 0 degrees 30 minutes S, or LONDON in row 67 at 0 degrees 7 minutes W.
    if (r.latitudeDegrees == 0) nearEquator.insert(row);
    if (r.longitudeDegrees == 0) nearGreenwich.insert(row);
  }
  // Beside the places always listed there, St. Peter and St. Paul Rocks (169) and
  // Kisangani (365) really do lie within a degree of the equator.
  EXPECT_EQ(nearEquator, (std::set<int>{11, 78, 79, 117, 169, 174, 197, 351, 365}));
  EXPECT_EQ(nearGreenwich, (std::set<int>{67, 355}));
}

TEST_F(CatalogueContents, HasItsExtremesWhereTheyBelong) {
  // Finds the row lying furthest out in one hemisphere and demands that no other row there equals
  // it. Starting bestValue at -1 lets even a value of 0 be taken. If no row has the hemisphere,
  // the result is 0, which is no row number and so fails the comparison at the call.
  auto extreme = [&](auto value, const std::string& hemisphere, bool latitude) {
    int best = 0, bestValue = -1, ties = 0;
    for (int row = 1; row <= kInternational; ++row) {
      const LocationRecord& r = intl(row);
      if ((latitude ? r.latitudeHemisphere : r.longitudeHemisphere) != hemisphere) continue;
      const int v = value(r);
      // A new best clears the ties, because they belonged to the value just beaten; only rows
      // equal to the final maximum count. Along E, TUVALU wins with 178 * 60 + 36 = 10716 minutes.
      if (v > bestValue) {
        best = row, bestValue = v, ties = 0;
      } else if (v == bestValue) {
        ++ties;
      }
    }
    EXPECT_EQ(ties, 0) << hemisphere;
    return best;
  };
  auto lat = [](const LocationRecord& r) {
    return minutesOf(r.latitudeDegrees, r.latitudeMinutes);
  };
  auto lon = [](const LocationRecord& r) {
    return minutesOf(r.longitudeDegrees, r.longitudeMinutes);
  };
  EXPECT_EQ(extreme(lat, "S", true), 111);   // BYRD STATION
  EXPECT_EQ(extreme(lat, "N", true), 206);   // FRANZ JOSEF LAND
  EXPECT_EQ(extreme(lon, "W", false), 128);  // KURE ISLAND
  EXPECT_EQ(extreme(lon, "E", false), 185);  // TUVALU

  // Each of the four starts at row 1 and moves only on a strict improvement, so the first of equal
  // rows stays. With every record N and W, as the loop checks, less latitude is further south and
  // less longitude further east. KAILUA KONA at 19 degrees 39 minutes gives 1179 and beats HILO
  // with 1182.
  int south = 1, north = 1, east = 1, west = 1;
  for (int row = 1; row <= kUnitedStates; ++row) {
    const LocationRecord& r = us(row);
    EXPECT_EQ(r.latitudeHemisphere, "N") << row;
    EXPECT_EQ(r.longitudeHemisphere, "W") << row;
    if (lat(r) < lat(us(south))) south = row;
    if (lat(r) > lat(us(north))) north = row;
    if (lon(r) < lon(us(east))) east = row;
    if (lon(r) > lon(us(west))) west = row;
  }
  EXPECT_EQ(us(south).city, "KAILUA KONA");
  EXPECT_EQ(us(north).city, "POINT BARROW");
  EXPECT_EQ(us(east).city, "EASTPORT");
  EXPECT_EQ(us(west).city, "ADAK");
}

// The state menu's names, each with its number of U.S. records.
const std::pair<const char*, int> kStates[] = {{"ALABAMA", 11},
                                               {"ALASKA", 8},
                                               {"ARIZONA", 9},
                                               {"ARKANSAS", 5},
                                               {"CALIFORNIA", 43},
                                               {"COLORADO", 7},
                                               {"CONNECTICUT", 9},
                                               {"DELAWARE", 5},
                                               {"DIST. OF COLUMBIA", 1},
                                               {"FLORIDA", 14},
                                               {"GEORGIA", 7},
                                               {"HAWAII", 5},
                                               {"IDAHO", 6},
                                               {"ILLINOIS", 12},
                                               {"INDIANA", 7},
                                               {"IOWA", 7},
                                               {"KANSAS", 7},
                                               {"KENTUCKY", 6},
                                               {"LOUISIANA", 7},
                                               {"MAINE", 6},
                                               {"MARYLAND", 5},
                                               {"MASSACHUSETTS", 12},
                                               {"MICHIGAN", 11},
                                               {"MINNESOTA", 6},
                                               {"MISSISSIPPI", 6},
                                               {"MISSOURI", 7},
                                               {"MONTANA", 6},
                                               {"NEBRASKA", 5},
                                               {"NEVADA", 5},
                                               {"NEW HAMPSHIRE", 5},
                                               {"NEW JERSEY", 6},
                                               {"NEW MEXICO", 6},
                                               {"NEW YORK", 9},
                                               {"NORTH CAROLINA", 15},
                                               {"NORTH DAKOTA", 6},
                                               {"OHIO", 12},
                                               {"OKLAHOMA", 6},
                                               {"OREGON", 6},
                                               {"PENNSYLVANIA", 11},
                                               {"RHODE ISLAND", 5},
                                               {"SOUTH CAROLINA", 5},
                                               {"SOUTH DAKOTA", 7},
                                               {"TENNESSEE", 6},
                                               {"TEXAS", 17},
                                               {"UTAH", 5},
                                               {"VERMONT", 5},
                                               {"VIRGINIA", 10},
                                               {"WASHINGTON", 10},
                                               {"WEST VIRGINIA", 5},
                                               {"WISCONSIN", 9},
                                               {"WYOMING", 5}};

// Comparing whole maps fails on a missing state, a wrong number and a name outside the table
// alike. Exact spelling matters to a U.S. run: turnFor compares the record's area with the chosen
// state name, so a record spelled otherwise would be left out of that state's listing. The table's
// numbers add up to 416.
TEST_F(CatalogueContents, GivesEveryStateOfTheMenuItsRecords) {
  std::map<std::string, int> counted;
  for (const LocationRecord& r : usRecords())
    ++counted[r.area];
  std::map<std::string, int> expected;
  for (const auto& [state, count] : kStates)
    expected[state] = count;
  EXPECT_EQ(counted, expected);
}

struct District {
  const char* prefix;
  int firstRow;
  int lastRow;
  std::vector<std::string> states;
};

// Walks the whole list district by district. Each block must start where the one before ended, as
// 6 follows the 5 of "KH6", and the final nextRow of 417 has to be one past the last record, so no
// row is left out or counted twice.
TEST_F(CatalogueContents, GroupsTheUnitedStatesListByDistrict) {
  const District districts[] = {
      {"KH6", 1, 5, {"HAWAII"}},
      {"KL7", 6, 13, {"ALASKA"}},
      {"W,K,N-0",
       14,
       65,
       {"COLORADO", "IOWA", "KANSAS", "MINNESOTA", "MISSOURI", "NEBRASKA", "NORTH DAKOTA",
        "SOUTH DAKOTA"}},
      {"W,K,N-1",
       66,
       107,
       {"CONNECTICUT", "MAINE", "MASSACHUSETTS", "NEW HAMPSHIRE", "RHODE ISLAND", "VERMONT"}},
      {"W,K,N-2", 108, 123, {"NEW JERSEY", "NEW YORK", "DELAWARE"}},
      {"W,K,N-3", 124, 144, {"DELAWARE", "DIST. OF COLUMBIA", "MARYLAND", "PENNSYLVANIA"}},
      {"W,K,N-4",
       145,
       218,
       {"ALABAMA", "FLORIDA", "GEORGIA", "KENTUCKY", "NORTH CAROLINA", "SOUTH CAROLINA",
        "TENNESSEE", "VIRGINIA"}},
      {"W,K,N-5",
       219,
       265,
       {"ARKANSAS", "LOUISIANA", "MISSISSIPPI", "NEW MEXICO", "OKLAHOMA", "TEXAS"}},
      {"W,K,N-6", 266, 308, {"CALIFORNIA"}},
      {"W,K,N-7",
       309,
       360,
       {"ARIZONA", "IDAHO", "MONTANA", "NEVADA", "OREGON", "UTAH", "WASHINGTON", "WYOMING"}},
      {"W,K,N-8", 361, 388, {"MICHIGAN", "OHIO", "WEST VIRGINIA"}},
      {"W,K,N-9", 389, 416, {"ILLINOIS", "INDIANA", "WISCONSIN"}},
  };
  int nextRow = 1;
  for (const District& d : districts) {
    EXPECT_EQ(d.firstRow, nextRow);
    std::vector<std::string> states;
    for (int row = d.firstRow; row <= d.lastRow; ++row) {
      EXPECT_EQ(us(row).prefix, d.prefix) << "U.S. row " << row;
      // A state is added only when it differs from the one before, so a run of rows gives one
      // entry. A state whose rows were split in two by another would be added twice and no longer
      // match the expected names.
      if (states.empty() || states.back() != us(row).area) states.push_back(us(row).area);
    }
    EXPECT_EQ(states, d.states) << d.prefix;
    nextRow = d.lastRow + 1;
  }
  EXPECT_EQ(nextRow, kUnitedStates + 1);
}

// DELAWARE is the one name the district table gives twice: row 123 closes one district and rows
// 124 to 127 open the next. A U.S. run for DELAWARE still lists all five, since turnFor looks at
// the area and not at the prefix.
TEST_F(CatalogueContents, FilesOneDelawareRecordUnderTheSecondDistrict) {
  std::vector<std::pair<std::string, std::string>> delaware;
  for (const LocationRecord& r : usRecords()) {
    if (r.area == "DELAWARE") delaware.emplace_back(r.prefix, r.city);
  }
  EXPECT_EQ(delaware,
            (std::vector<std::pair<std::string, std::string>>{{"W,K,N-2", "CAPE HENLOPEN"},
                                                              {"W,K,N-3", "DOVER"},
                                                              {"W,K,N-3", "LAUREL"},
                                                              {"W,K,N-3", "MIDDLETOWN"},
                                                              {"W,K,N-3", "WILMINGTON"}}));
}

TEST_F(CatalogueContents, OrdersCitiesAlphabeticallyWithinEachStateOfADistrict) {
  // "ST." sorts as SAINT; in MARYLAND, BALTIMORE comes first.
  auto sortKey = [](const std::string& city) {
    // Only the comparison uses this key. It makes "ST. LOUIS" into "SAINT LOUIS", which sorts
    // before "SPRINGFIELD" as rows 46 and 47 have it; by plain text "ST" would come after "SP".
    return city.rfind("ST. ", 0) == 0 ? "SAINT " + city.substr(4) : city;
  };
  for (int row = 2; row <= kUnitedStates; ++row) {
    const LocationRecord& before = us(row - 1);
    const LocationRecord& r = us(row);
    if (before.prefix != r.prefix || before.area != r.area) continue;
    // Skips the single pair BALTIMORE and ANNAPOLIS; ANNAPOLIS and the MARYLAND cities after it
    // are still held to the order.
    if (r.area == "MARYLAND" && before.city == "BALTIMORE") continue;
    EXPECT_LT(sortKey(before.city), sortKey(r.city)) << "U.S. row " << row;
  }
  EXPECT_EQ(us(129).city, "BALTIMORE");
  EXPECT_EQ(us(130).city, "ANNAPOLIS");
  EXPECT_EQ(us(46).city, "ST. LOUIS");
  EXPECT_EQ(us(47).city, "SPRINGFIELD");
}

// The line pattern accepts an empty city in either list, and 172 international records have one;
// this test rules it out for the U.S. list.
TEST_F(CatalogueContents, NeverLeavesAUnitedStatesCityEmpty) {
  for (int row = 1; row <= kUnitedStates; ++row)
    EXPECT_FALSE(us(row).city.empty()) << row;
}

}  // namespace
}  // namespace beam
