#include "print_back_end/spooler_back_end.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/cairo/page_renderer.h"
#include "platform/cups/cups_spooler_connection.h"
#include "platform/qpdf/page_groups.h"

namespace beam {
namespace {

// The paper of a destination's media name: A4 for an A4 name, else Letter.
PaperSize paperForMedia(std::string_view media) {
  return media.find("a4") != std::string_view::npos ? PaperSize::A4 : PaperSize::Letter;
}

}  // namespace

SpoolerBackEnd makeSpoolerBackEnd() {
  // The font is looked up when the report begins and kept for its pages, which are drawn
  // in a hand-over that may have only a moment.
  auto font = std::make_shared<PageFont>();
  PageRenderer pages{
      [font] { return font->find(); },
      [font](const ReportBytes& report, std::string_view media) -> std::optional<std::string> {
        std::optional<std::string> drawn = font->draw(report, paperForMedia(media));
        if (!drawn) return std::nullopt;
        return withoutPageGroups(*drawn);
      }};
  return SpoolerBackEnd{makeCupsSpoolerConnection(), std::move(pages), {}};
}

}  // namespace beam
