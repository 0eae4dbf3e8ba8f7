#include "platform/cairo/map_fonts.h"

#include "platform/cairo/monospaced_font.h"

namespace beam {
namespace {

double advanceOf(cairo_font_face_t* face) {
  cairo_matrix_t size;
  cairo_matrix_init_identity(&size);
  cairo_matrix_t device;
  cairo_matrix_init_identity(&device);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_scaled_font_t* font = cairo_scaled_font_create(face, &size, &device, options);
  cairo_font_options_destroy(options);
  cairo_text_extents_t extents{};
  cairo_scaled_font_text_extents(font, "0", &extents);
  const bool good = cairo_scaled_font_status(font) == CAIRO_STATUS_SUCCESS;
  cairo_scaled_font_destroy(font);
  return good ? extents.x_advance : 0;
}

}  // namespace

std::optional<MapFonts> MapFonts::find() {
  // The printed pages' own lookup, which takes a font only when its glyphs really are of
  // one width: a proportional font would break the labels' measured widths.
  Face regular = findMonospacedFont();
  if (!regular) return std::nullopt;
  const double advance = advanceOf(regular.get());
  if (advance <= 0) return std::nullopt;
  Face bold = findMonospacedFont(FontWeight::Bold);
  return MapFonts(std::move(regular), std::move(bold), advance);
}

}  // namespace beam
