#pragma once

#include <cairo.h>

#include <optional>
#include <utility>

#include "platform/cairo/cairo_objects.h"

namespace beam {

// The map's monospaced faces, found through fontconfig as the printed pages' font is:
// DejaVu Sans Mono, or what fontconfig offers in its place, in regular and bold (the
// regular one standing in when there is no bold).
class MapFonts {
 public:
  // std::nullopt when fontconfig offers no monospaced font.
  static std::optional<MapFonts> find();

  cairo_font_face_t* regular() const { return regular_.get(); }
  cairo_font_face_t* bold() const { return bold_ ? bold_.get() : regular_.get(); }
  // The advance of one character at size 1, as the map's texts are drawn.
  double advance() const { return advance_; }
  // How every map text is drawn and measured: with metrics unhinted, which scale with
  // the size. Hinted metrics are rounded to whole units of the surface, so measured at
  // size 1 a character came out a whole em wide, and on a picture each text's width
  // would depend on its size in pixels.
  const cairo_font_options_t* options() const { return options_.get(); }

 private:
  using Face = cairo::FontFace;

  MapFonts(Face regular, Face bold, cairo::FontOptions options, double advance)
      : regular_(std::move(regular)),
        bold_(std::move(bold)),
        options_(std::move(options)),
        advance_(advance) {}

  Face regular_;
  Face bold_;
  cairo::FontOptions options_;
  double advance_;
};

}  // namespace beam
