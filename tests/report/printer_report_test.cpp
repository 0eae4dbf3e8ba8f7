#include "report/printer_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "printing/printer_channel.h"
#include "support/console_fixture.h"
#include "support/memory_printer_port.h"
#include "support/text_lines.h"
#include "support/whole_report.h"

namespace beam {
namespace {

using testing::ConsoleFixture;
using testing::MemoryPrinterPort;

// The two leading control bytes count as columns here: with the six spaces and the words they make
// up the 26 columns used before the call sign.
const std::string kTitleStart = "\x9B\x8E      BEAM HEADINGS FOR ";
const std::string kBuiltInPosition =
    "BASED ON   24 DEG  38 MIN N   46 DEG  43  MIN E   RIYADH SAUDI ARABIA";
const std::string kColumnHeading =
    "PFX      COUNTRY/STATE       CITY             SP      LP      MILES";
const std::string kRule(70, '-');

// The printed lines, each without its carriage return and line feed.
std::vector<std::string> linesOf(const std::string& bytes) {
  // An unfinished last line is reported as a failure, but the lines are still returned, so the
  // caller's own comparison shows as well. No output at all is accepted.
  EXPECT_TRUE(bytes.empty() || bytes.ends_with("\r\n")) << "the last line was not ended";
  return testing::printedLines(bytes);
}

// The members are built in the order they are declared, and each one takes the one before it, so
// port, channel and report must stay in this order.
struct PrinterReportTest : ConsoleFixture {
  MemoryPrinterPort port;
  PrinterChannel printer{port, console};
  PrinterReport report{printer};

  std::vector<std::string> printed() const { return linesOf(port.bytes()); }
};

TEST_F(PrinterReportTest, HeaderBlockWithTheBuiltInHome) {
  report.printHeaderBlock("W1AW", DEFAULT_HOME);
  EXPECT_EQ(port.bytes(), kTitleStart + "W1AW\x9B\r\n" + kBuiltInPosition + "\r\n" +
                              kColumnHeading + "\r\n" + kRule + "\r\n");
  EXPECT_EQ(kBuiltInPosition.size(), 69u);
  EXPECT_EQ(kBuiltInPosition.find("RIYADH"), 50u);  // column 51
}

// Uses a negative fraction of a degree, a lower-case letter and a zero to show that the values are
// printed as they are, with no sign turned into a hemisphere and no change of case.
TEST_F(PrinterReportTest, PositionLineFollowsTheHomeAsItStands) {
  HomeLocation home{-30.5f, 7, "s", 123, 0, "W", "CAPE MAY"};
  report.printHeaderBlock("", home);
  EXPECT_EQ(printed().at(1), "BASED ON  -30.5 DEG  7 MIN s   123 DEG  0  MIN W   CAPE MAY");
}

TEST_F(PrinterReportTest, StartLineIsByte143Alone) {
  report.printStartLine();
  EXPECT_EQ(port.bytes(), "\x8F\r\n");
}

// The title line uses 26 columns before the call sign, the built-in position line 50
// before the place name; what does not fit the rest of its line starts a new one.
struct FitCase {
  std::string callSign;
  std::string placeName;
  std::vector<std::string> firstLines;  // the lines up to the column heading
};

class HeaderFitTest : public PrinterReportTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(HeaderFitTest, LongTextsStartANewLine) {
  HomeLocation home = DEFAULT_HOME;
  home.placeName = GetParam().placeName;
  report.printHeaderBlock(GetParam().callSign, home);
  std::vector<std::string> lines = printed();
  std::vector<std::string> expected = GetParam().firstLines;
  expected.push_back(kColumnHeading);
  expected.push_back(kRule);
  EXPECT_EQ(lines, expected);
}

// Constants in one file are initialised from top to bottom, so this must stay below
// kBuiltInPosition. The cut leaves the 50 columns before the place name.
const std::string kPositionBeforeName = kBuiltInPosition.substr(0, 50);

// With 50 columns used, a name of 30 characters ends exactly at column 80: the channel ends the
// line there, and the report's own line end then leaves an empty one. A name of 31 would reach 81,
// so it moves to a new line as a whole.
INSTANTIATE_TEST_SUITE_P(
    Texts, HeaderFitTest,
    ::testing::Values(
        FitCase{"", "RIYADH SAUDI ARABIA", {kTitleStart + "\x9B", kBuiltInPosition}},
        // 54 characters fill the title line to column 80; the channel ends it there and
        // the closing byte stands alone on the next line.
        FitCase{std::string(54, 'K'),
                "X",
                {kTitleStart + std::string(54, 'K'), "\x9B", kPositionBeforeName + "X"}},
        FitCase{std::string(55, 'K'),
                "X",
                {kTitleStart, std::string(55, 'K') + "\x9B", kPositionBeforeName + "X"}},
        FitCase{"",
                std::string(30, 'N'),
                {kTitleStart + "\x9B", kPositionBeforeName + std::string(30, 'N'), ""}},
        FitCase{"",
                std::string(31, 'N'),
                {kTitleStart + "\x9B", kPositionBeforeName, std::string(31, 'N')}}));

TEST_F(PrinterReportTest, NewPageIsAFormFeedThenTheHeaderBlockAndCountsFromOne) {
  report.begin("DL1ABC", DEFAULT_HOME);
  const std::string firstBlock = port.bytes().substr(3);  // after the start line
  report.setPrinterLineCount(56);
  report.startNewPage();
  EXPECT_EQ(report.printerLineCount(), 1);
  EXPECT_EQ(port.bytes(), "\x8F\r\n" + firstBlock + "\x8C\r\n" + firstBlock);
}

// A call sign typed in letters that share their bytes with the report's codes (î, Ä, Å,
// ¢): on a raw printer the whole report keeps its seven pages and title lines.
TEST(RawReportTest, TypedLettersDoNotAddCodesToTheWholeReport) {
  const std::string raw =
      testing::markedPrinterReport(ListingScope::International, DEFAULT_HOME, "\x8C\x8E\x8F\x9B")
          .forRawPrinter();
  const std::vector<std::string> lines = linesOf(raw);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), kTitleStart + "iAAc\x9B"), 7);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "\x8C"), 7);
  EXPECT_EQ(std::count(raw.begin(), raw.end(), '\x8C'), 7);
  EXPECT_EQ(std::count(raw.begin(), raw.end(), '\x9B'), 14);
}

TEST_F(PrinterReportTest, ClosingNoticeEjectsThePage) {
  report.printClosingNotice();
  std::vector<std::string> lines = printed();
  ASSERT_EQ(lines.size(), 14u);
  for (int line : {1, 2, 3, 4, 5, 6, 11, 12, 13})
    EXPECT_EQ(lines[line - 1], "") << "line " << line;
  const std::string& address = lines[6];
  EXPECT_FALSE(address.empty());
  // The wording of the address is left open, but it may be no wider than the 74 characters of the
  // line printed below it.
  EXPECT_LE(address.size(), 74u);
  for (char c : address)
    EXPECT_FALSE(c >= 'a' && c <= 'z') << address;
  EXPECT_EQ(lines[7], "LATITUDE AND LONGITUDE DATA WAS TAKEN FROM THE 1982 ARRL ANTENNA HANDBOOK.");
  EXPECT_EQ(lines[8], "PLEASE REPORT ANY ERRORS IN THE LATITUDE AND LONGITUDE DATA TO THE");
  EXPECT_EQ(lines[9], "ABOVE ADDRESS.");
  EXPECT_EQ(lines[13], "\x8C");
}

}  // namespace
}  // namespace beam
