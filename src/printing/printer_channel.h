#pragma once

#include "console/console.h"
#include "console/print_channel.h"
#include "printing/printer_codes.h"
#include "printing/printer_port.h"

namespace beam {

// The print channel on the printer: bytes go out unchanged, one at a time, and the
// printer's status after each byte decides whether the program can go on.
class PrinterChannel final : public PrintChannel {
 public:
  PrinterChannel(PrinterPort& port, Console& console) : port_(port), console_(console) {}

  // The printer's reset request, made once at program start.
  void initialise() { port_.initialise(); }
  // A report begins: the printer is checked before anything of it is printed.
  void beginReport();
  // The report is complete and goes to the printer; the next one begins anew.
  void endReport();

  // The report's own control codes, placed as a text item of the same bytes would be:
  // the printer takes them as such, and the page drawing never mistakes them for text.
  void printCode(std::string_view codes);

  void endLine() override { sendCode(printer_code::kCarriageReturn); }
  int printPosition() const override { return position_; }

 protected:
  void send(std::uint8_t code) override;

 private:
  void sendCode(std::uint8_t code);
  void emit(std::uint8_t byte);
  void emitCode(std::uint8_t byte);
  // Goes on when the printer can; otherwise ends the program with its message.
  void check(PrinterStatus status);

  PrinterPort& port_;
  Console& console_;
  int position_ = 0;  // bytes of codes 32 to 255 since the last carriage return
  bool writingCodes_ = false;
};

}  // namespace beam
