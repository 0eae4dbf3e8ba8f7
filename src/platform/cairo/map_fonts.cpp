#include "platform/cairo/map_fonts.h"

#include "platform/cairo/monospaced_font.h"

namespace beam {
namespace {

double advanceOf(cairo_font_face_t* face, const cairo_font_options_t* options) {
  cairo_matrix_t size;
  cairo_matrix_init_identity(&size);
  cairo_matrix_t device;
  cairo_matrix_init_identity(&device);
  cairo::ScaledFont font(cairo_scaled_font_create(face, &size, &device, options));
  cairo_text_extents_t extents{};
  cairo_scaled_font_text_extents(font.get(), "0", &extents);
  return cairo_scaled_font_status(font.get()) == CAIRO_STATUS_SUCCESS ? extents.x_advance : 0;
}

}  // namespace

std::optional<MapFonts> MapFonts::find() {
  // The printed pages' own lookup, which takes a font only when its glyphs really are of
  // one width: a proportional font would break the labels' measured widths.
  Face regular = findMonospacedFont();
  if (!regular) return std::nullopt;
  cairo::FontOptions options(cairo_font_options_create());
  cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
  if (cairo_font_options_status(options.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
  const double advance = advanceOf(regular.get(), options.get());
  if (!(advance > 0)) return std::nullopt;
  Face bold = findMonospacedFont(FontWeight::Bold);
  return MapFonts(std::move(regular), std::move(bold), std::move(options), advance);
}

}  // namespace beam
