#pragma once

#include <chrono>
#include <memory>
#include <string_view>

#include "platform/cairo/page_renderer.h"
#include "printing/spooler_bounds.h"
#include "printing/spooler_connection.h"
#include "printing/spooler_printer_port.h"

namespace beam {

// A spooler connection through libcups to the default destination, on a connection of
// its own for each exchange, every request bounded by answerTimeout and a submission
// by submissionTimeout.
std::unique_ptr<SpoolerConnection> makeCupsSpoolerConnection(
    std::chrono::milliseconds answerTimeout = kSpoolerAnswerTimeout,
    std::chrono::milliseconds submissionTimeout = kSpoolerSubmissionTimeout);

// The printer as the print spooler's default destination, through libcups. Nothing
// touches the spooler until a report begins, so a run that never prints never connects.
// The paper of a destination's default media name: A4 for an A4 name, else Letter.
PaperSize paperForMedia(std::string_view media);

class CupsPrinterPort final : public SpoolerPrinterPort {
 public:
  CupsPrinterPort();
};

}  // namespace beam
