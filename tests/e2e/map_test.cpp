// `beam-headings --map` as a user runs it: a map from a grid locator, PDF on standard
// output, and bad input refused before any file is made.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>

#include "support/process.h"
#include "support/temporary_directory.h"

namespace beam::testing {
namespace {

const std::string kBinary = BEAM_BINARY;

TEST(MapCommandLine, DrawsAOnePageMapFromAGridLocator) {
  TemporaryDirectory directory("beam-map");
  const std::string pdf = (directory.path() / "map.pdf").string();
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
  const ProcessResult run =
      runProcess({kBinary, "--scope=international", "--map", "-", "--paper=letter"});
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.output.substr(0, 5), "%PDF-");
}

TEST(MapCommandLine, EndsQuietlyWhenThePipesReaderGoesAway) {
  const ProcessResult run = runWithoutReader({kBinary, "--map=-"});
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
    TemporaryDirectory directory("beam-map");
    std::vector<std::string> arguments{kBinary};
    for (std::string option : c.options) {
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
