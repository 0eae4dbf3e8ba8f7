#pragma once

#include <string_view>

#include "platform/cairo/cairo_objects.h"

namespace beam {

// What to tell a user whose machine has no such font, in one line.
inline constexpr std::string_view kMonospacedFontMissing =
    "no monospaced font to draw the printed pages with (install fonts-dejavu-core)";

enum class FontWeight { Regular, Bold };

// DejaVu Sans Mono, or the monospaced font fontconfig offers in its place, for drawing
// text on a character grid (the printed pages, the map's labels). A font counts only
// when its own glyphs are all of one width, whatever fontconfig says of it; null when
// the machine has none.
cairo::FontFace findMonospacedFont(FontWeight weight = FontWeight::Regular);

}  // namespace beam
