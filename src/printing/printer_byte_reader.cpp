/*
 * Turns a report's bytes into head motions and printed characters on the paper, whose sheets are
 * the result. Each byte comes marked as text or code, and only code bytes can move the paper or
 * start an escape, which is remembered from one call to the next.
 */
#include "printing/printer_byte_reader.h"

#include "printing/printer_codes.h"

namespace beam {

using printer_code::kCarriageReturn;
using printer_code::kEscape;
using printer_code::kFirstPrinted;
using printer_code::kFormFeed;
using printer_code::kLineFeed;
using printer_code::kShiftIn;
using printer_code::kShiftOut;
using printer_code::withBit7;

void PrinterByteReader::take(std::uint8_t byte, Kind kind) {
  if (kind == Kind::Text) {
    // Text drops a pending escape, so a later shift-out is not read as its second half.
    escape_ = false;
    if (byte >= kFirstPrinted) paper_.print(byte);
    return;
  }
  if (escape_) {
    escape_ = false;
    if (byte == kShiftOut || byte == withBit7(kShiftOut)) {
      paper_.move(PrinterMotion::DoubleWidth);
      return;
    }
    // An escape the printer does not know does nothing; the byte after it counts.
  }
  switch (byte) {
    case kCarriageReturn:
      paper_.move(PrinterMotion::CarriageReturn);
      return;
    case kLineFeed:
      paper_.move(PrinterMotion::LineFeed);
      return;
    case kFormFeed:
    case withBit7(kFormFeed):
      paper_.move(PrinterMotion::FormFeed);
      return;
    // The bit 7 form is missing here: it means double width only after an escape, and otherwise
    // goes to the default case.
    case kShiftOut:
      paper_.move(PrinterMotion::DoubleWidth);
      return;
    case kShiftIn:
    case withBit7(kShiftIn):
      paper_.move(PrinterMotion::NormalWidth);
      return;
    case kEscape:
    case withBit7(kEscape):
      // A second escape in a row arms this again, so the byte after it still counts as escaped.
      escape_ = true;
      return;
    default:
      break;
  }
  if (byte >= kFirstPrinted) paper_.print(byte);
}

std::vector<PrintedPage> printedPages(const ReportBytes& report, int linesPerSheet) {
  DotMatrixPaper paper(linesPerSheet);
  PrinterByteReader reader(paper);
  for (std::size_t i = 0; i < report.size(); ++i) {
    reader.take(static_cast<std::uint8_t>(report.bytes()[i]),
                report.isCode(i) ? PrinterByteReader::Kind::Code : PrinterByteReader::Kind::Text);
  }
  return std::move(paper).finish();
}

std::vector<PrintedPage> printedPages(std::string_view report, int linesPerSheet) {
  return printedPages(ReportBytes::asPrinterReadsThem(report), linesPerSheet);
}

}  // namespace beam
