#pragma once

#include "platform/cairo/page_renderer.h"
#include "platform/cups/cups_spooler_connection.h"
#include "printing/spooler_printer_port.h"

namespace beam {

// The printer as the print spooler's default destination, through libcups. Nothing
// touches the spooler until a report begins, so a run that never prints never connects.
class CupsPrinterPort final : public SpoolerPrinterPort {
 public:
  CupsPrinterPort();
};

}  // namespace beam
