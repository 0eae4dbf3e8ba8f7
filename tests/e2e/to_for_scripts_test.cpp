// `beam-headings --to` as a script runs it, with the country file Debian installs.
#include <gtest/gtest.h>

#include <string>

#include "support/process.h"

namespace beam::testing {
namespace {

// Runs the built program once with a target as an argument and once with targets piped in,
// checking exit status, error text and fragments of standard output.
const std::string kBinary = BEAM_BINARY;

TEST(ToForScripts, GivesACallSignsEntityZonesAndBothHeadings) {
  ProcessResult result = runProcess({kBinary, "--to=JA1XYZ", "--home=FN31pr"});
  EXPECT_EQ(result.status, 0) << result.errors;
  EXPECT_EQ(result.errors, "");
  // The leading newline pins the row to the start of a line; the two headings are opposite, 335 -
  // 180 = 155.
  EXPECT_NE(result.output.find("\nJA1XYZ   Japan                                335     155     "),
            std::string::npos)
      << result.output;
  EXPECT_NE(result.output.find("\n          Japan, CQ ZONE 25, ITU ZONE 45, AS\n"),
            std::string::npos)
      << result.output;
}

TEST(ToForScripts, ReadsTargetsFromAPipeAndSaysWhichItCouldNotRead) {
  // The shell takes the argument after the script as $0, so the binary's path needs no quoting
  // inside the script.
  ProcessResult result =
      runProcess({"sh", "-c",
                  "printf 'DL/K1ABC\\nQQ1ABC\\nPM95\\n' | exec \"$0\" --to=- --format=csv "
                  "--no-header",
                  kBinary});
  EXPECT_EQ(result.status, 65);
  EXPECT_EQ(result.errors, "beam-headings: --to: no country for 'QQ1ABC'\n");
  EXPECT_NE(result.output.find(",DL/K1ABC,call,Fed. Rep. of Germany,14,28,EU,cty\r\n"),
            std::string::npos)
      << result.output;
  // PM95 follows the refused QQ1ABC and still gets its row; the five fields that DL/K1ABC fills
  // after its kind stay empty for a locator.
  EXPECT_NE(result.output.find(",PM95,locator,,,,,\r\n"), std::string::npos) << result.output;
}

}  // namespace
}  // namespace beam::testing
