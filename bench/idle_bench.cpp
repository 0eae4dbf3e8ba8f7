// What the real program costs while it waits for an answer, and how soon it shows its
// title panel, measured on the binary in a tmux pane.
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr auto kIdleWindow = 3s;
constexpr auto kDeadline = 10s;
// The first question's marker on the title panel.
constexpr std::string_view kHomeQuestion = "Change Home Location (Y/N) ▄";

std::string shellQuoted(std::string_view text) {
  std::string out = "'";
  for (char c : text)
    out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string commandOutput(const std::string& command) {
  std::string output;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
      output.append(buffer, n);
    ::pclose(pipe);
  }
  return output;
}

// The program alone in an 80 x 25 pane of a tmux server of its own.
class ProgramPane {
 public:
  ProgramPane() {
    static int counter = 0;
    server_ = "beam-bench-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    started_ = Clock::now();
    commandOutput(tmux() +
                  " set -g status off \\; set -g default-terminal tmux-256color \\; "
                  "new-session -d -s beam -x 80 -y 25 -e LANG=C.UTF-8 -e LC_ALL=C.UTF-8 " +
                  shellQuoted("exec " + shellQuoted(BEAM_BINARY)) + " 2>/dev/null");
  }
  ~ProgramPane() { commandOutput(tmux() + " kill-server 2>/dev/null"); }

  ProgramPane(const ProgramPane&) = delete;
  ProgramPane& operator=(const ProgramPane&) = delete;

  // The time from start until the title panel waits at its first question.
  std::optional<Clock::duration> awaitTitlePanel() const {
    while (Clock::now() - started_ < kDeadline) {
      if (commandOutput(tmux() + " capture-pane -p -t beam").find(kHomeQuestion) !=
          std::string::npos) {
        return Clock::now() - started_;
      }
      std::this_thread::sleep_for(2ms);
    }
    return std::nullopt;
  }

  int pid() const {
    std::string text = commandOutput(tmux() + " display -p -t beam '#{pane_pid}'");
    return text.empty() ? -1 : std::stoi(text);
  }

 private:
  std::string tmux() const { return "tmux -L " + server_ + " -f /dev/null"; }

  std::string server_;
  Clock::time_point started_;
};

// CPU time of all the process's threads in nanoseconds, from the scheduler's figures;
// /proc/<pid>/stat counts only in clock ticks, too coarse for a process that sleeps.
std::optional<long long> cpuNanoseconds(int pid) {
  std::error_code error;
  long long total = 0;
  std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
    std::ifstream schedstat(task.path() / "schedstat");
    long long onCpu = 0;
    if (!(schedstat >> onCpu)) return std::nullopt;
    total += onCpu;
  }
  if (error) return std::nullopt;
  return total;
}

// Clock ticks of user and system time, fields 14 and 15 of /proc/<pid>/stat.
std::optional<long long> cpuTicks(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), {});
  std::size_t afterName = text.rfind(')');
  if (afterName == std::string::npos) return std::nullopt;
  std::istringstream fields(text.substr(afterName + 2));
  std::string field;
  long long user = 0, system = 0;
  // Fields from the third (state) on: utime is the 12th of these, stime the 13th.
  for (int i = 3; i <= 13; ++i)
    fields >> field;
  if (!(fields >> user >> system)) return std::nullopt;
  return user + system;
}

void BM_StartToTitlePanel(benchmark::State& state) {
  for (auto _ : state) {
    ProgramPane pane;
    std::optional<Clock::duration> drawn = pane.awaitTitlePanel();
    if (!drawn) {
      state.SkipWithError("the title panel did not appear");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(*drawn).count());
  }
}
BENCHMARK(BM_StartToTitlePanel)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_IdleAtQuestion(benchmark::State& state) {
  for (auto _ : state) {
    ProgramPane pane;
    if (!pane.awaitTitlePanel()) {
      state.SkipWithError("the title panel did not appear");
      return;
    }
    int pid = pane.pid();
    // Let the beep after the panel play out: the program then only waits.
    std::this_thread::sleep_for(500ms);
    // Scheduler figures where the kernel keeps them, else clock ticks of user and
    // system time.
    bool precise = cpuNanoseconds(pid).has_value();
    auto cpuSeconds = [&]() -> std::optional<double> {
      if (precise) {
        std::optional<long long> ns = cpuNanoseconds(pid);
        return ns ? std::optional<double>(static_cast<double>(*ns) / 1e9) : std::nullopt;
      }
      std::optional<long long> ticks = cpuTicks(pid);
      double perSecond = static_cast<double>(::sysconf(_SC_CLK_TCK));
      return ticks ? std::optional<double>(static_cast<double>(*ticks) / perSecond) : std::nullopt;
    };
    std::optional<double> before = cpuSeconds();
    Clock::time_point from = Clock::now();
    std::this_thread::sleep_for(kIdleWindow);
    std::optional<double> after = cpuSeconds();
    double wall = std::chrono::duration<double>(Clock::now() - from).count();
    if (!before || !after) {
      state.SkipWithError("cannot read the program's CPU time");
      return;
    }
    state.SetIterationTime(wall);
    state.counters["cpu_percent_of_core"] = 100.0 * (*after - *before) / wall;
  }
}
BENCHMARK(BM_IdleAtQuestion)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
