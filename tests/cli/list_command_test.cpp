// `--list` from its arguments to what it writes and the status it ends with.
#include "cli/list_command.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cli/list_options.h"
#include "cli/list_run.h"
#include "support/captured_stream.h"
#include "support/text_lines.h"

namespace beam {
namespace {

using testing::ListRun;
using testing::listWith;

// Reads arguments that are expected to be accepted. On a refusal the expectation fails with the
// reader's own problem text, and default options are returned so that the caller's checks still
// run. ASSERT_TRUE would not compile here, since GoogleTest's fatal checks need a function
// returning void.
ListOptions optionsOf(std::vector<std::string_view> arguments) {
  ListOptionsRead read = readListOptions(arguments);
  EXPECT_TRUE(read.options) << read.problem;
  return read.options.value_or(ListOptions{});
}

TEST(ListOptions, WithoutOptionsListBothListsFromTheBuiltInHomeAsText) {
  ListOptions options = optionsOf({});
  EXPECT_EQ(options.home, DEFAULT_HOME);
  EXPECT_EQ(options.settings.scope, ListingScope::Both);
  // "ALL" stands for no single state; the menu number 52 and the words "all" and "ALL STATES" give
  // the same value.
  EXPECT_EQ(options.settings.stateName, "ALL");
  EXPECT_EQ(options.settings.callSign, "");
  EXPECT_EQ(options.format, ListFormat::Text);
}

// Both spellings must end in equal options, so the two lists differ only in where the value
// stands.
TEST(ListOptions, TakeTheirValuesAfterAnEqualsSignOrAsTheNextArgument) {
  ListOptions joined = optionsOf({"--home=FN31pr", "--call=W1AW", "--place=NEWINGTON",
                                  "--scope=international", "--format=csv"});
  ListOptions apart = optionsOf({"--home", "FN31pr", "--call", "W1AW", "--place", "NEWINGTON",
                                 "--scope", "international", "--format", "csv"});
  // The locator gives the centre of its square. FN31 starts at 40 + 1 = 41 N and 80 - 6 = 74 W; r
  // adds 17 x 2.5 = 42.5 minutes north and p 15 x 5 = 75 minutes east, giving 72 degrees 45 W.
  // Half a subsquare more (1.25 north, 2.5 east) makes 41 43.75 N, 72 42.5 W. The last field is
  // filled from --place.
  EXPECT_EQ(joined.home, (HomeLocation{41, 43.75f, "N", 72, 42.5f, "W", "NEWINGTON"}));
  EXPECT_EQ(apart.home, joined.home);
  EXPECT_EQ(apart.settings.callSign, "W1AW");
  EXPECT_EQ(apart.settings.scope, ListingScope::International);
  EXPECT_EQ(apart.format, ListFormat::Csv);
  // A value may begin with a hyphen: a negative latitude.
  EXPECT_EQ(optionsOf({"--home", "-33.95,18.5"}).home.latitudeHemisphere, "S");
}

TEST(ListOptions, NameThePlaceOnlyForTheBuiltInHomeUnlessTold) {
  EXPECT_EQ(optionsOf({}).home.placeName, "RIYADH SAUDI ARABIA");
  EXPECT_EQ(optionsOf({"--home=FN31"}).home.placeName, "");
  EXPECT_EQ(optionsOf({"--home=24,38,N,46,43,E"}).home.placeName, "");
  // --place works without --home and replaces the built-in name.
  EXPECT_EQ(optionsOf({"--place=HOME QTH"}).home.placeName, "HOME QTH");
  // An empty value is accepted here and clears the name, whereas --home= and --scope= are refused.
  EXPECT_EQ(optionsOf({"--place="}).home.placeName, "");
}

// Numbers count from 1 in the state menu, where the District of Columbia has its own entry at 9.
// That puts WYOMING at 51 and leaves 52 for all states.
TEST(ListOptions, ChooseAStateByNameOrMenuNumberForTheUnitedStatesList) {
  struct Case {
    const char* state;
    const char* stateName;
  };
  for (const Case& c :
       {Case{"TEXAS", "TEXAS"}, Case{"texas", "TEXAS"}, Case{"44", "TEXAS"}, Case{"1", "ALABAMA"},
        Case{"51", "WYOMING"}, Case{"9", "DIST. OF COLUMBIA"},
        Case{"Dist. of Columbia", "DIST. OF COLUMBIA"}, Case{"new york", "NEW YORK"},
        Case{"52", "ALL"}, Case{"all", "ALL"}, Case{"ALL STATES", "ALL"}}) {
    ListOptions chosen = optionsOf({"--state", c.state});
    EXPECT_EQ(chosen.settings.stateName, c.stateName) << c.state;
    // --state alone narrows the scope from its default of both lists to the U.S. one, even when
    // the state chosen is all of them.
    EXPECT_EQ(chosen.settings.scope, ListingScope::UnitedStates) << c.state;
  }
  // Naming the U.S. scope as well is allowed; any other explicit scope beside --state is refused,
  // in either order.
  EXPECT_EQ(optionsOf({"--scope=us", "--state=TEXAS"}).settings.stateName, "TEXAS");
}

// Bad input: one line on standard error naming the option, nothing written, status 2.
TEST(ListCommand, RefusesBadInputWithOneLineAndStatusTwo) {
  // The arguments are owned strings because some rows build theirs at run time, such as the
  // 10000-character scope; views of those temporaries would dangle once the table is built.
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  const Case cases[] = {
      {{"--hmoe=FN31"}, "unknown option '--hmoe'"},
      {{"--help"}, "unknown option '--help'"},
      {{"--list"}, "unknown option '--list'"},
      {{"-h"}, "unexpected argument '-h'"},
      {{"FN31pr"}, "unexpected argument 'FN31pr'"},
      {{"--home"}, "--home needs a value"},
      {{"--home="}, "--home: no position given"},
      {{"--home=FN3"}, "--home: 'FN3' is not a grid locator: it has 4, 6 or 8 characters"},
      {{"--home=FN3X"}, "--home: 'FN3X' is not a grid locator: character 4 must be a digit"},
      {{"--home=91,0,N,0,0,E"}, "--home: latitude degrees must be 0 to 90, not '91'"},
      {{"--home=0,0,N,0,60,E"}, "--home: longitude minutes must be 0 to below 60, not '60'"},
      {{"--home=40,47,N,73,58"},
       "--home: expected DEGREES,MINUTES,N/S,DEGREES,MINUTES,E/W, decimal degrees "
       "LATITUDE,LONGITUDE or a grid locator"},
      {{"--home=40.78,-180.5"}, "--home: longitude '-180.5' is outside -180 to 180"},
      {{"--home=north,0"}, "--home: 'north' is not a decimal latitude"},
      {{"--home=FN31", "--home=FN32"}, "--home given twice"},
      {{"--call=W1\nAW"}, "--call: a control character"},
      {{"--place=A\tB"}, "--place: a control character"},
      // C1 controls as UTF-8, DEL and the bidirectional controls.
      {{"--call=\xc2\x9b"
        "2J"},
       "--call: a control character"},
      {{"--call=W1\x7f"}, "--call: a control character"},
      {{"--place=A\u202eB"}, "--place: a control character"},
      {{"--place=A\u200fB"}, "--place: a control character"},
      {{"--place=A\u2066B"}, "--place: a control character"},
      // A long value is quoted only in part, and a control character in it not at all.
      {{"--scope=" + std::string(10000, 'x')},
       "--scope: '" + std::string(40, 'x') + "...' is none of international, us, both"},
      {{"--format=\x1b[2J"}, "--format: '?[2J' is none of text, csv, json"},
      {{"--scope=europe"}, "--scope: 'europe' is none of international, us, both"},
      {{"--scope="}, "--scope: '' is none of international, us, both"},
      {{"--state=ATLANTIS"},
       "--state: no state 'ATLANTIS' (a name such as TEXAS, a postal abbreviation such as TX or "
       "DC, "
       "or its number 1 to 52 in the state menu)"},
      {{"--state=0"},
       "--state: no state '0' (a name such as TEXAS, a postal abbreviation such as TX or DC, "
       "or its number 1 to 52 in the state menu)"},
      {{"--state=53"},
       "--state: no state '53' (a name such as TEXAS, a postal abbreviation such as TX or DC, "
       "or its number 1 to 52 in the state menu)"},
      {{"--state=5.0"},
       "--state: no state '5.0' (a name such as TEXAS, a postal abbreviation such as TX or DC, "
       "or its number 1 to 52 in the state menu)"},
      {{"--state=TEXAS", "--scope=both"},
       "--state: only with the U.S. list, not with --scope=both"},
      {{"--scope=international", "--state=1"},
       "--state: only with the U.S. list, not with --scope=international"},
      {{"--format=xml"}, "--format: 'xml' is none of text, csv, json"},
      {{"--format"}, "--format needs a value"},
  };
  for (const Case& c : cases) {
    // Makes a view of each string in the row, valid for the call because the table outlives it.
    ListRun result = listWith({c.arguments.begin(), c.arguments.end()});
    std::string shown = c.arguments.empty() ? "" : std::string(c.arguments.front());
    EXPECT_EQ(result.status, 2) << shown;
    EXPECT_EQ(result.output, "") << shown;
    // Comparing the whole text also proves that nothing but this one line was written.
    EXPECT_EQ(result.errors, "beam-headings: " + c.message + " (see --help)\n") << shown;
  }
}

// FN31 has its centre at 41.5 N, 73 W, so all three forms name one point.
TEST(ListCommand, WritesTheSameRowsForEveryFormOfOnePosition) {
  for (std::string_view format : {"--format=text", "--format=csv"}) {
    ListRun six = listWith({"--home=41,30,N,73,0,W", format});
    // Stops here on a refusal: refused runs write no output, so the comparisons below would find
    // empty texts equal and pass.
    ASSERT_EQ(six.status, 0) << six.errors;
    EXPECT_EQ(listWith({"--home=41.5,-73", format}).output, six.output) << format;
    EXPECT_EQ(listWith({"--home=fn31", format}).output, six.output) << format;
    // The neighbouring square must change the output, which shows that the home really reaches the
    // rows.
    EXPECT_NE(listWith({"--home=FN32", format}).output, six.output) << format;
  }
}

TEST(ListCommand, WritesTextOrCsvOfTheChosenScope) {
  ListRun text = listWith({"--state=DIST. OF COLUMBIA", "--call=HZ1AB"});
  EXPECT_EQ(text.status, 0);
  EXPECT_EQ(text.errors, "");
  std::vector<std::string> lines = testing::splitLines(text.output);
  // Nine header lines and the single row of the chosen state. The check is fatal because the lines
  // are indexed below.
  ASSERT_EQ(lines.size(), 10u) << text.output;
  EXPECT_EQ(lines[0], "ANTENNA BEAM HEADINGS AND DISTANCE FOR : HZ1AB");
  EXPECT_EQ(lines[2], "LISTING FOR UNITED STATES LOCATIONS:");
  EXPECT_TRUE(lines[9].starts_with("W,K,N-3  DIST. OF COLUMBIA   WASHINGTON")) << lines[9];

  ListRun csv = listWith({"--scope=us", "--state=9", "--format=csv"});
  EXPECT_EQ(csv.status, 0);
  std::vector<std::string> records = testing::printedLines(csv.output);
  // The column line and one row; 9 is the menu number of the state named in the text run above.
  ASSERT_EQ(records.size(), 2u) << csv.output;
  EXPECT_EQ(records[0],
            "prefix,area,city,latitude,longitude,short_path,long_path,miles,list,locator,"
            "long_path_miles");
  // The prefix holds commas, so CSV puts it in quotes, while the text row above shows it bare.
  EXPECT_TRUE(records[1].starts_with("\"W,K,N-3\",DIST. OF COLUMBIA,WASHINGTON,")) << records[1];
}

// On Linux, /dev/full opens normally but fails each write with "no space left". Buffered output
// meets that error only when flushed, so the command has to flush before it settles its status. 74
// is the conventional EX_IOERR.
TEST(ListCommand, ReportsAnOutputThatCannotBeWrittenWithStatus74) {
  std::FILE* full = std::fopen("/dev/full", "w");
  ASSERT_NE(full, nullptr);
  testing::CapturedStream errors;
  std::vector<std::string_view> none;
  EXPECT_EQ(runListCommand(none, full, errors.file()), 74);
  std::fclose(full);
  // The system's reason is given without the "(see --help)" that ends the messages about bad
  // arguments.
  EXPECT_EQ(errors.text(), "beam-headings: standard output: No space left on device\n");
}

}  // namespace
}  // namespace beam
