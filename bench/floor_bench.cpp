// Whole processes against the floors of a process: `--list` in each format against the
// least C++ program that writes the same bytes and against each other, and the screen
// program's start to its title panel against a curses program that shows one line, each
// on its own pseudo-terminal. Each figure is the median of ratios of runs taken in
// pairs, one of each in turn, so that a machine whose speed drifts moves both alike;
// beside each ratio its goal and the peak memory of both processes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

extern char** environ;

namespace beam::bench {
namespace {

using Clock = std::chrono::steady_clock;

// What one whole run took.
struct Run {
  double wallSeconds = 0;
  double cpuSeconds = 0;
  long peakKib = 0;  // resident set at its largest
  std::string output;
};

using Command = std::vector<std::string>;

std::vector<char*> argvOf(const Command& command) {
  std::vector<char*> argv;
  for (const std::string& word : command)
    argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  return argv;
}

double cpuOf(const rusage& usage) {
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Runs a command to its end with its standard output read through a pipe, as a script
// reading the listing would, kept only when asked (a reader that keeps it slows the
// writer down). Its standard error goes to the file errorsTo.
std::optional<Run> runToEnd(const Command& command, bool keep = false,
                            const char* errorsTo = "/dev/null") {
  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorsTo, O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  std::vector<char*> argv = argvOf(command);
  const Clock::time_point start = Clock::now();
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  Run run;
  if (spawned == 0) {
    char buffer[65536];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
      if (got > 0 && keep)
        run.output.append(buffer, static_cast<std::size_t>(got));
      else if (got < 0 && errno != EINTR)
        break;
    }
  }
  close(pipeEnds[0]);
  if (spawned != 0) return std::nullopt;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return std::nullopt;
  run.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  run.cpuSeconds = cpuOf(usage);
  return run;
}

// The peak resident memory of a command's process run to its end, through the small
// program that starts it (the bench's own memory would count in it otherwise).
long peakKibToEnd(const Command& command) {
  Command measured = {BEAM_PEAK_MEMORY};
  measured.insert(measured.end(), command.begin(), command.end());
  char path[] = "/tmp/beam-peak-XXXXXX";
  const int file = mkstemp(path);
  if (file < 0) return 0;
  close(file);
  long peak = 0;
  if (runToEnd(measured, false, path)) std::ifstream(path) >> peak;
  unlink(path);
  return peak;
}

long peakKibOf(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
  }
  return 0;
}

// Starts a command on a new 80 x 25 pseudo-terminal and times it until `marker` has
// been written to the terminal; then ends it. The peak memory is the process's at that
// moment.
std::optional<Run> runToScreen(const Command& command, std::string_view marker) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1;
  int slave = -1;
  if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) return std::nullopt;
  std::vector<char*> argv = argvOf(command);
  std::vector<std::string> variables = {"TERM=xterm-256color", "LANG=C.UTF-8", "LC_ALL=C.UTF-8",
                                        "PATH=/usr/bin:/bin"};
  std::vector<char*> environment;
  for (std::string& variable : variables)
    environment.push_back(variable.data());
  environment.push_back(nullptr);

  const Clock::time_point start = Clock::now();
  const pid_t pid = fork();
  if (pid < 0) return std::nullopt;
  if (pid == 0) {
    setsid();
    ioctl(slave, TIOCSCTTY, 0);
    dup2(slave, STDIN_FILENO);
    dup2(slave, STDOUT_FILENO);
    dup2(slave, STDERR_FILENO);
    close(master);
    close(slave);
    execve(argv[0], argv.data(), environment.data());
    _exit(127);
  }
  close(slave);
  Run run;
  bool seen = false;
  const Clock::time_point deadline = start + std::chrono::seconds(10);
  while (!seen && Clock::now() < deadline) {
    pollfd readable{master, POLLIN, 0};
    if (poll(&readable, 1, 100) <= 0) continue;
    char buffer[16384];
    const ssize_t got = read(master, buffer, sizeof buffer);
    if (got <= 0) break;  // the program is gone
    const std::size_t from =
        run.output.size() > marker.size() ? run.output.size() - marker.size() : 0;
    run.output.append(buffer, static_cast<std::size_t>(got));
    seen = run.output.find(marker, from) != std::string::npos;
  }
  run.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (seen) run.peakKib = peakKibOf(pid);
  kill(pid, seen ? SIGTERM : SIGKILL);
  // Read on, so that the program never waits on a full terminal to go.
  for (char buffer[16384]; read(master, buffer, sizeof buffer) > 0;) {
  }
  close(master);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  run.cpuSeconds = cpuOf(usage);
  if (!seen) return std::nullopt;
  return run;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

constexpr int kWarmUpPairs = 3;

