// How long a whole great-circle map takes, from the coastline data to the file renamed
// into place, in each format, and how big the file is; and the layout alone (projection,
// coasts, label placement), without drawing.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "map/map_command.h"
#include "platform/cairo/map_drawer.h"
#include "support/temporary_directory.h"

namespace beam {
namespace {

MapRequest fromFn31pr() {
  MapRequest request;
  request.home = {41, 43.75f, "N", 72, 42.5f, "W", "NEWINGTON"};
  request.settings.scope = ListingScope::Both;
  request.settings.callSign = "W1AW";
  return request;
}

void BM_MapLayout(benchmark::State& state) {
  const MapCanvas canvas = paperCanvas(kA4Paper, 0.6);
  for (auto _ : state) {
    const std::vector<LandPolygon> land = readLandPolygons(builtInLandData());
    benchmark::DoNotOptimize(layoutMap(fromFn31pr(), canvas, land));
  }
}
BENCHMARK(BM_MapLayout)->Unit(benchmark::kMillisecond);

// The font is found once, before the first map, as the map program's one map of a run
// finds it.
void BM_WholeMap(benchmark::State& state, const char* name) {
  testing::TemporaryDirectory directory("beam-map-bench");
  MapOptions options;
  options.request = fromFn31pr();
  options.file = (directory.path() / name).string();
  CairoMapDrawer drawer;
  if (!drawer.glyphAdvance()) state.SkipWithError("no monospaced font");
  std::FILE* null = std::fopen("/dev/null", "w");
  for (auto _ : state) {
    if (runMapCommand(options, drawer, null, null) != 0) state.SkipWithError("no map written");
  }
  std::fclose(null);
  state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(options.file));
}
BENCHMARK_CAPTURE(BM_WholeMap, pdf, "map.pdf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WholeMap, svg, "map.svg")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WholeMap, png, "map.png")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace beam
