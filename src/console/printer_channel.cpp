/*
 * Counts columns as bytes go to the port, whose failures end in a fatal stop.
 */
#include "console/printer_channel.h"

namespace beam {

void PrinterChannel::send(std::uint8_t code) {
  emit(code);
  if (code == 13) {
    // A carriage return always takes a line feed with it.
    emit(10);
    position_ = 0;
  } else if (code >= 32 && ++position_ >= kLineWidth) {
    // The 80th printable character ends the line at once, so position_ stays below 80.
    emit(13);
    emit(10);
    position_ = 0;
  }
}

void PrinterChannel::emit(std::uint8_t byte) {
  PrinterStatus status = port_.write(byte);
  if (status.unavailable) console_.fatalStop("Device Unavailable");
  // Must precede the plain ioError test, which would call it a fault; paperOut alone does not
  // stop.
  if (status.paperOut && status.ioError) console_.fatalStop("Out of Paper");
  if (status.ioError) console_.fatalStop("Device Fault");
  if (status.timeOut) console_.fatalStop("Device Timeout");
}

}  // namespace beam
