#include "platform/cups/cups_printer_port.h"

#include "platform/cairo/page_renderer.h"
#include "platform/cups/cups_spooler_connection.h"

namespace beam {

PaperSize paperForMedia(std::string_view media) {
  return media.find("a4") != std::string_view::npos ? PaperSize::A4 : PaperSize::Letter;
}

CupsPrinterPort::CupsPrinterPort()
    : SpoolerPrinterPort(
          makeCupsSpoolerConnection(),
          PageRenderer{missingPageFont, [](const ReportBytes& report, std::string_view media) {
                         return renderReportPages(report, paperForMedia(media));
                       }}) {}

}  // namespace beam
