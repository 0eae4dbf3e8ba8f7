#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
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
  // --greyline: the night side at this moment, in seconds since 1970-01-01 00:00 UTC, or
  // at the moment the map is drawn when none was given.
  bool greyLine = false;
  std::optional<std::int64_t> greyLineAt;
};

// The side of a PNG map, in pixels.
inline constexpr double kPictureSide = 2000;

// The number of the end signal that came, or 0 while none has.
using EndSignal = std::function<int()>;

// Lays out and draws the map. A file is written as a ReplacedFile: a failure, or an end
// signal before it is whole, leaves no file, nor a half-written one, and an existing
// file untouched. "-" writes PDF to `out`, which must not be a terminal; a reader that
// goes away ends the map quietly, as it ends a listing. Returns the exit status: 0
// written, 2 for a file name of no known format or a terminal, 74 when the map cannot be
// written (one line on `errors`), 70 when it cannot be drawn, 128+N after signal N.
int runMapCommand(
    const MapOptions& options, MapDrawer& drawer, std::FILE* out, std::FILE* errors,
    const EndSignal& endSignal = [] { return 0; });

}  // namespace beam
