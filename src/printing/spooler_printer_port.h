#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "printing/printer_port.h"
#include "printing/report_bytes.h"
#include "printing/spooler_connection.h"

namespace beam {

// Draws a report as PDF pages. Without draw, every destination gets the bytes.
struct PageRenderer {
  // Before the first row: empty when pages can be drawn, else one line that says what
  // is missing (a font). Unset: pages can always be drawn.
  std::function<std::string()> missing;
  // The pages on sheets of that size; nothing when they cannot be drawn.
  std::function<std::optional<std::string>(const ReportBytes& report, const Paper& paper)> draw;
};

// What prints through the spooler: the connection and the page drawing, which need the
// system's printing libraries. The program loads them only for a printer run.
struct SpoolerBackEnd {
  std::unique_ptr<SpoolerConnection> connection;
  PageRenderer pages;
  // Without a connection: why there is none, in one line for after the terminal is
  // given back.
  std::string problem;
};

// Called when the first report begins, never before: a run that never prints never
// loads the back end.
using SpoolerBackEndLoader = std::function<SpoolerBackEnd()>;

// The printer as the print spooler's default destination. The destination is looked at
// when a report begins; the report's bytes are then kept in memory, so that the listing
// never waits on the spooler, and handed over as one job when the report ends, or when
// the program's stop handling asks for it (a stop in the middle of a listing prints what
// was listed). A raw queue gets the bytes unchanged; any other destination gets them
// drawn as PDF pages.
class SpoolerPrinterPort : public PrinterPort {
 public:
  SpoolerPrinterPort(std::unique_ptr<SpoolerConnection> connection, PageRenderer renderPages);
  // The back end is loaded when the first report begins; one that cannot be is "Device
  // Unavailable", and notes() say why.
  explicit SpoolerPrinterPort(SpoolerBackEndLoader loadBackEnd);
  // A report still open is dropped: going away never waits on the spooler.
  ~SpoolerPrinterPort() override = default;

  SpoolerPrinterPort(const SpoolerPrinterPort&) = delete;
  SpoolerPrinterPort& operator=(const SpoolerPrinterPort&) = delete;

  // Does nothing: the spooler has no reset to ask for, and a run that never prints must
  // not reach it.
  void initialise() override {}
  PrinterStatus beginReport() override;
  PrinterStatus write(std::uint8_t byte) override;
  PrinterStatus writeCode(std::uint8_t byte) override;
  PrinterStatus endReport() override;

  // The lines for after the terminal is given back, one for each report: what became of
  // its job, or why it could not print and what to do about it (the spooler or its
  // default destination missing among them).
  const std::vector<std::string>& notes() const { return notes_; }

  // A report a stop cut short is handed over with what it holds, as endReport() would
  // hand it over; with no report open, nothing happens. A hand-over that the end request
  // cut short leaves its report open for this.
  PrinterStatus handOverCutShort();

  // See SpoolerConnection::watchForEnd().
  void watchForEnd(std::function<bool()> mustEnd);

 private:
  enum class State { Idle, Collecting, Failed };

  PrinterStatus fail(PrinterStatus status);
  PrinterStatus keep(std::uint8_t byte, bool code);
  PrinterStatus keepIfEnded(ReportBytes& report, SpoolerOutcome outcome);
  PrinterStatus submit();
  bool loaded();

  SpoolerBackEndLoader loadBackEnd_;
  std::function<bool()> mustEnd_;
  std::unique_ptr<SpoolerConnection> connection_;
  PageRenderer renderPages_;
  State state_ = State::Idle;
  Destination destination_;
  ReportBytes report_;
  PrinterStatus failure_ = PrinterStatus::Ready;
  std::vector<std::string> notes_;
};

// The status a failed exchange with the spooler stands for.
PrinterStatus printerStatusFor(SpoolerOutcome outcome);

// What a printer run lacks when the spooler cannot even be asked for the destination,
// for the line after the terminal is given back; empty for any other outcome.
inline constexpr std::string_view kNoSpooler =
    "no print spooler answered (install cups-daemon, or name a server in CUPS_SERVER or "
    "/etc/cups/client.conf)";
inline constexpr std::string_view kNoDestination =
    "the print spooler has no default destination (choose one with lpoptions -d NAME, "
    "from cups-client, or set PRINTER)";
std::string_view missingPartOf(SpoolerOutcome outcome);

}  // namespace beam
