// How long a whole great-circle map takes, from the coastline data to the file renamed
// into place, in each format, and how big the file is; the layout alone (projection,
// coasts, label placement), without drawing; and the drawing alone, beside the same
// drawer's page of one line, which is what cairo costs to make, finish and write a file
// of the format at all (times_one_line: how many such pages the map's drawing takes).
#include <benchmark/benchmark.h>

#include <chrono>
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

// The page of one line: a canvas of the map's size with a single spoke on it.
MapLayout oneLine(const MapCanvas& canvas) {
  MapLayout page;
  page.canvas = canvas;
  page.centre = {canvas.width / 2, canvas.height / 2};
  page.radius = canvas.width / 4;
  page.spokes.push_back({page.centre, {page.centre.x, page.centre.y - page.radius}});
  return page;
}

MapCanvas canvasFor(MapFormat format, double advance) {
  return format == MapFormat::Png ? pictureCanvas(kPictureSide, advance)
                                  : paperCanvas(kA4Paper, advance);
}

double secondsToDraw(CairoMapDrawer& drawer, const MapLayout& map, MapFormat format, std::FILE* out,
                     int times) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < times; ++i)
    drawer.draw(map, format, out);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / times;
}

void BM_MapDrawing(benchmark::State& state, MapFormat format) {
  CairoMapDrawer drawer;
  const std::optional<double> advance = drawer.glyphAdvance();
  if (!advance) {
    state.SkipWithError("no monospaced font");
    return;
  }
  const MapLayout map =
      layoutMap(fromFn31pr(), canvasFor(format, *advance), readLandPolygons(builtInLandData()));
  const MapLayout line = oneLine(map.canvas);
  std::FILE* null = std::fopen("/dev/null", "w");
  const double oneLineSeconds = secondsToDraw(drawer, line, format, null, 20);
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (!drawer.draw(map, format, null)) state.SkipWithError("not drawn");
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  std::fclose(null);
  state.counters["one_line_ms"] = oneLineSeconds * 1000;
  state.counters["times_one_line"] =
      seconds / static_cast<double>(state.iterations()) / oneLineSeconds;
}
BENCHMARK_CAPTURE(BM_MapDrawing, pdf, MapFormat::Pdf)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MapDrawing, svg, MapFormat::Svg)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MapDrawing, png, MapFormat::Png)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace beam
