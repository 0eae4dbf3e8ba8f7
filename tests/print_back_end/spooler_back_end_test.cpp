// The pages the back end hands the spooler, put through the filters a CUPS queue runs on
// its way to a PostScript or PDF printer (cups-pdf among them): cups-filters' pdftopdf,
// then Ghostscript's ps2write as the pdftops filter runs it, then back to PDF as cups-pdf
// makes it. The text must come out as text, in the font the pages were drawn with.
#include "print_back_end/spooler_back_end.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "printing/paper.h"
#include "support/process.h"
#include "support/temporary_directory.h"
#include "support/whole_report.h"

namespace beam {
namespace {

namespace fs = std::filesystem;
using testing::runProcess;

constexpr const char* kPdfToPdf = "/usr/lib/cups/filter/pdftopdf";

// Runs one step of the chain; its output file, or nothing (with a failure) when it failed.
bool step(const std::vector<std::string>& arguments, const fs::path& output = {}) {
  const testing::ProcessResult result = runProcess(arguments);
  if (result.status != 0) {
    ADD_FAILURE() << arguments.front() << " failed (" << result.status << "): " << result.errors;
    return false;
  }
  if (!output.empty()) std::ofstream(output, std::ios::binary) << result.output;
  return true;
}

struct ChainCase {
  const char* name;
  Paper paper;
};

class FilterChainTest : public ::testing::TestWithParam<ChainCase> {};

INSTANTIATE_TEST_SUITE_P(Papers, FilterChainTest,
                         ::testing::Values(ChainCase{"Letter", kLetterPaper},
                                           ChainCase{"A4", kA4Paper}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(FilterChainTest, ThePagesKeepTheirTextThroughTheSpoolersFilters) {
  if (access(kPdfToPdf, X_OK) != 0) GTEST_SKIP() << kPdfToPdf << " is missing (cups-filters)";
  SpoolerBackEnd backEnd = makeSpoolerBackEnd();
  ASSERT_EQ(backEnd.pages.missing(), "");
  const std::optional<std::string> pages = backEnd.pages.draw(
      testing::markedPrinterReport(ListingScope::International), GetParam().paper);
  ASSERT_TRUE(pages);

  const testing::TemporaryDirectory scratch("beam-chain");
  const fs::path drawn = scratch.path() / "drawn.pdf";
  const fs::path wrapped = scratch.path() / "wrapped.pdf";
  const fs::path postScript = scratch.path() / "job.ps";
  const fs::path printed = scratch.path() / "printed.pdf";
  std::ofstream(drawn, std::ios::binary) << *pages;
  ASSERT_TRUE(step({kPdfToPdf, "1", "user", "report", "1", "", drawn.string()}, wrapped));
  ASSERT_TRUE(
      step({"gs", "-q", "-dBATCH", "-dNOPAUSE", "-dSAFER", "-sDEVICE=ps2write", "-dLanguageLevel=2",
            "-r300", "-sOutputFile=" + postScript.string(), wrapped.string()}));
  ASSERT_TRUE(step({"gs", "-q", "-dBATCH", "-dNOPAUSE", "-dSAFER", "-sDEVICE=pdfwrite",
                    "-sOutputFile=" + printed.string(), postScript.string()}));

  const std::string fonts = runProcess({"pdffonts", printed.string()}).output;
  EXPECT_NE(fonts.find("DejaVuSansMono"), std::string::npos) << fonts;
  const std::string text = runProcess({"pdftotext", "-layout", printed.string(), "-"}).output;
  EXPECT_NE(text.find("BEAM HEADINGS FOR HZ1AB"), std::string::npos) << text.substr(0, 400);
  EXPECT_NE(text.find("PFX      COUNTRY/STATE       CITY             SP      LP      MILES"),
            std::string::npos);
  EXPECT_NE(text.find("A2       BOTSWANA            GABORONE         204     24      3664"),
            std::string::npos);
  EXPECT_NE(text.find("ABOVE ADDRESS."), std::string::npos);
  // A page as one picture would be hundreds of kilobytes of image data.
  EXPECT_LT(fs::file_size(printed), 200'000u);
}

}  // namespace
}  // namespace beam
