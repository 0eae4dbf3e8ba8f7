#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "catalogue/catalogue_reader.h"
#include "pathcalc/catalogue_paths.h"
#include "pathcalc/reference_chain.h"
#include "support/listed_places.h"

namespace beam {
namespace {

using testing::listedPlaces;

// The yardstick: the same row from a double-precision great-circle course and distance
// with atan2, reading the same fields.
struct DoubleRow {
  double course;
  double miles;
};

double radians(float degrees, float minutes, const std::string& hemisphere,
               std::string_view negating) {
  const double angle = (degrees + minutes / 60.0) * (3.14159265358979323846 / 180.0);
  return hemisphere == negating ? -angle : angle;
}

DoubleRow doubleGreatCircle(const HomeLocation& home, const LocationRecord& target) {
  const double h =
      radians(home.latitudeDegrees, home.latitudeMinutes, home.latitudeHemisphere, "S");
  const double t =
      radians(target.latitudeDegrees, target.latitudeMinutes, target.latitudeHemisphere, "S");
  const double east =
      radians(home.longitudeDegrees, home.longitudeMinutes, home.longitudeHemisphere, "E") -
      radians(target.longitudeDegrees, target.longitudeMinutes, target.longitudeHemisphere, "E");
  const double sinH = std::sin(h), cosH = std::cos(h);
  const double sinT = std::sin(t), cosT = std::cos(t);
  const double sinE = std::sin(east), cosE = std::cos(east);
  const double y = sinE * cosT;
  const double x = cosH * sinT - sinH * cosT * cosE;
  double course = std::atan2(y, x) * (180.0 / 3.14159265358979323846);
  if (course < 0) course += 360.0;
  const double central = std::atan2(std::sqrt(x * x + y * y), sinH * sinT + cosH * cosT * cosE);
  const double miles = central * (180.0 / 3.14159265358979323846) * 60.0 * 1.1508;
  return {std::round(course), std::round(miles)};
}

void BM_ComputePathCall(benchmark::State& state) {
  const std::vector<LocationRecord>& places = listedPlaces();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(computePath(DEFAULT_HOME, places[i]));
    if (++i == places.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ComputePathCall);

void BM_DoubleGreatCircleCall(benchmark::State& state) {
  const std::vector<LocationRecord>& places = listedPlaces();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(doubleGreatCircle(DEFAULT_HOME, places[i]));
    if (++i == places.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DoubleGreatCircleCall);

void BM_ComputePathCataloguePass(benchmark::State& state) {
  const std::vector<LocationRecord>& places = listedPlaces();
  for (auto _ : state) {
    for (const LocationRecord& place : places) {
      benchmark::DoNotOptimize(computePath(DEFAULT_HOME, place));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(places.size()));
}
BENCHMARK(BM_ComputePathCataloguePass);

void BM_DoubleGreatCircleCataloguePass(benchmark::State& state) {
  const std::vector<LocationRecord>& places = listedPlaces();
  for (auto _ : state) {
    for (const LocationRecord& place : places) {
      benchmark::DoNotOptimize(doubleGreatCircle(DEFAULT_HOME, place));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(places.size()));
}
BENCHMARK(BM_DoubleGreatCircleCataloguePass);

// The catalogue as a listing computes it: the target terms worked out once, the home's
// once per pass, the rows four at a time. Every record's row, the two end records too.
void BM_CataloguePathsPass(benchmark::State& state) {
  const CataloguePaths paths;
  CatalogueRows rows;
  for (auto _ : state) {
    paths.computeRows(DEFAULT_HOME, rows);
    benchmark::DoNotOptimize(rows.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(rows.size()));
}
BENCHMARK(BM_CataloguePathsPass);

// The passes timed back to back in each iteration, so the ratios come from one run.
// chain_over_yardstick is the listing's pass (CataloguePaths) a row against the
// yardstick a row; call_over_yardstick is one computePath call a row.
void BM_CataloguePassRatio(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const std::vector<LocationRecord>& places = listedPlaces();
  const CataloguePaths paths;
  CatalogueRows rows;
  Clock::duration tableTime{};
  Clock::duration callTime{};
  Clock::duration doubleTime{};
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    paths.computeRows(DEFAULT_HOME, rows);
    benchmark::DoNotOptimize(rows.data());
    benchmark::ClobberMemory();
    const Clock::time_point afterTable = Clock::now();
    for (const LocationRecord& place : places) {
      benchmark::DoNotOptimize(computePath(DEFAULT_HOME, place));
    }
    const Clock::time_point afterCalls = Clock::now();
    for (const LocationRecord& place : places) {
      benchmark::DoNotOptimize(doubleGreatCircle(DEFAULT_HOME, place));
    }
    const Clock::time_point end = Clock::now();
    tableTime += afterTable - start;
    callTime += afterCalls - afterTable;
    doubleTime += end - afterCalls;
  }
  const auto nanosecondsPerRow = [&](Clock::duration time, std::size_t rowsPerPass) {
    return std::chrono::duration<double, std::nano>(time).count() /
           (static_cast<double>(state.iterations()) * static_cast<double>(rowsPerPass));
  };
  const double table = nanosecondsPerRow(tableTime, rows.size());
  const double call = nanosecondsPerRow(callTime, places.size());
  const double yardstick = nanosecondsPerRow(doubleTime, places.size());
  state.counters["chain_ns_per_row"] = table;
  state.counters["call_ns_per_row"] = call;
  state.counters["yardstick_ns_per_row"] = yardstick;
  state.counters["chain_over_yardstick"] = table / yardstick;
  state.counters["call_over_yardstick"] = call / yardstick;
}
BENCHMARK(BM_CataloguePassRatio);

}  // namespace
}  // namespace beam
