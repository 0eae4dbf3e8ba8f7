#include "printing/paper.h"

#include <gtest/gtest.h>

#include <string>

namespace beam {
namespace {

TEST(PaperTest, MediaNamesInAnyCase) {
  const struct {
    std::string_view name;
    const Paper* paper;  // nullptr: not a known sheet
  } cases[] = {
      {"A4", &kA4Paper},
      {"a4", &kA4Paper},
      {"iso_a4_210x297mm", &kA4Paper},
      {"ISO_A4_210X297MM", &kA4Paper},
      {"na_letter_8.5x11in", &kLetterPaper},
      {"Letter", &kLetterPaper},
      {"LETTER", &kLetterPaper},
      {"na_legal_8.5x14in", &kLegalPaper},
      {"legal", &kLegalPaper},
      {"iso_a5_148x210mm", &kA5Paper},
      {"A5", &kA5Paper},
      {"tabloid", nullptr},
      {"a4x", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    const NamedPaper* named = namedPaper(c.name);
    ASSERT_EQ(named != nullptr, c.paper != nullptr);
    if (named != nullptr) {
      EXPECT_EQ(named->paper, *c.paper);
    }
  }
}

// The table's sizes are the ones their names describe, as a spooler measures them.
TEST(PaperTest, SizesAgreeWithTheirNames) {
  EXPECT_NEAR(paperOfHundredthsOfMm(21000, 29700).width, kA4Paper.width, 0.001);
  EXPECT_NEAR(paperOfHundredthsOfMm(21000, 29700).height, kA4Paper.height, 0.001);
  EXPECT_NEAR(paperOfHundredthsOfMm(14800, 21000).width, kA5Paper.width, 0.001);
  EXPECT_NEAR(paperOfHundredthsOfMm(14800, 21000).height, kA5Paper.height, 0.001);
  EXPECT_NEAR(paperOfHundredthsOfMm(21590, 35560).height, kLegalPaper.height, 0.001);
  EXPECT_NEAR(paperOfHundredthsOfMm(21590, 27940).width, kLetterPaper.width, 0.001);
}

// Six lines to the inch while a page fits, closer down to nine to the inch, then lines
// go on to the next sheet; the columns centred whatever the sheet.
TEST(PaperTest, LinePitchFitsTheLongestPage) {
  const struct {
    const char* name;
    Paper paper;
    int lines;
    double pitch;
    int linesPerPage;
  } cases[] = {
      {"a full report page on Letter", kLetterPaper, 60, 12, 60},
      {"a wrapped header on Letter", kLetterPaper, 62, 720.0 / 62, 62},
      {"a full page on A5", kA5Paper, 60, (kA5Paper.height - 72) / 60, 60},
      {"a page too long for A5", kA5Paper, 70, 8, 65},
      {"a full page on Legal", kLegalPaper, 60, 12, 78},
      {"a full page on A4", kA4Paper, 60, 12, 64},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PageGrid grid = pageGridFor(c.paper, 80, c.lines, 70);
    EXPECT_NEAR(grid.linePitch, c.pitch, 1e-9);
    EXPECT_EQ(grid.linesPerPage, c.linesPerPage);
    EXPECT_NEAR(2 * grid.left + 70 * grid.columnWidth, c.paper.width, 1e-9);
  }
}

}  // namespace
}  // namespace beam
