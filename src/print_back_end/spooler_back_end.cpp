#include "print_back_end/spooler_back_end.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/cairo/page_renderer.h"
#include "platform/cups/cups_spooler_connection.h"
#include "platform/qpdf/page_groups.h"

namespace beam {

SpoolerBackEnd makeSpoolerBackEnd() {
  // The font is looked up when the report begins and kept for its pages, which are drawn
  // in a hand-over that may have only a moment.
  auto font = std::make_shared<PageFont>();
  PageRenderer pages{
      [font] { return font->find(); },
      [font](const ReportBytes& report, const Paper& paper) -> std::optional<std::string> {
        std::optional<std::string> drawn = font->draw(report, paper);
        if (!drawn) return std::nullopt;
        return withoutPageGroups(*drawn);
      }};
  return SpoolerBackEnd{makeCupsSpoolerConnection(), std::move(pages), {}};
}

}  // namespace beam
