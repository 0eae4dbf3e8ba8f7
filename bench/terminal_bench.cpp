// What a listing costs the real program on a real terminal: processor time per listed
// row, curses included, and the bytes it writes to the terminal against the text it
// shows. A whole Both listing on the binary in tmux, once for each of two terminal
// types, side by side.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bench/process_figures.h"
#include "pathcalc/reference_chain.h"
#include "support/listed_places.h"
#include "support/title_questions.h"
#include "support/tmux_session.h"

namespace beam::bench {
namespace {

using namespace std::chrono_literals;
using testing::shellQuoted;
using testing::TmuxOptions;
using testing::TmuxSession;

constexpr std::chrono::milliseconds kDeadline = 10s;
// 787 rows at 25 a second and the pauses around the headers.
constexpr std::chrono::milliseconds kListingDeadline = 120s;
const std::string kClosingPrompt =
    "PRESS `A' FOR ANOTHER RUN OR `E' TO END OR `C' TO END WITH COMPASS";

// The text of the listing as a reader takes it in: each row up to its last character
// and a line end. A row's last item is its distance, whose digits begin in column 63.
double listingTextBytes() {
  double bytes = 0;
  for (const LocationRecord& place : testing::listedPlaces()) {
    PathResult path = computePath(DEFAULT_HOME, place);
    bytes += 62 + std::to_string(path.distanceMiles).size() + 1;
  }
  return bytes;
}

// One run of the program, up to the moment its listing begins.
struct ListingRun {
  std::string terminalType;
  std::unique_ptr<TmuxSession> pane;
  int pid = -1;
  long long cpuAtStart = 0;
  std::uintmax_t bytesAtStart = 0;
};

std::optional<ListingRun> startBothListing(const std::string& terminalType) {
  TmuxOptions options;
  options.record = true;
  ListingRun run{terminalType,
                 std::make_unique<TmuxSession>(
                     "exec env TERM=" + terminalType + " " + shellQuoted(BEAM_BINARY), options)};
  TmuxSession& pane = *run.pane;
  if (!reachCallSign(pane, "NDB", kDeadline)) return std::nullopt;
  pane.type("HZ1AB");
  if (!pane.waitForText("CALL SIGN ? HZ1AB", kDeadline)) return std::nullopt;
  run.pid = pane.panePid();
  std::optional<long long> cpu = cpuNanoseconds(run.pid);
  if (!cpu) return std::nullopt;
  run.cpuAtStart = *cpu;
  run.bytesAtStart = pane.recordedSize();
  pane.sendKeys({"Enter"});
  return run;
}

void BM_BothListingOnTerminal(benchmark::State& state) {
  const double textBytes = listingTextBytes();
  const double rows = static_cast<double>(testing::listedPlaces().size());
  for (auto _ : state) {
    std::vector<ListingRun> runs;
    for (std::string type : {"xterm-256color", "tmux-256color"}) {
      std::optional<ListingRun> run = startBothListing(type);
      if (!run) {
        state.SkipWithError("the listing did not start");
        return;
      }
      runs.push_back(std::move(*run));
    }
    auto started = std::chrono::steady_clock::now();
    for (ListingRun& run : runs) {
      if (!run.pane->waitForText(kClosingPrompt, kListingDeadline)) {
        state.SkipWithError("the listing did not end");
        return;
      }
      std::optional<long long> cpu = cpuNanoseconds(run.pid);
      if (!cpu) {
        state.SkipWithError("cannot read the program's processor time");
        return;
      }
      const std::string name = run.terminalType.substr(0, run.terminalType.find('-'));
      state.counters[name + "_cpu_ms_per_row"] =
          static_cast<double>(*cpu - run.cpuAtStart) / 1e6 / rows;
      state.counters[name + "_bytes_per_text_byte"] =
          static_cast<double>(run.pane->recordedSize() - run.bytesAtStart) / textBytes;
    }
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
  }
}
BENCHMARK(BM_BothListingOnTerminal)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace beam::bench
