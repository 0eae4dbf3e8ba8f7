// The listing pass played headless: every row computed, laid out through the print
// channels and written into the screen model, with a terminal that shows nothing and a
// clock whose pauses cost nothing. What is left is the program's own work per row.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "catalogue/location_catalogue.h"
#include "console/console.h"
#include "console/screen_channel.h"
#include "printing/printer_channel.h"
#include "report/listing_pass.h"
#include "report/printer_report.h"
#include "support/answered_state_question.h"
#include "support/memory_printer_port.h"
#include "support/virtual_clock.h"

namespace beam {
namespace {

// Shows nothing and never has a key: the pass runs from its first record to its last.
class SilentTerminal final : public Terminal {
 public:
  void present(const Screen&) override {}
  std::optional<PcKey> readKey() override { return std::nullopt; }
  void waitForKey(std::chrono::milliseconds) override {}
  std::optional<int> endRequest() override { return std::nullopt; }
  void startTone(int, int) override {}
  void silence() override {}
  void bell() override {}
  void close(const Screen&) override {}
};

constexpr int kListedRows =
    LocationCatalogue::kInternationalRecords + LocationCatalogue::kUnitedStatesRecords;

void runPasses(benchmark::State& state, OutputDevice device) {
  testing::VirtualClock clock;
  SilentTerminal terminal;
  Console console{terminal, clock};
  ScreenChannel screen{console};
  testing::MemoryPrinterPort port;
  PrinterChannel printer{port, console};
  PrinterReport report{printer};
  testing::AnsweredStateQuestion allStates;  // a Both listing never asks it
  ListingPass pass{console, screen, report, allStates};

  RunSettings settings;
  settings.callSign = "HZ1AB";
  settings.scope = ListingScope::Both;
  settings.outputDevice = device;
  console.resetDisplay();
  console.setColors(11, 0, 8);
  std::chrono::steady_clock::duration passTime{};
  for (auto _ : state) {
    if (device == OutputDevice::Printer) report.begin(settings.callSign, DEFAULT_HOME);
    const auto start = std::chrono::steady_clock::now();
    pass.run(settings, DEFAULT_HOME);
    passTime += std::chrono::steady_clock::now() - start;
    benchmark::DoNotOptimize(console.screen().cells.data());
    // The printed bytes are dropped between passes, outside the timed part.
    if (device == OutputDevice::Printer) port = testing::MemoryPrinterPort{};
  }
  const double rows = static_cast<double>(state.iterations()) * kListedRows;
  state.counters["us_per_row"] = std::chrono::duration<double, std::micro>(passTime).count() / rows;
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kListedRows));
}

// A Both listing on the display: the figure a listing row costs the program.
void BM_HeadlessListingPass(benchmark::State& state) {
  runPasses(state, OutputDevice::Display);
}
BENCHMARK(BM_HeadlessListingPass)->Unit(benchmark::kMicrosecond);

// The same listing sent to a printer in memory as well as shown.
void BM_HeadlessPrinterListingPass(benchmark::State& state) {
  runPasses(state, OutputDevice::Printer);
}
BENCHMARK(BM_HeadlessPrinterListingPass)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace beam