// Runs a and b in turn, `pairs` times each after a few pairs not counted, and sets the
// medians of the ratios a/b and the peaks of both as the figure's counters, with the
// goal beside them unless it is 0. The peaks are the runs' own unless given.
void pairedFigure(benchmark::State& state, const std::function<std::optional<Run>()>& a,
                  const std::function<std::optional<Run>()>& b, int pairs, double goal,
                  std::optional<std::pair<long, long>> peaks = std::nullopt) {
  std::vector<double> wall;
  std::vector<double> cpu;
  long peakA = 0;
  long peakB = 0;
  for (auto _ : state) {
    for (int i = -kWarmUpPairs; i < pairs; ++i) {
      // Which goes first changes every pair, so that neither always follows the other.
      std::optional<Run> first = i % 2 == 0 ? a() : b();
      std::optional<Run> second = i % 2 == 0 ? b() : a();
      if (!first || !second) {
        state.SkipWithError("a run failed");
        return;
      }
      const Run& runA = i % 2 == 0 ? *first : *second;
      const Run& runB = i % 2 == 0 ? *second : *first;
      if (i < 0) continue;
      wall.push_back(runA.wallSeconds / runB.wallSeconds);
      if (runB.cpuSeconds > 0) cpu.push_back(runA.cpuSeconds / runB.cpuSeconds);
      peakA = std::max(peakA, runA.peakKib);
      peakB = std::max(peakB, runB.peakKib);
    }
  }
  const double ratio = median(wall);
  state.counters["ratio"] = ratio;
  if (goal > 0) state.counters["goal"] = goal;
  if (!cpu.empty()) state.counters["cpu_ratio"] = median(cpu);
  if (peaks) std::tie(peakA, peakB) = *peaks;
  state.counters["peak_KiB"] = static_cast<double>(peakA);
  state.counters["floor_peak_KiB"] = static_cast<double>(peakB);
  if (goal > 0) state.SetLabel(ratio <= goal ? "goal met" : "GOAL NOT MET");
}

const Command kText = {BEAM_BINARY, "--list"};
// The CSV and the JSON as the floors built from their committed listings write them.
const Command kCsv = {BEAM_BINARY, "--list", "--format=csv", "--units=nmi", "--home=FN31pr"};
const Command kJson = {BEAM_BINARY, "--list", "--format=json", "--home=FN31pr"};
const Command kListFloor = {BEAM_LIST_FLOOR};
const Command kCsvFloor = {BEAM_CSV_FLOOR};
const Command kJsonFloor = {BEAM_JSON_FLOOR};
constexpr int kListPairs = 300;

// The default listing against a program that only writes its bytes.
// Whether a command and its floor write the same bytes.
bool sameBytes(const Command& command, const Command& floor) {
  std::optional<Run> listed = runToEnd(command, true);
  std::optional<Run> floorRun = runToEnd(floor, true);
  return listed && floorRun && listed->output == floorRun->output;
}

void BM_ListTextOverFloor(benchmark::State& state) {
  if (!sameBytes(kText, kListFloor)) {
    state.SkipWithError("--list and its floor do not write the same bytes");
    return;
  }
  pairedFigure(
      state, [] { return runToEnd(kText); }, [] { return runToEnd(kListFloor); }, kListPairs, 1.15,
      std::pair{peakKibToEnd(kText), peakKibToEnd(kListFloor)});
}
BENCHMARK(BM_ListTextOverFloor)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ListCsvOverText(benchmark::State& state) {
  pairedFigure(
      state, [] { return runToEnd(kCsv); }, [] { return runToEnd(kText); }, kListPairs, 1.1,
      std::pair{peakKibToEnd(kCsv), peakKibToEnd(kText)});
}
BENCHMARK(BM_ListCsvOverText)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ListJsonOverCsv(benchmark::State& state) {
  pairedFigure(
      state, [] { return runToEnd(kJson); }, [] { return runToEnd(kCsv); }, kListPairs, 1.1,
      std::pair{peakKibToEnd(kJson), peakKibToEnd(kCsv)});
}
BENCHMARK(BM_ListJsonOverCsv)->Iterations(1)->Unit(benchmark::kMillisecond);

// What the JSON's four times as many bytes cost by themselves: the floor writing them
// against the floor writing the CSV's, the least any JSON over CSV can be. No goal.
void BM_JsonBytesOverCsvBytes(benchmark::State& state) {
  if (!sameBytes(kCsv, kCsvFloor) || !sameBytes(kJson, kJsonFloor)) {
    state.SkipWithError("the listings and their floors do not write the same bytes");
    return;
  }
  pairedFigure(
      state, [] { return runToEnd(kJsonFloor); }, [] { return runToEnd(kCsvFloor); }, kListPairs, 0,
      std::pair{peakKibToEnd(kJsonFloor), peakKibToEnd(kCsvFloor)});
  state.SetLabel("the bytes alone");
}
BENCHMARK(BM_JsonBytesOverCsvBytes)->Iterations(1)->Unit(benchmark::kMillisecond);

// From the start of beam-headings for the terminal until
// the title panel's last question is on the terminal, against a curses program's one line.
void BM_StartToTitlePanelOverCursesLine(benchmark::State& state) {
  pairedFigure(
      state, [] { return runToScreen({BEAM_BINARY}, "(I/U/B)"); },
      [] { return runToScreen({BEAM_CURSES_FLOOR}, "waiting for a key"); }, 40, 1.5);
}
BENCHMARK(BM_StartToTitlePanelOverCursesLine)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace beam::bench
