// How long the printed pages of a whole report take to draw, and how much PDF they make.
#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <string>

#include "platform/cairo/page_renderer.h"
#include "support/whole_report.h"

namespace beam {
namespace {

using testing::wholePrinterReport;

// The first call also pays for fontconfig reading its configuration and font cache, as
// the program's one report of a run does.
void BM_RenderBothReport(benchmark::State& state) {
  const std::string report = wholePrinterReport(ListingScope::Both);
  static const double firstCallMs = [&] {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(renderReportPages(report, kLetterPaper));
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
  }();
  std::size_t pdfBytes = 0;
  for (auto _ : state) {
    std::optional<std::string> pdf = renderReportPages(report, kLetterPaper);
    pdfBytes = pdf ? pdf->size() : 0;
    benchmark::DoNotOptimize(pdf);
  }
  if (pdfBytes == 0) state.SkipWithError("no pages drawn");
  state.counters["report_bytes"] = static_cast<double>(report.size());
  state.counters["pdf_bytes"] = static_cast<double>(pdfBytes);
  state.counters["first_call_ms"] = firstCallMs;
}
BENCHMARK(BM_RenderBothReport)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace beam
