/*
 * Builds the printer port from a CUPS connection and a page renderer that share nothing with each
 * other.
 */
#include "platform/cups/cups_printer_port.h"

#include <memory>

#include "platform/cairo/page_renderer.h"
#include "platform/cups/cups_spooler_connection.h"

namespace beam {
namespace {

// The font a report's start found draws its pages.
PageRenderer pagesWithKeptFont() {
  // Both callbacks own the same PageFont, so drawing uses the face the last find stored.
  auto font = std::make_shared<PageFont>();
  return PageRenderer{[font] { return font->find(); },
                      [font](const ReportBytes& report, std::string_view media) {
                        return font->draw(report, paperForMedia(media));
                      }};
}

}  // namespace

PaperSize paperForMedia(std::string_view media) {
  // "iso_a4_210x297mm" gives A4; an empty name gives Letter.
  return media.find("a4") != std::string_view::npos ? PaperSize::A4 : PaperSize::Letter;
}

CupsPrinterPort::CupsPrinterPort()
    : SpoolerPrinterPort(makeCupsSpoolerConnection(), pagesWithKeptFont()) {}

}  // namespace beam
