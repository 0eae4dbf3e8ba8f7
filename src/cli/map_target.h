#pragma once

#include <cstdio>

#include "cli/to_options.h"
#include "map/map_command.h"

namespace beam {

// The map's --to target, read as --to reads it (the country file at a call sign, "-"
// from `in`), put on the map's request as the station to draw the paths to. kOrderly,
// also when there is no target; else the status --to would end with, or kUsage for
// more than one target from "-", after one line on `errors`.
int readMapTarget(const ToOptions& to, MapOptions& options, std::FILE* in, std::FILE* errors);

}  // namespace beam
