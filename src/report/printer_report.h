#pragma once

#include <string_view>

#include "console/printer_channel.h"
#include "pathcalc/home_location.h"

namespace beam {

// The frame of the printed report: header blocks, page changes, the closing notice.
class PrinterReport {
 public:
  explicit PrinterReport(PrinterChannel& printer) : printer_(printer) {}

  // The line that opens every printed report, before its first header block.
  void printStartLine();
  void printHeaderBlock(std::string_view callSign, const HomeLocation& home);
  void startNewPage(std::string_view callSign, const HomeLocation& home, int& printerLineCount);
  void printClosingNotice();

 private:
  PrinterChannel& printer_;
};

}  // namespace beam
