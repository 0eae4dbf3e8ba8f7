// What --to spends on a call sign: reading the installed country file, and one look-up.
#include <benchmark/benchmark.h>

#include "catalogue/country_file.h"
#include "cli/target_reader.h"

namespace beam {
namespace {

const std::string kInstalled(kDefaultCountryFile);

void BM_LoadInstalledCountryFile(benchmark::State& state) {
  for (auto _ : state) {
    CountryFileLoad load = loadCountryFile(kInstalled);
    if (!load.file) state.SkipWithError(load.problem.c_str());
    benchmark::DoNotOptimize(load);
  }
}
BENCHMARK(BM_LoadInstalledCountryFile)->Unit(benchmark::kMillisecond);

void BM_LookUpPortableCall(benchmark::State& state) {
  CountryFileLoad load = loadCountryFile(kInstalled);
  if (!load.file) {
    state.SkipWithError(load.problem.c_str());
    return;
  }
  for (auto _ : state)
    benchmark::DoNotOptimize(load.file->lookUp("VP2E/K1ABC/QRP"));
}
BENCHMARK(BM_LookUpPortableCall)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace beam
