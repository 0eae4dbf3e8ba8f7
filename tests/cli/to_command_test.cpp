// --to: its rows against the listing's, its three forms, and the targets it cannot read.
#include "cli/to_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/catalogue_reader.h"
#include "catalogue/catalogue_sentinels.h"
#include "cli/command_line.h"
#include "cli/list_command.h"
#include "cli/script_listing.h"
#include "cli/stream_channel.h"
#include "cli/stream_writer.h"
#include "pathcalc/reference_chain.h"
#include "process/exit_status.h"
#include "support/captured_stream.h"
#include "support/small_country_file.h"
#include "support/temporary_directory.h"

namespace beam {
namespace {

using testing::CapturedStream;

// The status stays -1 until the command has run, so arguments that were not read cannot pass for
// success.
struct ToRun {
  int status = -1;
  std::string output;
  std::string errors;
};

// beam-headings with these arguments, which ask for --to, and `input` on its standard input.
ToRun toWith(std::vector<std::string_view> arguments, const std::string& input = {}) {
  // EXPECT and an early return take the place of ASSERT, which gtest allows only in functions
  // returning void. The return also keeps the missing command from being dereferenced.
  CommandRead read = readCommandLine(arguments);
  EXPECT_TRUE(read.command && read.command->kind == CommandKind::To) << read.problem;
  if (!read.command) return {};
  CapturedStream in;
  std::fputs(input.c_str(), in.file());
  // The text was just written through this same stream, so its position is at the end; without the
  // rewind the command would find its input empty.
  std::rewind(in.file());
  CapturedStream out;
  CapturedStream errors;
  ToRun run;
  run.status =
      runToCommand(read.command->to, read.command->list, in.file(), out.file(), errors.file());
  run.output = out.text();
  run.errors = errors.text();
  return run;
}

// Splits at LF and drops a CR before it, so the rows compare without their line ends. A line break
// inside a quoted field would split the row.
std::vector<std::string> csvLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.ends_with('\r')) line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The fields of a CSV line that has no quoted field.
std::vector<std::string> fieldsOf(const std::string& line) {
  // std::getline yields nothing after a final comma, so an empty last field is lost: "a,," gives
  // two fields, not three.
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, ',');)
    fields.push_back(field);
  return fields;
}

// A catalogue record's position as six fields, as a script would write it.
std::string sixFields(const LocationRecord& record) {
  // Written with blanks and then turned to commas in one go: 24 38 N 46 43 E becomes
  // 24,38,N,46,43,E.
  std::ostringstream text;
  text << record.latitudeDegrees << ' ' << record.latitudeMinutes << ' '
       << record.latitudeHemisphere << ' ' << record.longitudeDegrees << ' '
       << record.longitudeMinutes << ' ' << record.longitudeHemisphere;
  std::string fields = text.str();
  std::replace(fields.begin(), fields.end(), ' ', ',');
  return fields;
}

// From each home, every international place given to --to by its position has the row
// --list gives it: the same position, locator, headings and distances. The homes take in
// the poles' side and the date line, where the chain mends headings past 180 degrees.
TEST(ToCommand, EveryCataloguePlaceHasItsListingRow) {
  // Filled completely before the homes are tried, because the argument lists below hold only views
  // into these strings. Adding to the vector later could move them.
  std::vector<std::string> targets;
  CatalogueReader reader;
  for (LocationRecord record = reader.readNext(); !isInternationalEnd(record);
       record = reader.readNext()) {
    targets.push_back("--to=" + sixFields(record));
  }
  for (std::string_view home :
       {"FN31pr", "21,18,N,157,54,W", "-41.3,174.8", "65,0,N,179,30,E", "-89.5,0"}) {
    // A named string, since both argument lists keep a view of it for the whole pass of the loop.
    const std::string homeOption = "--home=" + std::string(home);
    CapturedStream listed;
    CapturedStream listErrors;
    std::vector<std::string_view> listArguments = {"--scope=international", "--format=csv",
                                                   "--no-header", "--units=km", homeOption};
    ASSERT_EQ(runListCommand(listArguments, listed.file(), listErrors.file()), 0)
        << listErrors.text();
    // The same home, format and unit as the listing had, so that a difference between the rows can
    // only come from the target.
    std::vector<std::string_view> toArguments = {homeOption, "--format=csv", "--no-header",
                                                 "--units=km"};
    toArguments.insert(toArguments.end(), targets.begin(), targets.end());
    ToRun answered = toWith(toArguments);
    ASSERT_EQ(answered.status, 0) << answered.errors;

    std::vector<std::string> rows = csvLines(listed.text());
    std::vector<std::string> answers = csvLines(answered.output);
    // Targets and listing rows both follow the catalogue's order, which lets one index serve for
    // all three vectors once their sizes agree.
    ASSERT_EQ(rows.size(), targets.size());
    ASSERT_EQ(answers.size(), targets.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      // The listing's row ends with its position and paths, whatever its texts.
      std::vector<std::string> row = fieldsOf(rows[i]);
      row.erase(row.begin() + 8);  // the list
      // With the list gone, the last seven fields are latitude, longitude, short path, long path,
      // distance, locator and long path distance. The first five go before "to" and the other two
      // after it.
      std::vector<std::string> place(row.end() - 7, row.end());
      // substr(5) cuts off "--to=". The position contains commas, so the CSV must quote it.
      std::string quoted = "\"" + targets[i].substr(5) + "\"";
      // A position has no prefix and no city; the target's own text stands in the area column
      // between them.
      std::string expected = "," + quoted + ",,";
      for (std::size_t f = 0; f < 5; ++f)
        expected += place[f] + ",";
      // The target comes again, then its kind, then five empty fields: entity, CQ zone, ITU zone,
      // continent and source, which are filled for a call sign only.
      expected += "to," + place[5] + "," + place[6] + "," + quoted + ",position,,,,,";
      EXPECT_EQ(answers[i], expected) << home << ": " << rows[i];
    }
  }
}

