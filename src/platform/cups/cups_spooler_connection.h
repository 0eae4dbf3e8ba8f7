#pragma once

#include <chrono>
#include <memory>

#include "printing/spooler_bounds.h"
#include "printing/spooler_connection.h"

namespace beam {

// A spooler connection through libcups to the default destination, on a connection of
// its own for each exchange, every request bounded by answerTimeout and a submission
// by submissionTimeout.
std::unique_ptr<SpoolerConnection> makeCupsSpoolerConnection(
    std::chrono::milliseconds answerTimeout = kSpoolerAnswerTimeout,
    std::chrono::milliseconds submissionTimeout = kSpoolerSubmissionTimeout);

}  // namespace beam
