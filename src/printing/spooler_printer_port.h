#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "printing/printer_port.h"
#include "printing/spooler_connection.h"

namespace beam {

// Draws a report as PDF pages on paper of the given media name (empty: the usual
// size); nothing when the pages cannot be drawn.
using PageRenderer =
    std::function<std::optional<std::string>(std::string_view report, std::string_view media)>;

// The printer as the print spooler's default destination. The destination is looked at
// when a report begins; the report's bytes are then kept in memory, so that the listing
// never waits on the spooler, and handed over as one job when the report ends, or when
// the program's stop handling asks for it (a stop in the middle of a listing prints what
// was listed). A raw queue gets the bytes unchanged; any other destination gets them
// drawn as PDF pages.
class SpoolerPrinterPort : public PrinterPort {
 public:
  SpoolerPrinterPort(std::unique_ptr<SpoolerConnection> connection, PageRenderer renderPages);
  // A report still open is dropped: going away never waits on the spooler.
  ~SpoolerPrinterPort() override = default;

  SpoolerPrinterPort(const SpoolerPrinterPort&) = delete;
  SpoolerPrinterPort& operator=(const SpoolerPrinterPort&) = delete;

  // Does nothing: the spooler has no reset to ask for, and a run that never prints must
  // not reach it.
  void initialise() override {}
  PrinterStatus beginReport() override;
  PrinterStatus write(std::uint8_t byte) override;
  PrinterStatus endReport() override;

  // A report a stop cut short is handed over with what it holds, as endReport() would
  // hand it over; with no report open, nothing happens.
  PrinterStatus handOverCutShort();

  // See SpoolerConnection::watchForEnd().
  void watchForEnd(std::function<bool()> mustEnd);

 private:
  enum class State { Idle, Collecting, Failed };

  PrinterStatus fail(PrinterStatus status);
  PrinterStatus submit();

  std::unique_ptr<SpoolerConnection> connection_;
  PageRenderer renderPages_;
  State state_ = State::Idle;
  Destination destination_;
  std::string report_;
  PrinterStatus failure_ = PrinterStatus::Ready;
};

// The status a failed exchange with the spooler stands for.
PrinterStatus printerStatusFor(SpoolerOutcome outcome);

}  // namespace beam
