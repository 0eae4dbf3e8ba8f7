#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include "console/printer/printer_port.h"
#include "console/printer/spooler_connection.h"

namespace beam {

// How long any one spooler request may go unanswered before it counts as a time-out.
inline constexpr std::chrono::milliseconds kSpoolerAnswerTimeout{5000};

// A spooler connection through libcups to the default destination, on a connection of
// its own whose every request is bounded by answerTimeout.
std::unique_ptr<SpoolerConnection> makeCupsSpoolerConnection(
    std::chrono::milliseconds answerTimeout = kSpoolerAnswerTimeout);

// The printer as the print spooler's default destination: every report is one raw job,
// opened by its first byte and closed by endReport(). Nothing touches the spooler until
// the first byte, so a run that never prints never connects.
class CupsPrinterPort : public PrinterPort {
 public:
  CupsPrinterPort();
  explicit CupsPrinterPort(std::unique_ptr<SpoolerConnection> connection);
  // A report still open is finished with what was sent, or cancelled when it cannot be.
  ~CupsPrinterPort() override;

  CupsPrinterPort(const CupsPrinterPort&) = delete;
  CupsPrinterPort& operator=(const CupsPrinterPort&) = delete;

  // Does nothing: the spooler has no reset to ask for, and a run that never prints must
  // not reach it.
  void initialise() override;
  PrinterStatus write(std::uint8_t byte) override;
  void endReport() override;

 private:
  enum class State { Idle, Printing, Failed };

  PrinterStatus beginReport();
  PrinterStatus fail(SpoolerOutcome outcome);
  void closeReport();

  std::unique_ptr<SpoolerConnection> connection_;
  State state_ = State::Idle;
  bool paperWarning_ = false;
  // How the last report's ending went: endReport() cannot tell, so the next byte does.
  SpoolerOutcome endOutcome_ = SpoolerOutcome::Done;
  PrinterStatus failure_ = PrinterStatus::Ready;
};

}  // namespace beam
