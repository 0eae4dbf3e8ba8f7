/*
 * Asks fontconfig for candidates in order of preference and returns the first that proves to be of
 * one width. A candidate must first declare a fixed spacing, then open in cairo, then pass a
 * measurement of its own glyphs. Failure at one of these steps moves the search on to the next
 * candidate, and null means none passed.
 */
#include "platform/cairo/monospaced_font.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <cmath>

namespace beam {
namespace {

using cairo::FontOptions;
using cairo::FontSet;
using cairo::Pattern;
using cairo::ScaledFont;

// The printable ASCII characters, which every text font has, all advance alike.
bool advancesAllAlike(cairo_font_face_t* face) {
  cairo_matrix_t unit;
  cairo_matrix_init_identity(&unit);
  FontOptions options(cairo_font_options_create());
  // Hinted metrics may be rounded to whole units, which at this one-unit size could make different
  // widths look equal.
  cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
  ScaledFont font(cairo_scaled_font_create(face, &unit, &unit, options.get()));
  if (cairo_scaled_font_status(font.get()) != CAIRO_STATUS_SUCCESS) return false;
  double first = 0;
  for (char c = ' '; c <= '~'; ++c) {
    const char text[] = {c, '\0'};
    cairo_text_extents_t extents;
    cairo_scaled_font_text_extents(font.get(), text, &extents);
    if (c == ' ') first = extents.x_advance;
    // The negated test also turns away a NaN advance. With a first advance of 0.6, a difference
    // above 0.0000006 fails.
    if (!(first > 0) || std::fabs(extents.x_advance - first) > 1e-6 * first) return false;
  }
  return true;
}

}  // namespace

cairo::FontFace findMonospacedFont(FontWeight weight) {
  const char* name = weight == FontWeight::Bold ? "DejaVu Sans Mono:spacing=mono:weight=bold"
                                                : "DejaVu Sans Mono:spacing=mono";
  Pattern wanted(FcNameParse(reinterpret_cast<const FcChar8*>(name)));
  if (!wanted) return nullptr;
  FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
  FcDefaultSubstitute(wanted.get());
  FcResult result = FcResultNoMatch;
  // The fonts in order of preference, each as it describes itself: a match would carry
  // the spacing asked for into what it returns.
  FontSet fonts(FcFontSort(nullptr, wanted.get(), FcFalse, nullptr, &result));
  if (!fonts) return nullptr;
  for (int i = 0; i < fonts->nfont; ++i) {
    // A font that declares no spacing is skipped, as is a dual-width one, since FC_DUAL is below
    // FC_MONO.
    int spacing = FC_PROPORTIONAL;
    if (FcPatternGetInteger(fonts->fonts[i], FC_SPACING, 0, &spacing) != FcResultMatch ||
        spacing < FC_MONO) {
      continue;
    }
    Pattern font(FcFontRenderPrepare(nullptr, wanted.get(), fonts->fonts[i]));
    if (!font) continue;
    cairo::FontFace face(cairo_ft_font_face_create_for_pattern(font.get()));
    // Cairo reports failure through the face's status, not a null pointer.
    if (cairo_font_face_status(face.get()) == CAIRO_STATUS_SUCCESS &&
        advancesAllAlike(face.get())) {
      return face;
    }
  }
  return nullptr;
}

}  // namespace beam
