// What the listing for scripts gives besides the screen's rows: the distance in three
// units and the long path's, the list and locator of each place, JSON beside CSV, the
// state abbreviations; and the default output kept byte for byte.
#include <gtest/gtest.h>

#include <charconv>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/grid_locator.h"
#include "cli/list_command.h"
#include "cli/list_run.h"
#include "pathcalc/distance_unit.h"
#include "pathcalc/reference_chain.h"
#include "support/captured_stream.h"
#include "support/text_lines.h"

namespace beam::testing {
namespace {

// Runs the whole command through listWith and takes its output apart again, to hold the listing
// formats against each other and against stored listings. Default output has to match the files
// read here; the added columns, units, JSON and state abbreviations are checked mostly by
// comparing runs that must agree. csvFields and wholeOf turn a printed line into fields and
// numbers, and a field's index is its column, from 0 for the prefix to 10 for the long path. The
// stored listings are opened by a relative path, so the tests must run from the directory that
// holds tests/.
std::string fileText(const std::string& name) {
  std::ifstream in("tests/cli/listings_before/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The fields of one CSV line; a quoted field keeps its quotes, which is enough here.
std::vector<std::string> csvFields(const std::string& line) {
  // Starts with one empty field, so n commas outside quotes give n + 1 fields, and a trailing
  // comma gives an empty last one.
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (char c : line) {
    // A doubled quote inside a quoted field flips the state twice and so leaves it as it was.
    if (c == '"') quoted = !quoted;
    if (c == ',' && !quoted) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

// Reads the whole number at the start of the text, so "12.5" gives 12. Text that does not start
// with a number leaves the -1, so an empty column does not pass for a zero.
long wholeOf(const std::string& text) {
  long value = -1;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// Listings written by the program before these options came; the default options must
// give them byte for byte, and every CSV column kept its place.
TEST(ListingFormats, DefaultOutputIsTheOldOneByteForByte) {
  struct Case {
    std::vector<std::string_view> arguments;
    std::string file;
  };
  const Case texts[] = {
      {{}, "default.txt"},
      {{"--state=TEXAS", "--call=W1AW", "--home=40.78,-73.97", "--place=NYC"}, "texas.txt"},
      {{"--scope=international", "--home=41,30,S,73,0,E"}, "international.txt"},
  };
  for (const Case& c : texts) {
    ListRun written = listWith(c.arguments);
    EXPECT_EQ(written.status, 0) << written.errors;
    // Compared inside EXPECT_TRUE, so a mismatch names the file instead of printing two whole
    // listings.
    EXPECT_TRUE(written.output == fileText(c.file)) << c.file;
  }
  ListRun csv = listWith({"--format=csv", "--home=FN31pr"});
  std::vector<std::string> before = printedLines(fileText("fn31pr.csv"));
  std::vector<std::string> now = printedLines(csv.output);
  ASSERT_EQ(now.size(), before.size());
  for (std::size_t i = 0; i < now.size(); ++i) {
    std::vector<std::string> fields = csvFields(now[i]);
    ASSERT_EQ(fields.size(), csvFields(before[i]).size() + 3) << now[i];
    // Cuts off the last three fields and the comma before each. For the header these are list,
    // locator and long_path_miles: 4 + 7 + 15 characters and 3 commas, 29 in all. The sizes fit
    // the raw line because csvFields keeps the quotes.
    std::string firstEight = now[i].substr(0, now[i].size() - fields[fields.size() - 1].size() -
                                                  fields[fields.size() - 2].size() -
                                                  fields[fields.size() - 3].size() - 3);
    EXPECT_EQ(firstEight, before[i]);
  }
  EXPECT_EQ(now.front(),
            "prefix,area,city,latitude,longitude,short_path,long_path,miles,list,locator,"
            "long_path_miles");
}

// The whole listing in each format as the program wrote it before its writers were made
// to stream: every byte of the figures, the escapes of texts that need them (quotes,
// backslashes), letters outside ASCII and the units.
TEST(ListingFormats, EachFormatIsWrittenAsBeforeByteForByte) {
  struct Case {
    std::vector<std::string_view> arguments;
    std::string file;
  };
  const Case cases[] = {
      {{"--format=json", "--home=FN31pr"}, "fn31pr.json"},
      {{"--format=json", "--scope=us", "--state=TEXAS", "--units=km", "--call=W1\"AW\\x",
        "--place=Z\xc3\xbc"
        "rich \"Q\" \\ caf\xc3\xa9",
        "--home=47.37,8.54"},
       "texas-km.json"},
      {{"--format=csv", "--units=nmi", "--home=FN31pr"}, "fn31pr-nmi.csv"},
  };
  for (const Case& c : cases) {
    ListRun written = listWith(c.arguments);
    EXPECT_EQ(written.status, 0) << written.errors;
    EXPECT_TRUE(written.output == fileText(c.file)) << c.file;
  }
}

// Short and long path add up to the chain's circumference in every unit and row; the
// miles are the rows' own, the nautical miles what they come from.
TEST(ListingFormats, GiveEachUnitWithItsLongPath) {
  // A great circle is 360 degrees of 60 nautical miles each, 21600. The other two are that times
  // 1.1508 and 1.852, rounded: 24857.28 to 24857 and 40003.2 to 40003.
  EXPECT_EQ(circumference(DistanceUnit::NauticalMiles), 21600);
  EXPECT_EQ(circumference(DistanceUnit::Miles), 24857);
  EXPECT_EQ(circumference(DistanceUnit::Kilometres), 40003);
  // Gaborone from the built-in home: 3664 miles, 3184 nautical miles.
  const PathResult gaborone{204, 24, 3664, 3184};
  EXPECT_EQ(shortPathDistance(gaborone, DistanceUnit::Kilometres), 5897);
  EXPECT_EQ(longPathDistance(gaborone, DistanceUnit::Miles), 24857 - 3664);

  const std::vector<std::string> miles = printedLines(listWith({"--format=csv"}).output);
  // Here name holds the circumference that the two distances of a row must add up to, and column
  // the heading the unit gives to the eighth field.
  for (auto [unit, name, column] :
       {std::tuple{"mi", 24857L, "miles"}, std::tuple{"km", 40003L, "km"},
        std::tuple{"nmi", 21600L, "nmi"}}) {
    SCOPED_TRACE(unit);
    std::string option = std::string("--units=") + unit;
    std::vector<std::string> lines =
        printedLines(listWith({"--format=csv", "--home=jo62qm", option}).output);
    ASSERT_EQ(lines.size(), 788u);
    EXPECT_EQ(csvFields(lines[0])[7], column);
    for (std::size_t i = 1; i < lines.size(); ++i) {
      std::vector<std::string> fields = csvFields(lines[i]);
      // The sum is exact in every row only if the long path is taken from the rounded short one.
      // Rounding each by itself could miss: 3 nautical miles are 5.556 km, shown as 6, and the
      // remaining 39997.644 km would become 39998, together 40004.
      EXPECT_EQ(wholeOf(fields[7]) + wholeOf(fields[10]), name) << lines[i];
    }
  }
  std::vector<std::string> nmi = printedLines(listWith({"--format=csv", "--units=nmi"}).output);
  std::vector<std::string> km = printedLines(listWith({"--format=csv", "--units=km"}).output);
  for (std::size_t i = 1; i < miles.size(); ++i) {
    const float nautical = static_cast<float>(wholeOf(csvFields(nmi[i])[7]));
    // Miles and kilometres each come from the whole nautical miles in one step: 3184 gives
    // 3664.15, so 3664, and 5896.768, so 5897. Going from miles to kilometres would round twice.
    EXPECT_EQ(wholeOf(csvFields(miles[i])[7]), static_cast<long>(nearestWhole(nautical * 1.1508f)));
    EXPECT_EQ(wholeOf(csvFields(km[i])[7]), static_cast<long>(nearestWhole(nautical * 1.852f)));
  }
  // The text header names the unit; the rows keep the screen's layout.
  std::vector<std::string> text = splitLines(listWith({"--units=km"}).output);
  EXPECT_EQ(text[6], "PREFIX   COUNTRY/STATE       CITY         Degrees  Degrees    Km");
  EXPECT_EQ(text[9], "A2       BOTSWANA            GABORONE         204     24      5897");
}

TEST(ListingFormats, NameTheListAndTheLocatorOfEachPlace) {
  std::vector<std::string> lines = printedLines(listWith({"--format=csv", "--no-header"}).output);
  ASSERT_EQ(lines.size(), 787u);
  EXPECT_EQ(lines[0],
            "A2,BOTSWANA,GABORONE,-24.5000,26.0000,204,24,3664,international,KG35am,21193");
  int us = 0;
  for (const std::string& line : lines) {
    std::vector<std::string> fields = csvFields(line);
    us += fields[8] == "us";
    EXPECT_TRUE(fields[8] == "us" || fields[8] == "international") << line;
    // The locator's square holds the place.
    GridSquareRead square = readGridSquare(fields[9]);
    ASSERT_TRUE(square.square) << line;
    // The square's edges are in minutes, south and west negative, so the printed degrees are
    // scaled to match: -24.5 becomes -1470.
    double latitude = std::stod(fields[3]) * 60;
    double longitude = std::stod(fields[4]) * 60;
    // Four decimals of a degree can be off by 0.00005, or 0.003 minutes; the margin of 0.01 covers
    // that for a place on an edge.
    EXPECT_GE(latitude, square.square->southMinutes - 0.01) << line;
    EXPECT_LE(latitude, square.square->southMinutes + square.square->heightMinutes + 0.01);
    EXPECT_GE(longitude, square.square->westMinutes - 0.01) << line;
    EXPECT_LE(longitude, square.square->westMinutes + square.square->widthMinutes + 0.01);
  }
  // The loop alone would also accept a listing without a single U.S. row.
  EXPECT_GT(us, 0);
}

TEST(ListingFormats, LocatorsAreTheKnownSquares) {
  struct Case {
    double latitudeDegrees;
    double longitudeDegrees;
    const char* locator;
  };
  const Case cases[] = {
      {41.714775, -72.727260, "FN31pr"},  // Newington, Connecticut
      {52.5208, 13.375, "JO62qm"},        // Berlin
      {51.5, -0.1167, "IO91wm"},          // London
      {-33.8688, 151.2093, "QF56od"},     // Sydney
      {35.6895, 139.6917, "PM95uq"},      // Tokyo
      {0, 0, "JJ00aa"},                   // a corner belongs to the square north-east of it
      {-1 / 60.0, -1 / 60.0, "II99xx"},
      {-90, -180, "AA00aa"},
      {90, 180, "RR99xx"},  // the pole and the date line stay on the grid
  };
  // gridLocatorOf takes minutes. Berlin's longitude as an example: 13.375 E is 193.375 degrees
  // from 180 W, which is 9 fields of 20 degrees (J), 6 squares of 2 degrees, and 82.5 minutes
  // left, 16 whole steps of 5 (q).
  for (const Case& c : cases)
    EXPECT_EQ(gridLocatorOf(c.latitudeDegrees * 60, c.longitudeDegrees * 60), c.locator);
}

TEST(ListingFormats, JsonHoldsTheHomeAndEveryRowOfTheCsv) {
  ListRun json = listWith(
      {"--format=json", "--units=nmi", "--home=FN31pr", "--call=W1AW", "--place=NEWINGTON"});
  ASSERT_EQ(json.status, 0) << json.errors;
  nlohmann::json document = nlohmann::json::parse(json.output);
  // 41 43.75 N is 41.72917 degrees; the JSON must carry the value rounded to four decimals, not
  // the full quotient.
  EXPECT_EQ(document["home"]["latitude"], 41.7292);
  EXPECT_EQ(document["home"]["longitude"], -72.7083);
  EXPECT_EQ(document["home"]["locator"], "FN31pr");
  EXPECT_EQ(document["home"]["place"], "NEWINGTON");
  EXPECT_EQ(document["home"]["call"], "W1AW");
  EXPECT_EQ(document["units"], "nmi");

  std::vector<std::string> csv =
      printedLines(listWith({"--format=csv", "--units=nmi", "--home=FN31pr"}).output);
  const nlohmann::json& rows = document["rows"];
  ASSERT_EQ(rows.size() + 1, csv.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    std::vector<std::string> fields = csvFields(csv[i + 1]);
    const nlohmann::json& row = rows[i];
    std::string prefix = fields[0];
    // Only the prefix is stripped of its quotes, so area and city are expected to hold nothing
    // that needs quoting.
    if (prefix.front() == '"') prefix = prefix.substr(1, prefix.size() - 2);
    EXPECT_EQ(row["prefix"], prefix);
    EXPECT_EQ(row["area"], fields[1]);
    EXPECT_EQ(row["city"], fields[2]);
    EXPECT_EQ(row["latitude"], std::stod(fields[3]));
    EXPECT_EQ(row["longitude"], std::stod(fields[4]));
    EXPECT_EQ(row["short_path"], wholeOf(fields[5]));
    EXPECT_EQ(row["long_path"], wholeOf(fields[6]));
    EXPECT_EQ(row["nmi"], wholeOf(fields[7]));
    EXPECT_EQ(row["list"], fields[8]);
    EXPECT_EQ(row["locator"], fields[9]);
    EXPECT_EQ(row["long_path_nmi"], wholeOf(fields[10]));
    // The library treats 204 and 204.0 as equal, so the comparisons above would not notice a
    // floating-point number.
    EXPECT_TRUE(row["short_path"].is_number_integer());
  }
}

TEST(ListingFormats, TakeStatesByTheirPostalAbbreviations) {
  for (auto [abbreviation, name] : {std::pair{"tx", "TEXAS"}, std::pair{"DC", "DIST. OF COLUMBIA"},
                                    std::pair{"Wy", "WYOMING"}, std::pair{"ak", "ALASKA"}}) {
    std::string byAbbreviation = std::string("--state=") + abbreviation;
    std::string byName = std::string("--state=") + name;
    ListRun one = listWith({"--format=csv", byAbbreviation});
    EXPECT_EQ(one.status, 0) << one.errors;
    EXPECT_EQ(one.output, listWith({"--format=csv", byName}).output) << abbreviation;
    EXPECT_GT(printedLines(one.output).size(), 1u);
  }
  ListRun unknown = listWith({"--state=XX"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.errors.find("a postal abbreviation such as TX or DC"), std::string::npos)
      << unknown.errors;
}

// However long the call sign or the place name, the text header keeps its lines.
TEST(ListingFormats, TextHeaderKeepsItsLineCount) {
  std::vector<std::string> plain = splitLines(listWith({"--home=FN31pr21"}).output);
  // The fixed part of the first line is 41 characters, so a call sign of 38 fills 79 and is the
  // longest that stays whole; 39 is the first to be cut.
  for (std::string text : {std::string(38, 'W'), std::string(39, 'W'), std::string(200, 'W'),
                           std::string("CAPE MAY COURT HOUSE, NEW JERSEY")}) {
    std::string call = "--call=" + text;
    // Each accented letter is two bytes, 0xc3 and 0xa9, so a cut by bytes alone could leave half
    // of one at the end.
    std::string place = "--place=" + text + " \xc3\xa9\xc3\xa9\xc3\xa9";
    std::vector<std::string> lines = splitLines(listWith({"--home=FN31pr21", call, place}).output);
    ASSERT_EQ(lines.size(), plain.size()) << text;
    EXPECT_EQ(lines[2], plain[2]);
    for (std::size_t row : {0, 1}) {
      EXPECT_LT(lines[row].size(), 80u) << lines[row];
      // Cut between whole characters.
      EXPECT_NE(static_cast<unsigned char>(lines[row].back()), 0xc3) << lines[row];
    }
  }
  EXPECT_EQ(splitLines(listWith({"--home=FN31pr21", "--call=" + std::string(38, 'W')}).output)[0],
            "ANTENNA BEAM HEADINGS AND DISTANCE FOR : " + std::string(38, 'W'));
}

TEST(ListingFormats, RefuseWhatTheyDoNotKnow) {
  struct Case {
    std::vector<std::string_view> arguments;
    std::string message;
  };
  // The default format is text, so --no-header by itself is already refused; beside --format=csv
  // it is the value that is wrong.
  const Case cases[] = {
      {{"--units=miles"}, "--units: 'miles' is none of mi, km, nmi"},
      {{"--format=xml"}, "--format: 'xml' is none of text, csv, json"},
      {{"--no-header"}, "--no-header: only with --format=csv"},
      {{"--format=csv", "--no-header=yes"}, "--no-header takes no value"},
  };
  for (const Case& c : cases) {
    ListRun written = listWith(c.arguments);
    EXPECT_EQ(written.status, 2);
    EXPECT_EQ(written.output, "");
    EXPECT_EQ(written.errors, "beam-headings: " + c.message + " (see --help)\n");
  }
}

}  // namespace
}  // namespace beam::testing
