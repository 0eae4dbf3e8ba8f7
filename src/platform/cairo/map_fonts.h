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
  // The advance of one character at size 1.
  double advance() const { return advance_; }

 private:
  using Face = cairo::FontFace;

  MapFonts(Face regular, Face bold, double advance)
      : regular_(std::move(regular)), bold_(std::move(bold)), advance_(advance) {}

  Face regular_;
  Face bold_;
  double advance_;
};

}  // namespace beam
