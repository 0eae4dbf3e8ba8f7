#include "printing/printer_channel.h"

#include "printing/printer_codes.h"

namespace beam {

void PrinterChannel::send(std::uint8_t code) {
  emit(code);
  if (code == printer_code::kCarriageReturn) {
    // A carriage return always takes a line feed with it.
    emit(printer_code::kLineFeed);
    position_ = 0;
  } else if (code >= printer_code::kFirstPrinted && ++position_ >= kLineWidth) {
    emit(13);
    emit(printer_code::kLineFeed);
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
