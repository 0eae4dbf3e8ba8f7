#include "printing/printer_channel.h"

#include "printing/printer_codes.h"

namespace beam {

void PrinterChannel::printCode(std::string_view codes) {
  writingCodes_ = true;
  printText(codes);
  writingCodes_ = false;
}

void PrinterChannel::sendCode(std::uint8_t code) {
  writingCodes_ = true;
  send(code);
  writingCodes_ = false;
}

void PrinterChannel::send(std::uint8_t code) {
  if (writingCodes_) {
    emitCode(code);
  } else {
    emit(code);
  }
  // The line ends the channel makes are its own codes, whatever the item was.
  if (code == printer_code::kCarriageReturn) {
    // A carriage return always takes a line feed with it.
    emitCode(printer_code::kLineFeed);
    position_ = 0;
  } else if (code >= printer_code::kFirstPrinted && ++position_ >= kLineWidth) {
    emitCode(printer_code::kCarriageReturn);
    emitCode(printer_code::kLineFeed);
    position_ = 0;
  }
}

void PrinterChannel::beginReport() {
  check(port_.beginReport());
}

void PrinterChannel::endReport() {
  check(port_.endReport());
}

void PrinterChannel::emit(std::uint8_t byte) {
  check(port_.write(byte));
}

void PrinterChannel::emitCode(std::uint8_t byte) {
  check(port_.writeCode(byte));
}

void PrinterChannel::check(PrinterStatus status) {
  if (status == PrinterStatus::Ready || status == PrinterStatus::PaperLow) return;
  // A wait on the printer cut short by a signal or a lost terminal ends as such.
  console_.checkEndRequest();
  switch (status) {
    case PrinterStatus::Ready:
    case PrinterStatus::PaperLow:
      return;
    case PrinterStatus::Unavailable:
      console_.fatalStop("Device Unavailable");
    case PrinterStatus::OutOfPaper:
      console_.fatalStop("Out of Paper");
    case PrinterStatus::Fault:
      console_.fatalStop("Device Fault");
    case PrinterStatus::TimeOut:
      console_.fatalStop("Device Timeout");
  }
}

}  // namespace beam
