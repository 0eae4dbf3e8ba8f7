#pragma once

#include <string>
#include <string_view>

#include "console/print_channel.h"
#include "pathcalc/home_location.h"
#include "printing/printer_channel.h"

namespace beam {

// The printed report of a Printer run, and its one owner: the start line, a header
// block on every page, the page changes every 55 rows, and the closing notice. The main
// dialogue begins and ends it; the listing pass asks it for the channel of each row.
class PrinterReport {
 public:
  static constexpr int kRowsPerPage = 55;

  explicit PrinterReport(PrinterChannel& printer) : printer_(printer) {}

  // A new report for this call sign and home, which every header block of it shows:
  // the printer is checked, then the start line and the first header block go out.
  void begin(std::string_view callSign, const HomeLocation& home);
  // The channel to write the next row on; a full page is changed first.
  PrintChannel& nextRow();
  // The closing notice; the report is complete and goes to the printer.
  void end();

  // The number of the next row on the current page, from 1.
  int printerLineCount() const { return printerLineCount_; }
  // Goes on as though the current page already held rows up to this one.
  void setPrinterLineCount(int printerLineCount) { printerLineCount_ = printerLineCount; }

  // The parts of the frame, as begin(), nextRow() and end() send them.
  void printStartLine();
  void printHeaderBlock(std::string_view callSign, const HomeLocation& home);
  void startNewPage();
  void printClosingNotice();

 private:
  PrinterChannel& printer_;
  std::string callSign_;
  HomeLocation home_;
  int printerLineCount_ = 1;
};

}  // namespace beam
