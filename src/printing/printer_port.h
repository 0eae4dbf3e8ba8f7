#pragma once

#include <cstdint>

namespace beam {

// What the printer reports after each byte it was handed.
enum class PrinterStatus {
  Ready,
  PaperLow,     // out of paper by the printer's word, yet still taking data: no failure
  Unavailable,  // there is no printer to send to at all
  TimeOut,
  Fault,       // an input/output error
  OutOfPaper,  // out of paper, and no longer taking data
};

// The printer as a byte stream with a status per byte. The print channel is the only
// writer; the real connection (the print spooler) is one implementation of it.
class PrinterPort {
 public:
  virtual ~PrinterPort() = default;

  // The reset request made once at program start. Must not block or fail visibly; a
  // printer with nothing to reset does nothing.
  virtual void initialise() = 0;

  // A report begins (its start line): the printer is looked at now, so that a printer
  // that cannot print stops the program before any row is listed.
  virtual PrinterStatus beginReport() = 0;

  // Hands one byte to the printer, unchanged, and returns the status seen after it.
  virtual PrinterStatus write(std::uint8_t byte) = 0;
  // The same for a byte the report wrote as one of its own control codes, not as text;
  // a printer that takes bytes only sees no difference.
  virtual PrinterStatus writeCode(std::uint8_t byte) { return write(byte); }

  // The report in progress is complete (after its closing notice): let it print. The
  // status tells whether it could be handed over. The next report begins anew.
  virtual PrinterStatus endReport() = 0;
};

}  // namespace beam
