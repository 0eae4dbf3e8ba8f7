#pragma once

#include <cstdio>
#include <optional>

#include "map/map_drawer.h"
#include "platform/cairo/map_fonts.h"

namespace beam {

// The map drawn by cairo: one PDF or SVG page of the canvas's size in points, or a PNG
// of its size in pixels, in colours that keep land, sea and lines apart in grey too.
class CairoMapDrawer final : public MapDrawer {
 public:
  std::optional<double> glyphAdvance() override;
  bool draw(const MapLayout& map, MapFormat format, std::FILE* out) override;

 private:
  bool looked_ = false;
  std::optional<MapFonts> fonts_;
};

}  // namespace beam
