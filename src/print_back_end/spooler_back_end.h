#pragma once

#include "printing/spooler_printer_port.h"

namespace beam {

// The spooler's back end put together: the CUPS connection to the default destination,
// and the report's pages drawn by cairo in the monospaced font the report's start
// found, without the page groups that would turn them into pictures on the way.
SpoolerBackEnd makeSpoolerBackEnd();

}  // namespace beam