// Gives its tests a small country file on disk and the --cty option that names it, since the
// command takes the file by path.
class ToWithCountryFile : public ::testing::Test {
 protected:
  // Closed before the test body starts, so the command opens a file whose text has all been
  // flushed.
  void SetUp() override {
    std::FILE* file = std::fopen(countryFile_.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fwrite(kSmallCountryFile.data(), 1, kSmallCountryFile.size(), file);
    std::fclose(file);
  }

  // The order of these members matters: each initializer uses the one before it. The option is
  // kept as a string member because the arguments are views and need it to outlive the call.
  testing::TemporaryDirectory directory_;
  std::string countryFile_ = (directory_.path() / "cty.dat").string();
  std::string ctyOption_ = "--cty=" + countryFile_;
};

TEST_F(ToWithCountryFile, WritesACallSignsEntityZonesAndBothPathsAsText) {
  ToRun run = toWith({"--to=ja1xyz", "--home=FN31pr", "--call=W1AW", ctyOption_});
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.errors, "");
  // The target is typed in small letters and shown in capitals. The long path points the opposite
  // way, 335 - 180 = 155.
  EXPECT_EQ(run.output,
            "ANTENNA BEAM HEADINGS AND DISTANCE FOR : W1AW\n"
            "BASED ON   41 DEG  43.75 MIN N   72 DEG  42.5  MIN W\n"
            "LISTING FOR THE TARGETS ASKED FOR:\n"
            "\n"
            "                                            SHORT     LONG\n"
            "                                            PATH-    PATH-    DIST.-\n"
            "PREFIX   COUNTRY/STATE       CITY         Degrees  Degrees    Miles\n"
            "-------------------------------------------------------------------------------\n"
            "\n"
            "JA1XYZ   Japan                                335     155     6688\n"
            "          36.4000 138.3800 PM96ej   LONG PATH 18169 Miles\n"
            "          Japan, CQ ZONE 25, ITU ZONE 45, AS\n");
}

// Standard input here mixes a CR LF end, an empty line, a line of blanks and a last line with no
// line end. Four targets remain, and the two that cannot be read are reported in the order they
// came.
TEST_F(ToWithCountryFile, AnswersTheTargetsItCanReadAndNamesTheOthers) {
  ToRun run = toWith({"--to=-", "--format=csv", "--to=FN31", ctyOption_},
                     "VP2E/K1ABC/QRP\r\n\n  \nQQ1ABC\n91,0\nKH6/W1AW/M");
  // One unread target is enough for this status, even though the others are answered.
  EXPECT_EQ(run.status, exit_status::kTargetUnread);
  EXPECT_EQ(run.errors,
            "beam-headings: --to: no country for 'QQ1ABC'\n"
            "beam-headings: --to: '91,0': latitude '91' is outside -90 to 90\n");
  std::vector<std::string> lines = csvLines(run.output);
  // The header, two call signs from standard input and FN31. The input's targets stand where
  // --to=- was given, ahead of the later option.
  ASSERT_EQ(lines.size(), 4u) << run.output;
  EXPECT_EQ(lines[0], ScriptListing::targetsCsvHeader(DistanceUnit::Miles));
  EXPECT_TRUE(lines[1].starts_with("VP2E/K1ABC/QRP,Anguilla,,18.2300,-63.0000,"));
  EXPECT_TRUE(lines[1].ends_with(",VP2E/K1ABC/QRP,call,Anguilla,8,11,NA,cty"));
  EXPECT_TRUE(lines[2].starts_with("KH6/W1AW/M,Hawaii,"));
  // A four-character locator is a square of 2 by 1 degrees and is answered by its centre: FN31
  // runs from 41 to 42 N and from 74 to 72 W.
  EXPECT_TRUE(lines[3].starts_with(",FN31,,41.5000,-73.0000,"));
  EXPECT_TRUE(lines[3].ends_with(",FN31,locator,,,,,"));
}

