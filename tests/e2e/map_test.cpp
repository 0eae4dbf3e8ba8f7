// `beam-headings --map` as a user runs it: a map from a grid locator, PDF on standard
// output, and bad input refused before any file is made.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>

#include "support/process.h"
#include "support/temporary_directory.h"

namespace beam::testing {
namespace {

// Drives the built program as a child process and judges it from outside: its exit status, its two
// output streams and the files it leaves. Tests that need a file give the map a temporary
// directory of their own, so a look at that directory shows what the run left behind. Finished
// PDFs are read back with pdfinfo and pdftotext, which must be installed. Apart from the path to
// the program the tests share no state and can run in any order.
const std::string kBinary = BEAM_BINARY;

TEST(MapCommandLine, DrawsAOnePageMapFromAGridLocator) {
  TemporaryDirectory directory("beam-map");
  const std::string pdf = (directory.path() / "map.pdf").string();
  // FN31pr works out by hand as follows. Longitude: F, 3 and p give -180 + 100 + 6 degrees + 75
  // minutes, or 72 DEG 45 MIN W, and half a 5 minute square brings it to 42.5. Latitude: N, 1 and
  // r give -90 + 130 + 1 degrees + 42.5 minutes, and half of 2.5 minutes makes 41 DEG 43.75 MIN N.
  const ProcessResult run = runProcess({kBinary, "--map=" + pdf, "--home=FN31pr", "--call=W1AW"});
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.output, "");
  const ProcessResult info = runProcess({"pdfinfo", pdf});
  EXPECT_NE(info.output.find("Pages:           1\n"), std::string::npos) << info.output;
  const ProcessResult text = runProcess({"pdftotext", "-layout", pdf, "-"});
  EXPECT_NE(text.output.find("BEAM HEADINGS FOR W1AW"), std::string::npos) << text.output;
  // The locator's centre, as the listing's header line writes it.
  EXPECT_TRUE(
      std::regex_search(text.output, std::regex(R"(41 DEG +43\.75 MIN N +72 DEG +42\.5 +MIN W)")))
      << text.output;
}

TEST(MapCommandLine, WritesPdfToStandardOutputForADash) {
  // Here the dash is an argument of its own after --map, while other tests join the value with an
  // equals sign.
  const ProcessResult run =
      runProcess({kBinary, "--scope=international", "--map", "-", "--paper=letter"});
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.output.substr(0, 5), "%PDF-");
}

// The paths carry the figures --to prints for the same target from the same home, and
// the night side names its moment.
TEST(MapCommandLine, DrawsThePathsToATargetAndTheNightSide) {
  TemporaryDirectory directory("beam-map");
  const std::string pdf = (directory.path() / "m.pdf").string();
  const ProcessResult run = runProcess(
      {kBinary, "--map=" + pdf, "--home=FN31pr", "--to=VK2", "--greyline=2027-03-20T12:00Z"});
  ASSERT_EQ(run.status, 0) << run.errors;
  // The home must be the same as in the map run above, or the figures could not agree.
  const ProcessResult to =
      runProcess({kBinary, "--to=VK2", "--home=FN31pr", "--format=csv", "--no-header"});
  ASSERT_EQ(to.status, 0) << to.errors;
  std::vector<std::string> fields;
  // With no comma left, find gives npos and min cuts it to the size, so the last field is kept
  // too. For "a,b" the start goes 0, 2, 4, and 4 is past the size of 3, which ends the loop.
  for (std::size_t at = 0; at <= to.output.size();) {
    const std::size_t comma = std::min(to.output.find(',', at), to.output.size());
    fields.push_back(to.output.substr(at, comma - at));
    at = comma + 1;
  }
  ASSERT_GE(fields.size(), 11u) << to.output;
  // prefix,area,city,latitude,longitude,short_path,long_path,miles,list,locator,long_path_miles
  const std::string shortPath = fields[5], longPath = fields[6], miles = fields[7],
                    longMiles = fields[10];
  // In the order drawn, each header line whole.
  const ProcessResult text = runProcess({"pdftotext", "-raw", pdf, "-"});
  // Line breaks and runs of blanks become one space, so the searches below don't depend on how
  // pdftotext breaks the lines.
  const std::string words = std::regex_replace(text.output, std::regex(R"(\s+)"), " ");
  EXPECT_NE(words.find("GREY LINE AT 2027-03-20 12:00 UTC"), std::string::npos) << words;
  EXPECT_NE(words.find("VK2 SHORT PATH " + shortPath + " DEG " + miles + " MI LONG PATH " +
                       longPath + " DEG " + longMiles + " MI"),
            std::string::npos)
      << words;
}

