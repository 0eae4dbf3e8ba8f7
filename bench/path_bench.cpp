/*
 * Times the course and distance from the default home to the listed places by three routes: one
 * computePath call a place, the whole table filled by CataloguePaths, and the rounded
 * doubleGreatCircle yardstick. The call benchmarks take one place an iteration and the pass
 * benchmarks take them all, but both count rows as items, so their rates compare directly. The
 * last benchmark runs all three routes within each iteration and reports nanoseconds a row and the
 * ratios to the yardstick.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "catalogue/catalogue_reader.h"
#include "pathcalc/catalogue_paths.h"
#include "pathcalc/reference_chain.h"
#include "support/double_great_circle.h"
#include "support/listed_places.h"

namespace beam {
namespace {

using testing::listedPlaces;

// The yardstick's row, rounded as a listed row is.
testing::DoubleGreatCircle roundedGreatCircle(const HomeLocation& home,
                                              const LocationRecord& target) {
  // Rounding is done here so that its cost falls inside the yardstick's timed work; std::round
  // takes halves away from zero, so 52.5 becomes 53.
  const testing::DoubleGreatCircle exact = testing::doubleGreatCircle(home, target);
  return {std::round(exact.course), std::round(exact.miles)};
}

void BM_ComputePathCall(benchmark::State& state) {
  const std::vector<LocationRecord>& places = listedPlaces();
  // The index moves on one place an iteration, so the figure averages over many targets instead of
  // repeating one. The list must not be empty, as places[i] is read before the size is compared.
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(computePath(DEFAULT_HOME, places[i]));
    // Wrapping by comparison keeps a division out of the timed loop.
    if (++i == places.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ComputePathCall);

void BM_DoubleGreatCircleCall(benchmark::State& state) {
  const std::vector<LocationRecord>& places = listedPlaces();
  std::size_t i = 0;
  // The same walk as in BM_ComputePathCall, so both meet the same targets in the same order and
  // carry the same loop cost.
  for (auto _ : state) {
    benchmark::DoNotOptimize(roundedGreatCircle(DEFAULT_HOME, places[i]));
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
  // An iteration is a whole pass here: 10 iterations over 300 places would count as 3000 items.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(places.size()));
}
BENCHMARK(BM_ComputePathCataloguePass);

void BM_DoubleGreatCircleCataloguePass(benchmark::State& state) {
  const std::vector<LocationRecord>& places = listedPlaces();
  for (auto _ : state) {
    for (const LocationRecord& place : places) {
      benchmark::DoNotOptimize(roundedGreatCircle(DEFAULT_HOME, place));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(places.size()));
}
BENCHMARK(BM_DoubleGreatCircleCataloguePass);

// The catalogue as a listing computes it: the target terms worked out once, the home's
// once per pass, the rows four at a time. Every record's row, the two end records too.
void BM_CataloguePathsPass(benchmark::State& state) {
  // Built before the loop, so the work of its constructor stays out of the timing.
  const CataloguePaths paths;
  CatalogueRows rows;
  for (auto _ : state) {
    paths.computeRows(DEFAULT_HOME, rows);
    benchmark::DoNotOptimize(rows.data());
    // Together with the escaped data pointer, this makes the compiler treat the rows as read, so
    // it cannot drop stores that the next pass overwrites.
    benchmark::ClobberMemory();
  }
  // Counted by the table's own size, which takes in the end records.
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
    // One clock reading both ends a pass and starts the next, so the three spans join without a
    // gap.
    const Clock::time_point afterTable = Clock::now();
    for (const LocationRecord& place : places) {
      benchmark::DoNotOptimize(computePath(DEFAULT_HOME, place));
    }
    const Clock::time_point afterCalls = Clock::now();
    for (const LocationRecord& place : places) {
      benchmark::DoNotOptimize(roundedGreatCircle(DEFAULT_HOME, place));
    }
    const Clock::time_point end = Clock::now();
    tableTime += afterTable - start;
    callTime += afterCalls - afterTable;
    doubleTime += end - afterCalls;
  }
  // Spreads a route's total over all its rows: 3 ms over 10 iterations of 300 rows is 1000 ns a
  // row.
  const auto nanosecondsPerRow = [&](Clock::duration time, std::size_t rowsPerPass) {
    return std::chrono::duration<double, std::nano>(time).count() /
           (static_cast<double>(state.iterations()) * static_cast<double>(rowsPerPass));
  };
  // Each route is divided by its own row count, since the table and the list of places differ in
  // length.
  const double table = nanosecondsPerRow(tableTime, rows.size());
  const double call = nanosecondsPerRow(callTime, places.size());
  const double yardstick = nanosecondsPerRow(doubleTime, places.size());
  state.counters["chain_ns_per_row"] = table;
  state.counters["call_ns_per_row"] = call;
  state.counters["yardstick_ns_per_row"] = yardstick;
  // Below 1 means quicker than the yardstick: 50 ns against 100 ns gives 0.5.
  state.counters["chain_over_yardstick"] = table / yardstick;
  state.counters["call_over_yardstick"] = call / yardstick;
}
BENCHMARK(BM_CataloguePassRatio);

}  // namespace
}  // namespace beam