TEST_F(ToWithCountryFile, WritesTheJsonTargetsWithTheListingsFields) {
  ToRun run = toWith({"--to=4U1VIC", "--to=JN58", "--format=json", "--units=nmi", ctyOption_});
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_NE(run.output.find("\"units\": \"nmi\""), std::string::npos);
  EXPECT_NE(run.output.find("\"targets\": ["), std::string::npos);
  // Joined into one string so that the order of the members and their indentation are checked
  // along with the values.
  EXPECT_NE(run.output.find("\"target\": \"4U1VIC\",\n      \"kind\": \"call\",\n      "
                            "\"entity\": \"Vienna Intl Ctr\",\n      \"cq_zone\": 15,"),
            std::string::npos)
      << run.output;
  // A target without an entity still has the member, as null, so a script finds the same keys for
  // both kinds.
  EXPECT_NE(run.output.find("\"kind\": \"locator\",\n      \"entity\": null,"), std::string::npos);
  // The unit's word is part of the key, so the key changes with --units.
  EXPECT_NE(run.output.find("\"long_path_nmi\": "), std::string::npos);
}

TEST_F(ToWithCountryFile, ACountryFileThatCannotBeReadAnswersNothing) {
  const std::string broken = (directory_.path() / "broken.dat").string();
  std::FILE* file = std::fopen(broken.c_str(), "w");
  // The first two lines are sound; the third has an alias whose override cannot be read, and the
  // message must name that line and alias.
  std::fputs("Japan: 25: 45: AS: 36.40: -138.38: -9.0: JA:\n    JA,\n    JE(99);\n", file);
  std::fclose(file);
  // Only the path is made; no file is created there.
  const std::string missing = (directory_.path() / "none.dat").string();
  const struct {
    std::string option;
    std::string message;
  } cases[] = {
      {"--cty=" + broken, "beam-headings: --cty: " + broken +
                              ": line 3: alias 'JE(99)': bad "
                              "override '99'\n"},
      {"--cty=" + missing, "beam-headings: --cty: " + missing + ": No such file or directory\n"},
  };
  for (const auto& c : cases) {
    // FN31 could be answered without the file, but the call sign beside it needs one. The failure
    // must leave the output empty and not give half an answer.
    ToRun run = toWith({"--to=FN31", "--to=JA1XYZ", c.option});
    EXPECT_EQ(run.status, exit_status::kNoCountryFile);
    EXPECT_EQ(run.errors, c.message);
    EXPECT_EQ(run.output, "");
  }
  // Without a call sign the country file is never read.
  EXPECT_EQ(toWith({"--to=FN31", "--cty=" + missing}).status, 0);
}

// Without a country file, a call sign takes the catalogue's record and the row says so.
TEST(ToCommand, SaysWhenACallSignWasMatchedAgainstTheCatalogue) {
  TargetRead read = readTarget("JA1XYZ", nullptr);
  ASSERT_TRUE(read.target);
  // The answer is put together by hand, the target with its path from the home, so that both
  // writers can be tried without the command around them.
  std::vector<TargetAnswer> answers = {
      {*read.target, computePath(DEFAULT_HOME, read.target->place)}};
  CapturedStream out;
  StreamWriter writer(out.file());
  StreamChannel channel(writer);
  ScriptListing::writeTargetsText(channel, answers, RunSettings{}, DEFAULT_HOME,
                                  DistanceUnit::Miles);
  ASSERT_TRUE(writer.finish());
  std::string text = out.text();
  EXPECT_NE(text.find("\nJA1XYZ   JAPAN               TOYKO"), std::string::npos) << text;
  EXPECT_NE(text.find("\n          BY THE CATALOGUE'S PREFIXES: NO COUNTRY FILE\n"),
            std::string::npos)
      << text;
  CapturedStream csv;
  StreamWriter csvWriter(csv.file());
  ScriptListing::writeTargetsCsv(csvWriter, answers, DistanceUnit::Miles, false);
  ASSERT_TRUE(csvWriter.finish());
  // The catalogue supplies the area as the entity but no zones or continent: three empty fields
  // stand between JAPAN and the source.
  EXPECT_TRUE(csv.text().ends_with(",JA1XYZ,call,JAPAN,,,,catalogue\r\n")) << csv.text();
}

}  // namespace
}  // namespace beam
