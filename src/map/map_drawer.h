#pragma once

#include <cstdio>
#include <optional>

#include "map/map_format.h"
#include "map/map_layout.h"

namespace beam {

// What draws a laid-out map into a file: the real one is cairo's (platform/cairo).
class MapDrawer {
 public:
  virtual ~MapDrawer() = default;
  // The advance of one character of the map's font at size 1; std::nullopt when the
  // drawer has no font.
  virtual std::optional<double> glyphAdvance() = 0;
  // The map written to `out` in the format; false when it could not be drawn or written.
  virtual bool draw(const MapLayout& map, MapFormat format, std::FILE* out) = 0;
};

}  // namespace beam
