#include "platform/cairo/map_fonts.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

namespace beam {
namespace {

struct ReleasePattern {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, ReleasePattern>;

// The face fontconfig matches to the name, if it is monospaced: a proportional font in
// its place would break the labels' measured widths.
cairo_font_face_t* monospacedFace(const char* name) {
  Pattern wanted(FcNameParse(reinterpret_cast<const FcChar8*>(name)));
  if (!wanted) return nullptr;
  FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
  FcDefaultSubstitute(wanted.get());
  FcResult result = FcResultNoMatch;
  Pattern found(FcFontMatch(nullptr, wanted.get(), &result));
  int spacing = FC_PROPORTIONAL;
  if (!found || FcPatternGetInteger(found.get(), FC_SPACING, 0, &spacing) != FcResultMatch ||
      spacing < FC_DUAL) {
    return nullptr;
  }
  cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(found.get());
  if (cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS) {
    cairo_font_face_destroy(face);
    return nullptr;
  }
  return face;
}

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
  Face regular(monospacedFace("DejaVu Sans Mono:spacing=mono"));
  if (!regular) return std::nullopt;
  const double advance = advanceOf(regular.get());
  if (advance <= 0) return std::nullopt;
  Face bold(monospacedFace("DejaVu Sans Mono:spacing=mono:weight=bold"));
  return MapFonts(std::move(regular), std::move(bold), advance);
}

}  // namespace beam
