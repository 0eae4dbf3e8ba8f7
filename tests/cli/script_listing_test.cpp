// The listing for scripts against the listing pass itself: the same rows, the same
// header texts, and a CSV form that reads back to the same numbers.
#include "cli/script_listing.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "pathcalc/reference_chain.h"
#include "support/captured_stream.h"
#include "support/listed_places.h"
#include "support/listing_fixture.h"
#include "support/text_lines.h"

namespace beam::testing {
namespace {

// The writer buffers, so finish() must push out what is left before text() reads the file. Its
// result is checked here too, so a failed write shows up as that and not as a row that differs.
std::string textListing(const RunSettings& settings, const HomeLocation& home) {
  CapturedStream stream;
  StreamWriter writer(stream.file());
  StreamChannel channel(writer);
  ScriptListing::writeText(channel, settings, home);
  EXPECT_TRUE(writer.finish());
  return stream.text();
}

// The CSV goes straight to the writer. With no StreamChannel between, a long row is not broken at
// the 80th column and blanks inside fields stay as they are.
std::string csvListing(const RunSettings& settings, const HomeLocation& home) {
  CapturedStream stream;
  StreamWriter writer(stream.file());
  ScriptListing::writeCsv(writer, settings, home);
  EXPECT_TRUE(writer.finish());
  return stream.text();
}

// Drops titles, column headings and blank lines by isResultRow, so that index i here can be set
// against index i of the fixture's rows.
std::vector<std::string> resultRows(const std::string& text) {
  std::vector<std::string> rows;
  for (const std::string& line : splitLines(text)) {
    if (isResultRow(line)) rows.push_back(line);
  }
  return rows;
}

// Degrees, minutes and hemisphere for latitude, then the same for longitude, then the place. The
// three homes differ in what they exercise: whole minutes, fractional minutes with an empty place,
// and the S and E hemispheres.
const HomeLocation kTypedHome{40, 47, "N", 73, 58, "W", "NEW YORK"};
const HomeLocation kFractionHome{41, 43.75f, "N", 72, 42.5f, "W", ""};  // FN31pr's centre
const HomeLocation kSouthEastHome{33, 54, "S", 151, 13, "E", "SYDNEY"};

// One listing run and the number of rows it must give. The name becomes part of the test's name,
// so it may hold only letters and digits.
struct RowsCase {
  const char* name;
  HomeLocation home;
  ListingScope scope;
  const char* stateName;  // the state a U.S. run is answered
  std::size_t rows;
};

// The two lists add up: 371 international rows and 416 for the United States make the 787 of a run
// over both. A change to the catalogue's size has to be carried into all three numbers.
const RowsCase kRowsCases[] = {
    {"BuiltInHomeBothLists", DEFAULT_HOME, ListingScope::Both, "ALL", 787},
    {"TypedHomeBothLists", kTypedHome, ListingScope::Both, "ALL", 787},
    {"DecimalMinutesInternational", kFractionHome, ListingScope::International, "ALL", 371},
    {"SouthEastAllStates", kSouthEastHome, ListingScope::UnitedStates, "ALL", 416},
    {"OneState", kTypedHome, ListingScope::UnitedStates, "TEXAS", 17},
    {"DistrictOfColumbia", DEFAULT_HOME, ListingScope::UnitedStates, "DIST. OF COLUMBIA", 1},
};

// ListingFixture supplies the listing pass and the members it leaves behind (rows, settings,
// home); WithParamInterface adds GetParam() without a second test base class.
struct ScriptListingRows : ListingFixture, ::testing::WithParamInterface<RowsCase> {};

TEST_P(ScriptListingRows, AreTheRowsTheListingPassShows) {
  const RowsCase& c = GetParam();
  home = c.home;
  run(c.scope, OutputDevice::Display, c.stateName);
  settings.stateName = c.stateName;  // --state= gives it in the settings themselves
  // Checked against a fixed count first: two empty listings would otherwise agree with each other
  // and pass.
  ASSERT_EQ(rows.size(), c.rows);

  std::vector<std::string> written = resultRows(textListing(settings, c.home));
  // An assertion, not an expectation, because the loop below indexes both vectors by the same i.
  ASSERT_EQ(written.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(written[i], rows[i].text) << "row " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(Homes, ScriptListingRows, ::testing::ValuesIn(kRowsCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ScriptListingHeader : ListingFixture {};

TEST_F(ScriptListingHeader, IsTheScreenHeaderWithThePrintedPositionLine) {
  // Run to the printer so that one pass yields both halves of the comparison: the screen as it
  // stood at the first record, and the bytes sent to the port.
  run(ListingScope::International, OutputDevice::Printer);
  ASSERT_TRUE(atFirstRecord);
  std::vector<std::string> lines = splitLines(textListing(settings, home));
  // Nine header lines and the first result row are indexed below, hence ten.
  ASSERT_GE(lines.size(), 10u);

  // The screen's rows 1 to 9 (its row 25, the pause hint, has no use here), but for
  // row 2, which holds the position line of the printed header block.
  for (int row = 1; row <= 9; ++row) {
    if (row == 2) continue;
    EXPECT_EQ(lines[row - 1], atFirstRecord->rowText(row)) << "row " << row;
  }
  // The position line is the third line of the printed block but the second of the text listing.
  // It is compared with the printed bytes, then with its literal text, so that both cannot drift
  // together.
  EXPECT_EQ(lines[1], printedLines(port.bytes())[2]);
  EXPECT_EQ(lines[1], "BASED ON   24 DEG  38 MIN N   46 DEG  43  MIN E   RIYADH SAUDI ARABIA");
  // The first record follows the nine header lines directly, at index 9.
  EXPECT_EQ(lines[9], rows.front().text);
}

TEST_F(ScriptListingHeader, PutsTheUnitedStatesHeaderBetweenTheTwoLists) {
  // No listing pass is run here: textListing needs only the settings and the home.
  settings.scope = ListingScope::Both;
  std::vector<std::string> lines = splitLines(textListing(settings, home));
  // Line indexes where a header starts. Everything after is placed relative to these: title + 2 is
  // the list's name, title + 9 its first row, and the second title - 1 the blank line that parts
  // the lists.
  std::vector<std::size_t> titles;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].starts_with("ANTENNA BEAM HEADINGS")) titles.push_back(i);
  }
  ASSERT_EQ(titles.size(), 2u);
  EXPECT_EQ(lines[titles[0] + 2], "LISTING FOR INTERNATIONAL LOCATIONS:");
  EXPECT_EQ(lines[titles[1] + 2], "LISTING FOR UNITED STATES LOCATIONS:");
  EXPECT_EQ(lines[titles[1] - 1], "");
  EXPECT_TRUE(lines[titles[1] - 2].starts_with("--       ABU AIL")) << lines[titles[1] - 2];
  EXPECT_TRUE(lines[titles[1] + 9].starts_with("KH6      HAWAII              HILO"));
  EXPECT_TRUE(lines.back().starts_with("W,K,N-9  WISCONSIN           WASHINGTON ISL."))
      << lines.back();
}

// With no call sign the title must end at its colon, and with no place the position line must end
// at the hemisphere letter, although both are followed by a blank when a text comes after.
TEST(ScriptListingText, CarriesAnEmptyCallSignAndAnEmptyPlaceWithoutTrailingBlanks) {
  RunSettings settings;
  HomeLocation home = kFractionHome;
  std::vector<std::string> lines = splitLines(textListing(settings, home));
  EXPECT_EQ(lines[0], "ANTENNA BEAM HEADINGS AND DISTANCE FOR :");
  EXPECT_EQ(lines[1], "BASED ON   41 DEG  43.75 MIN N   72 DEG  42.5  MIN W");
  for (const std::string& line : lines)
    EXPECT_FALSE(line.ends_with(' ')) << line;
}

// RFC 4180 fields of one record, lines ended by CR LF.
std::vector<std::vector<std::string>> readCsv(const std::string& text) {
  // Starts with one open record, since each CR LF closes a record and opens the next. For "a,b"
  // and CR LF this gives {a,b} and an empty record, which is taken off at the end.
  std::vector<std::vector<std::string>> records(1);
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (quoted) {
      // Inside quotes a doubled quote stands for one quote character; the extra ++i skips its
      // second half. This test must come before the one for a closing quote, or the pair would end
      // the field.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      records.back().push_back(field);
      field.clear();
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      records.back().push_back(field);
      field.clear();
      records.emplace_back();
      ++i;
    } else {
      // A lone CR or LF is reported but still kept in the field, so reading goes on and later rows
      // can be compared.
      if (c == '\r' || c == '\n') ADD_FAILURE() << "a line break outside quotes at byte " << i;
      field += c;
    }
  }
  // Must be checked before pop_back(): if the text did not end in CR LF, the record removed would
  // hold real fields.
  EXPECT_TRUE(field.empty() && records.back().empty()) << "the last line has no CR LF";
  records.pop_back();
  return records;
}

// The sign goes on the finished sum, not on the degrees: 72 DEG 42.5 MIN W is -(72 + 0.7083), and
// a place at 0 degrees and 30 minutes S still comes out as -0.5.
double signedDegrees(float degrees, float minutes, bool negative) {
  double value = degrees + minutes / 60.0;
  return negative ? -value : value;
}

class ScriptListingCsv : public ::testing::TestWithParam<HomeLocation> {};

TEST_P(ScriptListingCsv, ReadsBackToThePlacesAndTheirPaths) {
  const HomeLocation& home = GetParam();
  RunSettings settings;
  settings.scope = ListingScope::Both;
  std::vector<std::vector<std::string>> records = readCsv(csvListing(settings, home));
  const std::vector<LocationRecord>& places = listedPlaces();
  // One record more than there are places, for the column names; place i is therefore records[i +
  // 1].
  ASSERT_EQ(records.size(), places.size() + 1);
  EXPECT_EQ(records[0], (std::vector<std::string>{"prefix", "area", "city", "latitude", "longitude",
                                                  "short_path", "long_path", "miles", "list",
                                                  "locator", "long_path_miles"}));

  for (std::size_t i = 0; i < places.size(); ++i) {
    const std::vector<std::string>& r = records[i + 1];
    const LocationRecord& place = places[i];
    ASSERT_EQ(r.size(), 11u) << "row " << i + 1;
    EXPECT_EQ(r[0], place.prefix);
    EXPECT_EQ(r[1], place.area);
    EXPECT_EQ(r[2], place.city);
    for (int axis = 0; axis < 2; ++axis) {
      const std::string& text = r[3 + axis];
      // The point and four digits make five characters from the point to the end.
      EXPECT_EQ(text.size() - text.find('.'), 5u) << text << ": four places";
      double expected = axis == 0 ? signedDegrees(place.latitudeDegrees, place.latitudeMinutes,
                                                  place.latitudeHemisphere == "S")
                                  : signedDegrees(place.longitudeDegrees, place.longitudeMinutes,
                                                  place.longitudeHemisphere == "W");
      // Half a unit of the fourth decimal, the most that rounding to four places can move the
      // value.
      EXPECT_NEAR(std::stod(text), expected, 0.00005) << place.prefix << " " << place.city;
    }
    PathResult path = computePath(home, place);
    // Exact equality is meant: the CSV must carry enough digits for std::stof to give back the
    // very float that computePath returned.
    EXPECT_EQ(std::stof(r[5]), path.shortPathDegrees) << place.city;
    EXPECT_EQ(std::stof(r[6]), path.longPathDegrees) << place.city;
    EXPECT_EQ(std::stof(r[7]), path.distanceMiles) << place.city;
  }
}

INSTANTIATE_TEST_SUITE_P(Homes, ScriptListingCsv,
                         ::testing::Values(DEFAULT_HOME, kTypedHome, kFractionHome, kSouthEastHome),
                         [](const auto& info) { return "Home" + std::to_string(info.index); });

TEST(ScriptListingCsv, QuotesTheFieldsThatNeedIt) {
  struct Case {
    const char* text;
    const char* field;
  };
  // A comma, a quote, LF or CR calls for quotes, and a quote inside is doubled. Blanks and full
  // stops alone do not, and an empty field stays empty.
  for (const Case& c :
       {Case{"BOTSWANA", "BOTSWANA"}, Case{"", ""}, Case{"W,K,N-0", "\"W,K,N-0\""},
        Case{"SAY \"HI\"", "\"SAY \"\"HI\"\"\""}, Case{"TWO\nLINES", "\"TWO\nLINES\""},
        Case{"CR\rHERE", "\"CR\rHERE\""}, Case{"U. ARAB EMIRATES", "U. ARAB EMIRATES"}}) {
    // After what the line already holds.
    std::string line = "A,";
    ScriptListing::appendCsvField(line, c.text);
    EXPECT_EQ(line, std::string("A,") + c.field) << c.text;
  }
}

TEST(ScriptListingCsv, ListsOnlyTheChosenState) {
  RunSettings settings;
  settings.scope = ListingScope::UnitedStates;
  settings.stateName = "COLORADO";
  std::vector<std::vector<std::string>> records = readCsv(csvListing(settings, DEFAULT_HOME));
  // Without at least one row after the header the loop would check nothing.
  ASSERT_GT(records.size(), 1u);
  for (std::size_t i = 1; i < records.size(); ++i)
    EXPECT_EQ(records[i][1], "COLORADO");
  EXPECT_EQ(records[1][0], "W,K,N-0");  // a prefix with commas, read back whole
}

TEST(ScriptListing, StopsAtTheFirstFailedWrite) {
  std::FILE* full = std::fopen("/dev/full", "w");
  ASSERT_NE(full, nullptr);
  // Unbuffered, so the device's refusal comes back from the write itself and does not wait in the
  // C library's buffer until the stream is closed.
  std::setvbuf(full, nullptr, _IONBF, 0);
  StreamWriter writer(full);
  StreamChannel channel(writer);
  RunSettings settings;
  settings.scope = ListingScope::Both;
  ScriptListing::writeText(channel, settings, DEFAULT_HOME);
  EXPECT_FALSE(writer.finish());
  EXPECT_EQ(writer.error(), ENOSPC);
  std::fclose(full);
}

}  // namespace
}  // namespace beam::testing
