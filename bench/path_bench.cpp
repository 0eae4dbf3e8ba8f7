#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "catalogue/catalogue_reader.h"
#include "pathcalc/compute_path.h"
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

// Both passes timed back to back in each iteration, so the ratio comes from one run.
void BM_CataloguePassRatio(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const std::vector<LocationRecord>& places = listedPlaces();
  Clock::duration singleTime{};
  Clock::duration doubleTime{};
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    for (const LocationRecord& place : places) {
      benchmark::DoNotOptimize(computePath(DEFAULT_HOME, place));
    }
    const Clock::time_point middle = Clock::now();
    for (const LocationRecord& place : places) {
      benchmark::DoNotOptimize(doubleGreatCircle(DEFAULT_HOME, place));
    }
    const Clock::time_point end = Clock::now();
    singleTime += middle - start;
    doubleTime += end - middle;
  }
  const double calls = static_cast<double>(state.iterations()) * static_cast<double>(places.size());
  state.counters["chain_ns_per_call"] =
      std::chrono::duration<double, std::nano>(singleTime).count() / calls;
  state.counters["yardstick_ns_per_call"] =
      std::chrono::duration<double, std::nano>(doubleTime).count() / calls;
  state.counters["chain_over_yardstick"] =
      static_cast<double>(singleTime.count()) / static_cast<double>(doubleTime.count());
}
BENCHMARK(BM_CataloguePassRatio);

}  // namespace
}  // namespace beam
