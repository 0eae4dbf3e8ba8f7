#include "platform/cups/cups_printer_port.h"

#include <memory>

#include "platform/cairo/page_renderer.h"
#include "platform/cups/cups_spooler_connection.h"

namespace beam {
namespace {

// The font a report's start found draws its pages.
PageRenderer pagesWithKeptFont() {
  auto font = std::make_shared<PageFont>();
  return PageRenderer{
      [font] { return font->find(); },
      [font](const ReportBytes& report, const Paper& paper) { return font->draw(report, paper); }};
}

}  // namespace

CupsPrinterPort::CupsPrinterPort()
    : SpoolerPrinterPort(makeCupsSpoolerConnection(), pagesWithKeptFont()) {}

}  // namespace beam
