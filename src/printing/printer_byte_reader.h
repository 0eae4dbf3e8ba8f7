#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "printing/dot_matrix_paper.h"
#include "printing/report_bytes.h"

namespace beam {

// Bytes read as the printer reads them: its control codes move the paper, codes from
// 32 up are printed, and it passes over the other codes below 32. A byte written as text
// is never a control code, though the printer would take its value as one.
class PrinterByteReader {
 public:
  enum class Kind { Code, Text };

  explicit PrinterByteReader(DotMatrixPaper& paper) : paper_(paper) {}

  void take(std::uint8_t byte, Kind kind = Kind::Code);

 private:
  DotMatrixPaper& paper_;
  bool escape_ = false;
};

// The report's bytes as the sheets they come out of the printer on.
std::vector<PrintedPage> printedPages(const ReportBytes& report, int linesPerSheet);
std::vector<PrintedPage> printedPages(std::string_view report, int linesPerSheet);

}  // namespace beam
