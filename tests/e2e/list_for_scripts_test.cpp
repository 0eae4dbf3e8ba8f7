// `beam-headings --list` as a script runs it: the rows a person sees in the interactive
// listing, no terminal, bad input refused with status 2, a reader that goes away.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "dialogue/main_dialogue.h"
#include "support/process.h"
#include "support/temporary_directory.h"
#include "support/text_lines.h"
#include "support/tmux_session.h"

namespace beam::testing {
namespace {

using namespace std::chrono_literals;

const std::string kBinary = BEAM_BINARY;
const std::string kClosingPrompt(MainDialogue::kClosingPrompt);

// A one-state U.S. run with its pauses takes a few seconds; leave room for a slow machine.
constexpr std::chrono::milliseconds kRunDeadline{30s};

// A result row: the digits of its three numbers begin in columns 47, 55 and 63.
bool isResultRow(const std::string& row) {
  auto digitAt = [&](std::size_t column) {
    return row.size() >= column && std::isdigit(static_cast<unsigned char>(row[column - 1]));
  };
  return digitAt(47) && digitAt(55) && digitAt(63) && row[45] == ' ';
}

std::vector<std::string> resultRows(const std::vector<std::string>& lines) {
  std::vector<std::string> rows;
  std::copy_if(lines.begin(), lines.end(), std::back_inserter(rows), isResultRow);
  return rows;
}

struct SameRowsCase {
  const char* name;
  std::vector<std::string> typedHome;  // the three lines of the home entry; none: keep it
  std::vector<std::string> options;    // the same home and state for --list
};

class ListForScriptsRows : public ::testing::TestWithParam<SameRowsCase> {};

// The interactive program lists Connecticut (choice 7, nine rows: one screen) from the
// home; --list is asked for the same.
TEST_P(ListForScriptsRows, AreTheRowsTheInteractiveListingShows) {
  const SameRowsCase& c = GetParam();
  TmuxSession session("exec " + shellQuoted(kBinary));
  ASSERT_TRUE(session.waitForText("Change Home Location (Y/N) ▄")) << session.screenText();
  if (!c.typedHome.empty()) {
    session.type("Y");
    const char* prompts[] = {"NEW HOME LATITUDE", "NEW HOME LONGITUDE", "NAME OF THIS LOCATION"};
    for (std::size_t i = 0; i < c.typedHome.size(); ++i) {
      ASSERT_TRUE(session.waitForText(prompts[i])) << session.screenText();
      session.typeLine(c.typedHome[i]);
    }
    ASSERT_TRUE(session.waitForText("Change Home Location (Y/N) ▄")) << session.screenText();
    session.type("N");
  } else {
    session.type("N");
  }
  session.type("DU");
  ASSERT_TRUE(session.waitForText("PLEASE ENTER HOME CALL SIGN")) << session.screenText();
  session.typeLine("W1AW");
  ASSERT_TRUE(session.waitForText("52 = ALL STATES", kRunDeadline)) << session.screenText();
  session.typeLine("7");
  ASSERT_TRUE(session.waitForText(kClosingPrompt, kRunDeadline)) << session.screenText();
  std::vector<std::string> shown = resultRows(session.capture());
  session.type("E");
  EXPECT_EQ(session.waitForExit(), 0);

  std::vector<std::string> arguments = {kBinary, "--list", "--state=CONNECTICUT", "--call=W1AW"};
  arguments.insert(arguments.end(), c.options.begin(), c.options.end());
  ProcessResult listed = runProcess(arguments);
  ASSERT_EQ(listed.status, 0) << listed.errors;
  EXPECT_EQ(listed.errors, "");
  std::vector<std::string> lines = splitLines(listed.output);
  EXPECT_EQ(lines.front(), "ANTENNA BEAM HEADINGS AND DISTANCE FOR : W1AW");
  ASSERT_EQ(shown.size(), 9u) << session.screenText();
  EXPECT_EQ(resultRows(lines), shown);
}

INSTANTIATE_TEST_SUITE_P(Homes, ListForScriptsRows,
                         ::testing::Values(SameRowsCase{"BuiltInHome", {}, {}},
                                           SameRowsCase{"TypedHome",
                                                        {"41,43.75,N", "72,42.5,W", "NEWINGTON"},
                                                        {"--home=FN31pr"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The program a user starts lists with nothing beside it, and loads neither the terminal's
// nor the printer's shared libraries, nor the shared C++ runtime.
TEST(ListForScripts, NeedsNothingButTheProgramItself) {
  TemporaryDirectory directory;
  std::filesystem::path alone = directory.path() / "beam-headings";
  std::filesystem::copy_file(kBinary, alone);

  ProcessResult listed = runProcess({alone.string(), "--list", "--format=csv"});
  EXPECT_EQ(listed.status, 0) << listed.errors;
  EXPECT_EQ(printedLines(listed.output).size(), 788u);

  ProcessResult needed = runProcess({"readelf", "--dynamic", alone.string()});
  ASSERT_EQ(needed.status, 0) << needed.errors;
  // Nor the shared C++ runtime, whose loading would cost more than the listing.
  for (std::string_view library : {"libncursesw", "libtinfo", "libutf8proc", "libcups", "libcairo",
                                   "libfontconfig", "libstdc++", "libgcc_s"})
    EXPECT_EQ(needed.output.find(library), std::string::npos) << library;

  // --help and --version need no helper program either.
  ProcessResult version = runProcess({alone.string(), "--version"});
  EXPECT_EQ(version.status, 0) << version.errors;
  EXPECT_TRUE(version.output.starts_with("beam-headings ")) << version.output;
  EXPECT_EQ(runProcess({alone.string(), "--help"}).status, 0);

  // Without its map program --map says so, rather than fail in silence.
  ProcessResult map =
      runProcess({alone.string(), "--map=" + (directory.path() / "m.svg").string()});
  EXPECT_EQ(map.status, 70);
  EXPECT_TRUE(map.errors.starts_with("beam-headings: cannot find beam-headings-map (looked in " +
                                     (directory.path() / "beam-headings-map").string()))
      << map.errors;
  EXPECT_EQ(splitLines(map.errors).size(), 1u) << map.errors;
}

TEST(ListForScripts, IsNamedWithItsOptionsInTheHelp) {
  ProcessResult help = runProcess({kBinary, "--help"});
  EXPECT_EQ(help.status, 0);
  for (std::string_view option :
       {"--list", "--home=POSITION", "--place=NAME", "--call=CALL", "--scope=international|us|both",
        "--state=NAME|NUMBER", "--format=text|csv|json", "--units=mi|km|nmi", "--no-header",
        "FN31pr", "40.78,-73.97"}) {
    EXPECT_NE(help.output.find(option), std::string::npos) << option;
  }
}

TEST(ListForScripts, RefusesBadInputWithOneLineOnStandardErrorAndStatusTwo) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{kBinary, "--list", "--home=FN3"},
        std::vector<std::string>{kBinary, "--list", "--format=xml"},
        std::vector<std::string>{kBinary, "--home=FN31"}}) {
    ProcessResult result = runProcess(arguments);
    EXPECT_EQ(result.status, 2) << arguments[1];
    EXPECT_EQ(result.output, "") << arguments[1];
    EXPECT_EQ(splitLines(result.errors).size(), 1u) << result.errors;
    EXPECT_TRUE(result.errors.starts_with("beam-headings: ")) << result.errors;
  }
}

TEST(ListForScripts, EndsQuietlyWhenItsReaderHasGone) {
  for (std::string format : {"--format=text", "--format=csv"}) {
    ProcessResult result = runWithoutReader({kBinary, "--list", format});
    EXPECT_EQ(result.status, 0) << format;
    EXPECT_EQ(result.errors, "") << format;
  }
  // What a script does: take the first lines and close the pipe.
  ProcessResult head = runProcess(
      {"bash", "-c", "set -o pipefail; \"$0\" --list --format=csv | head -n 3", kBinary});
  EXPECT_EQ(head.status, 0) << head.errors;
  EXPECT_EQ(head.errors, "");
  EXPECT_EQ(printedLines(head.output).size(), 3u) << head.output;
}

TEST(ListForScripts, ReportsAnOutputThatCannotBeWritten) {
  for (const char* option : {"--list", "--help", "--version"}) {
    ProcessResult result =
        runProcess({"sh", "-c", "exec \"$0\" \"$1\" >/dev/full", kBinary, option});
    EXPECT_EQ(result.status, 74) << option;
    EXPECT_EQ(result.errors, "beam-headings: standard output: No space left on device\n") << option;
  }
}

}  // namespace
}  // namespace beam::testing