TEST(MapCommandLine, RefusesATargetItCannotReadWritingNothing) {
  TemporaryDirectory directory("beam-map");
  const ProcessResult run =
      runProcess({kBinary, "--map=" + (directory.path() / "m.pdf").string(), "--to=91,0"});
  // A latitude of 91 is past the pole. As a target it gives 65, whereas the same value for --home
  // gives 2 in the last test.
  EXPECT_EQ(run.status, 65);
  EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
  EXPECT_TRUE(std::filesystem::is_empty(directory.path()));
}

// SIGTERM at any moment of a run: the map is written whole or not at all, an older one
// is left as it was, and no temporary file stays beside it.
TEST(MapCommandLine, LeavesNoTemporaryFileWhenEndedWhileItWrites) {
  TemporaryDirectory directory("beam-map");
  const std::filesystem::path png = directory.path() / "map.png";
  // The old map also keeps the check on names simple: map.png must be there even when a run ends
  // before writing anything. The temporary stream closes at the end of this statement, before the
  // first run starts.
  std::ofstream(png) << "the old map";
  int ended = 0;
  // The signal comes after 0, 2, 4 and so on up to 78 ms, to fall at different stages of a run.
  for (int delay = 0; delay < 40; ++delay) {
    const pid_t pid =
        startProcess({kBinary, "--map=" + png.string(), "--home=FN31pr"}, childEnvironment(), 2);
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(2 * delay));
    ::kill(pid, SIGTERM);
    const int status = waitForProcess(pid);
    // Status 0 means the run finished before the signal took effect; 128 + SIGTERM means the
    // signal ended it.
    ASSERT_TRUE(status == 0 || status == 128 + SIGTERM) << status;
    if (status != 0) ++ended;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory.path()))
      names.push_back(entry.path().filename().string());
    ASSERT_EQ(names, std::vector<std::string>{"map.png"}) << "after " << 2 * delay << " ms";
  }
  // If every run had finished first, the loop would have shown nothing about being ended early.
  EXPECT_GT(ended, 0);
}

TEST(MapCommandLine, EndsQuietlyWhenThePipesReaderGoesAway) {
  const ProcessResult run = runWithoutReader({kBinary, "--map=-"});
  // By default SIGPIPE ends a process that writes to a pipe without a reader, so a status of 0 has
  // to be the program's own doing.
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.errors, "");
}

TEST(MapCommandLine, RefusesBadInputWithStatusTwoAndNoFile) {
  const struct {
    const char* name;
    std::vector<std::string> options;
  } cases[] = {
      {"an unknown extension", {"--map=MAP"}},
      {"a home out of range", {"--map=MAP.pdf", "--home=91,0"}},
      {"an unknown paper", {"--map=MAP.pdf", "--paper=a3"}},
      {"an unknown unit", {"--map=MAP.pdf", "--units=furlongs"}},
      {"an unknown option", {"--map=MAP.pdf", "--colour"}},
      {"the map named twice", {"--map=MAP.pdf", "--map=MAP.png"}},
  };
  for (const auto& c : cases) {
    // A new directory for each case, so a file left by one can't fail the next.
    TemporaryDirectory directory("beam-map");
    std::vector<std::string> arguments{kBinary};
    // Taken by value because the replacement below changes it.
    for (std::string option : c.options) {
      // The search is case-sensitive, so it finds the placeholder and not the option's name:
      // --map=MAP.pdf becomes --map=, the directory, then /map.pdf.
      const std::size_t at = option.find("MAP");
      if (at != std::string::npos) option.replace(at, 3, (directory.path() / "map").string());
      arguments.push_back(option);
    }
    const ProcessResult run = runProcess(arguments);
    EXPECT_EQ(run.status, 2) << c.name;
    EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << c.name << run.errors;
    EXPECT_TRUE(std::filesystem::is_empty(directory.path())) << c.name;
  }
}

}  // namespace
}  // namespace beam::testing
