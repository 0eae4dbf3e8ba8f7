/*
 * Writes a run's report through the printer channel: a start line, a header block at the top of
 * each page, the rows, and a closing notice. begin() has to come first, because it keeps the call
 * sign and home that the header of every later page repeats. The caller then asks nextRow() for
 * the channel once per row, which is also what counts rows and changes pages, and finishes with
 * end().
 */
#include "report/printer_report.h"

#include <array>
#include <string_view>

#include "listing/position_line.h"
#include "printing/printer_codes.h"

namespace beam {
namespace {

using printer_code::kReportEscape;
using printer_code::kReportFormFeed;
using printer_code::kReportShiftIn;
using printer_code::kReportShiftOut;

constexpr std::string_view kTitle = "      BEAM HEADINGS FOR ";
constexpr std::string_view kColumnHeading =
    "PFX      COUNTRY/STATE       CITY             SP      LP      MILES";
constexpr std::string_view kRule =
    "----------------------------------------------------------------------";
// Pins the widths at compile time: an edit that changes a length, such as losing the title's
// trailing space before the call sign, stops the build.
static_assert(kTitle.size() == 24 && kColumnHeading.size() == 67 && kRule.size() == 70);

// Lines 1 to 13 of the notice; its last line, the form feed, ejects the final page.
constexpr std::array<std::string_view, 13> kClosingNotice = {
    "",
    "",
    "",
    "",
    "",
    "",
    "BEAM-HEADINGS PROJECT, C/O ITS ISSUE TRACKER (SEE THE README)",
    "LATITUDE AND LONGITUDE DATA WAS TAKEN FROM THE 1982 ARRL ANTENNA HANDBOOK.",
    "PLEASE REPORT ANY ERRORS IN THE LATITUDE AND LONGITUDE DATA TO THE",
    "ABOVE ADDRESS.",
    "",
    "",
    "",
};

}  // namespace

void PrinterReport::begin(std::string_view callSign, const HomeLocation& home) {
  callSign_ = callSign;
  home_ = home;
  printerLineCount_ = 1;
  printer_.beginReport();
  printStartLine();
  printHeaderBlock(callSign_, home_);
}

PrintChannel& PrinterReport::nextRow() {
  // The row after a full page is never printed on it: the page changes first.
  if (printerLineCount_ == kRowsPerPage + 1) startNewPage();
  // Counts the row the caller is about to write. From a start of 1, the 55th call leaves 56, so
  // the 56th changes the page, which resets the count to 1, and leaves 2.
  ++printerLineCount_;
  return printer_;
}

void PrinterReport::end() {
  printClosingNotice();
  printer_.endReport();
}

void PrinterReport::printStartLine() {
  printer_.printCode(kReportShiftIn);
  printer_.endLine();
}

void PrinterReport::printHeaderBlock(std::string_view callSign, const HomeLocation& home) {
  printer_.printCode(kReportEscape);
  printer_.printCode(kReportShiftOut);
  printer_.printText(kTitle);
  printer_.printText(callSign);
  printer_.printCode(kReportEscape);
  printer_.endLine();

  writePositionLine(printer_, home);
  printer_.printText(kColumnHeading);
  printer_.endLine();
  printer_.printText(kRule);
  printer_.endLine();
}

void PrinterReport::startNewPage() {
  printerLineCount_ = 1;
  printer_.printCode(kReportFormFeed);
  printer_.endLine();
  printHeaderBlock(callSign_, home_);
}

void PrinterReport::printClosingNotice() {
  for (std::string_view line : kClosingNotice) {
    printer_.printText(line);
    printer_.endLine();
  }
  printer_.printCode(kReportFormFeed);
  printer_.endLine();
}

}  // namespace beam
