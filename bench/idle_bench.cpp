// What the real program costs while it waits (at a question, in a paused listing), and
// how soon it shows its title panel, measured on the binary in a tmux pane.
#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "bench/process_figures.h"
#include "support/title_questions.h"
#include "support/tmux_session.h"

namespace beam::bench {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using testing::shellQuoted;
using testing::TmuxSession;

constexpr auto kIdleWindow = 3s;
constexpr std::chrono::milliseconds kDeadline = 10s;
// The first question's marker on the title panel.
constexpr std::string_view kHomeQuestion = "Change Home Location (Y/N) ▄";
constexpr std::string_view kFirstRow = "A2       BOTSWANA";

std::string program() {
  return "exec " + shellQuoted(BEAM_BINARY);
}

// The processor time (as a share of one core) and the wakeups a second of a process
// that is left alone for a while.
struct IdleFigures {
  double cpuPercentOfCore;
  double wakeupsPerSecond;
};

std::optional<IdleFigures> measureIdle(int pid) {
  std::optional<long long> cpuBefore = cpuNanoseconds(pid);
  std::optional<long long> wakeupsBefore = wakeups(pid);
  Clock::time_point from = Clock::now();
  std::this_thread::sleep_for(kIdleWindow);
  std::optional<long long> cpuAfter = cpuNanoseconds(pid);
  std::optional<long long> wakeupsAfter = wakeups(pid);
  double wall = std::chrono::duration<double>(Clock::now() - from).count();
  if (!cpuBefore || !cpuAfter || !wakeupsBefore || !wakeupsAfter) return std::nullopt;
  return IdleFigures{100.0 * static_cast<double>(*cpuAfter - *cpuBefore) / 1e9 / wall,
                     static_cast<double>(*wakeupsAfter - *wakeupsBefore) / wall};
}

void report(benchmark::State& state, const std::optional<IdleFigures>& figures) {
  if (!figures) {
    state.SkipWithError("cannot read the program's figures from /proc");
    return;
  }
  state.SetIterationTime(std::chrono::duration<double>(kIdleWindow).count());
  state.counters["cpu_percent_of_core"] = figures->cpuPercentOfCore;
  state.counters["wakeups_per_second"] = figures->wakeupsPerSecond;
}

void BM_StartToTitlePanel(benchmark::State& state) {
  for (auto _ : state) {
    Clock::time_point started = Clock::now();
    TmuxSession pane(program());
    // Looked at more often than the sessions' own waits do, for a finer figure.
    std::optional<Clock::duration> drawn;
    while (!drawn && Clock::now() - started < kDeadline) {
      if (pane.screenText().find(kHomeQuestion) != std::string::npos) {
        drawn = Clock::now() - started;
      } else {
        std::this_thread::sleep_for(2ms);
      }
    }
    if (!drawn) {
      state.SkipWithError("the title panel did not appear");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(*drawn).count());
  }
}
BENCHMARK(BM_StartToTitlePanel)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// At the title panel's first question, once the beep that comes with it has played out.
void BM_IdleAtQuestion(benchmark::State& state) {
  for (auto _ : state) {
    TmuxSession pane(program());
    if (!pane.waitForText(kHomeQuestion, kDeadline)) {
      state.SkipWithError("the title panel did not appear");
      return;
    }
    std::this_thread::sleep_for(500ms);
    report(state, measureIdle(pane.panePid()));
  }
}
BENCHMARK(BM_IdleAtQuestion)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// An international listing paused with P after its first rows.
void BM_IdleInPausedListing(benchmark::State& state) {
  for (auto _ : state) {
    TmuxSession pane(program());
    if (!reachCallSign(pane, "NDI", kDeadline)) {
      state.SkipWithError("the call sign was not asked for");
      return;
    }
    pane.typeLine("HZ1AB");
    if (!pane.waitForText(kFirstRow, kDeadline)) {
      state.SkipWithError("the listing did not start");
      return;
    }
    pane.type("P");
    std::this_thread::sleep_for(500ms);
    report(state, measureIdle(pane.panePid()));
  }
}
BENCHMARK(BM_IdleInPausedListing)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace beam::bench
