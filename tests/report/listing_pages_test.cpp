/*
 * Checks how a printed listing is cut into pages of 55 rows. A test plays a whole listing through
 * the fixture, parses the bytes left in the port with PrintedReport, and compares the rows per
 * page, the header blocks and the line count the run ends with. The full listings are also held
 * row by row against what the screen showed. The last two tests cover a run on the display alone
 * and a printer that fails inside a row.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "console/program_exit.h"
#include "support/listing_fixture.h"

namespace beam {
namespace {

using testing::ListingFixture;
using testing::PrintedReport;

// Takes the number of 55-row pages and the rows on the last page: pagesOf(6, 41) is six 55s and a
// 41, 371 rows in all.
std::vector<int> pagesOf(int fullPages, int lastPage) {
  std::vector<int> pages(fullPages, 55);
  pages.push_back(lastPage);
  return pages;
}

struct ListingPagesTest : ListingFixture {
  // The rows as the screen showed them, to compare with the printed ones.
  std::vector<std::string> screenRows() const {
    std::vector<std::string> texts;
    for (const auto& row : rows)
      texts.push_back(row.text);
    return texts;
  }
  // Drops trailing spaces, so that a printed line and a screen row are compared by their visible
  // text.
  static std::string trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ')
      text.pop_back();
    return text;
  }
  std::vector<std::string> printedRows() const {
    std::vector<std::string> texts;
    for (const std::string& line : PrintedReport(port.bytes()).allRows())
      texts.push_back(trimmed(line));
    return texts;
  }
};

TEST_F(ListingPagesTest, InternationalReportChangesPageEvery55Rows) {
  run(ListingScope::International, OutputDevice::Printer);
  PrintedReport report(port.bytes());
  EXPECT_EQ(report.rowsPerPage(), pagesOf(6, 41));  // new pages before rows 56, 111 ... 331
  EXPECT_EQ(report.headerBlocks(), 7);
  // The local report hides the fixture's member, hence the qualified name. The count is that of
  // the row to come: 41 rows on the last page leave 42.
  EXPECT_EQ(ListingFixture::report.printerLineCount(), 42);
  EXPECT_EQ(printedRows(), screenRows());

  // Each page after a form feed opens with the same header block as the first page.
  const std::string& bytes = port.bytes();
  ASSERT_TRUE(bytes.starts_with("\x8F\r\n"));
  // The block runs from behind the three bytes of the start line through the line end before the
  // first row, A2. Adding 2 keeps that CR LF, and subtracting 3 turns the end position into a
  // length.
  const std::string firstBlock = bytes.substr(3, bytes.find("\r\nA2 ") + 2 - 3);
  int pageChanges = 0;
  for (std::size_t at = bytes.find("\x8C\r\n"); at != std::string::npos;
       at = bytes.find("\x8C\r\n", at + 1)) {
    EXPECT_EQ(bytes.substr(at + 3, firstBlock.size()), firstBlock);
    ++pageChanges;
  }
  EXPECT_EQ(pageChanges, 6);
}

TEST_F(ListingPagesTest, BothListsRunOnTheSamePageAcrossTheSwitch) {
  run(ListingScope::Both, OutputDevice::Printer);
  PrintedReport report(port.bytes());
  // 14 x 55 + 17 = 787, the 371 international and 416 U.S. rows counted straight through, so the
  // switch of lists starts no page of its own.
  EXPECT_EQ(report.rowsPerPage(), pagesOf(14, 17));
  EXPECT_EQ(report.headerBlocks(), 15);
  // Row 372, the first U.S. row, is row 42 of the seventh page.
  ASSERT_EQ(report.pages.size(), 15u);
  EXPECT_TRUE(report.pages[6].rows[41].starts_with("KH6      HAWAII              HILO"));
  EXPECT_EQ(printedRows(), screenRows());
}

TEST_F(ListingPagesTest, AllUnitedStatesRecords) {
  run(ListingScope::UnitedStates, OutputDevice::Printer, "ALL");
  PrintedReport report(port.bytes());
  EXPECT_EQ(report.rowsPerPage(), pagesOf(7, 31));
  EXPECT_EQ(report.headerBlocks(), 8);
  EXPECT_EQ(printedRows(), screenRows());
}

// A page is full after its 55th row: the change comes before a row when the count is
// exactly 56, never earlier.
struct BoundaryCase {
  int countAtStart;
  std::vector<int> rowsPerPage;
  int countAtEnd;
};

std::ostream& operator<<(std::ostream& out, const BoundaryCase& c) {
  return out << "from row " << c.countAtStart;
}

class PageBoundaryTest : public ListingPagesTest,
                         public ::testing::WithParamInterface<BoundaryCase> {};

TEST_P(PageBoundaryTest, SeventeenTexasRows) {
  startAtRow = GetParam().countAtStart;
  run(ListingScope::UnitedStates, OutputDevice::Printer, "TEXAS");
  EXPECT_EQ(PrintedReport(port.bytes()).rowsPerPage(), GetParam().rowsPerPage);
  EXPECT_EQ(report.printerLineCount(), GetParam().countAtEnd);
}

// From 39, the 17 rows use counts 39 to 55 and leave 56, but no further row comes to change the
// page. From 40, sixteen rows reach 55 and the last one opens a page, leaving 2. From 56 the
// change comes before the first row, so the first page has none.
INSTANTIATE_TEST_SUITE_P(Counts, PageBoundaryTest,
                         ::testing::Values(BoundaryCase{1, {17}, 18},
                                           BoundaryCase{39, {17}, 56},  // ends a page at 55
                                           BoundaryCase{40, {16, 1}, 2},
                                           BoundaryCase{56, {0, 17}, 18}));

TEST_F(ListingPagesTest, DisplayRunSendsNothingToThePrinter) {
  pass.run(settings, DEFAULT_HOME);  // International on the display
  EXPECT_EQ(rows.size(), 371u);
  EXPECT_TRUE(port.bytes().empty());
  EXPECT_EQ(port.reportsBegun(), 0);
  EXPECT_EQ(report.printerLineCount(), 1);
}

TEST_F(ListingPagesTest, FailingPrinterStopsBeforeTheRowReachesTheScreen) {
  report.begin(settings.callSign, DEFAULT_HOME);
  // The limit builds on what begin has already sent, so the fault falls three bytes into the first
  // row, just after "A2 ".
  port.failAt(port.bytes().size() + 3, PrinterStatus::Fault);
  settings.outputDevice = OutputDevice::Printer;
  int status = -1;
  try {
    pass.run(settings, DEFAULT_HOME);
  } catch (const ProgramExit& exit) {
    status = exit.status;
  }
  EXPECT_EQ(status, exit_status::kFatalStop);
  EXPECT_TRUE(port.bytes().ends_with("A2 "));
  EXPECT_EQ(console.screen().rowText(10), "");
  EXPECT_TRUE(console.screen().rowText(11).starts_with("Device Fault at address "))
      << console.screen().rowText(11);
}

}  // namespace
}  // namespace beam
