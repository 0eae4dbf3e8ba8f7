#include "platform/qpdf/page_groups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "platform/cairo/page_renderer.h"
#include "printing/paper.h"
#include "support/process.h"
#include "support/temporary_directory.h"
#include "support/text_lines.h"
#include "support/whole_report.h"

namespace beam {
namespace {

namespace fs = std::filesystem;
using testing::runProcess;

// What poppler reads of a document, line by line: its metadata and pages' sizes, its
// fonts and its text; not the file's size nor the fonts' object numbers, which the edit
// changes.
std::vector<std::string> readBack(const std::string& pdf) {
  const testing::TemporaryDirectory scratch("beam-groups");
  const fs::path file = scratch.path() / "pages.pdf";
  std::ofstream(file, std::ios::binary) << pdf;
  std::vector<std::string> seen;
  for (std::string line :
       testing::splitLines(runProcess({"pdfinfo", "-f", "1", "-l", "99", file.string()}).output)) {
    if (!line.starts_with("File size:")) seen.push_back(line);
  }
  for (const std::string& line :
       testing::splitLines(runProcess({"pdffonts", file.string()}).output)) {
    seen.push_back(std::regex_replace(line, std::regex(R"( +\d+ +\d+$)"), ""));
  }
  for (std::string line :
       testing::splitLines(runProcess({"pdftotext", "-layout", file.string(), "-"}).output)) {
    seen.push_back(line);
  }
  return seen;
}

TEST(PageGroupsTest, OnlyThePageGroupsGo) {
  const std::optional<std::string> drawn =
      renderReportPages(testing::markedPrinterReport(ListingScope::Both), kA4Paper);
  ASSERT_TRUE(drawn);
  ASSERT_NE(drawn->find("/Group"), std::string::npos) << "cairo draws no page group any more";
  const std::optional<std::string> edited = withoutPageGroups(*drawn);
  ASSERT_TRUE(edited);
  EXPECT_EQ(edited->find("/Group"), std::string::npos);
  EXPECT_TRUE(edited->starts_with("%PDF-"));
  // Everything a reader sees is as it was, the creator named in the metadata included.
  const std::vector<std::string> before = readBack(*drawn);
  const std::vector<std::string> after = readBack(*edited);
  ASSERT_GT(before.size(), 800u);  // the fifteen pages of a Both listing
  const auto [differs, _] = std::mismatch(after.begin(), after.end(), before.begin(), before.end());
  EXPECT_TRUE(after == before) << "first difference: "
                               << (differs == after.end() ? "(end)" : *differs);
  EXPECT_NE(std::find(after.begin(), after.end(), "Creator:         beam-headings"), after.end());
  // The same pages give the same bytes.
  EXPECT_EQ(withoutPageGroups(*drawn), edited);
}

TEST(PageGroupsTest, WhatIsNoPdfGivesNothing) {
  EXPECT_EQ(withoutPageGroups(""), std::nullopt);
  EXPECT_EQ(withoutPageGroups("%PDF-1.5\nnot a document\n"), std::nullopt);
}

}  // namespace
}  // namespace beam
