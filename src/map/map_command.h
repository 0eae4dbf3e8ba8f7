#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "map/map_drawer.h"
#include "map/map_format.h"
#include "map/map_layout.h"
#include "map/map_request.h"

namespace beam {

// `beam-headings --map=FILE`, its options already read.
struct MapOptions {
  MapRequest request;
  Paper paper = kMapPaper;
  std::string file;  // "-": PDF to standard output
};

// The side of a PNG map, in pixels.
inline constexpr double kPictureSide = 2000;

// Lays out and draws the map. A file is written beside itself under a temporary name and
// renamed into place once whole, so that a failure leaves no file, nor a half-written
// one, and an existing file untouched. Returns the exit status: 0 written, 2 for a file
// name of no known format, 74 when the map cannot be written (one line on `errors`),
// 70 when the map cannot be drawn.
int runMapCommand(const MapOptions& options, MapDrawer& drawer, std::FILE* out, std::FILE* errors);

}  // namespace beam
