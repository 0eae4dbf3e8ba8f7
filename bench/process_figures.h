#pragma once

// What the kernel counts of a running process: its processor time and how often it was
// woken. Read from /proc, for the benchmarks that measure the real program.
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace beam::bench {

// Processor time of all the process's threads in nanoseconds, from the scheduler's
// figures (/proc/<pid>/stat counts only whole clock ticks, too coarse here).
inline std::optional<long long> cpuNanoseconds(int pid) {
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

// How many times the process's threads have been put to sleep and woken (or taken off
// the processor), voluntary and not: a process that blocks until something happens
// adds nothing while nothing does.
inline std::optional<long long> wakeups(int pid) {
  std::error_code error;
  long long total = 0;
  bool any = false;
  std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
    std::ifstream status(task.path() / "status");
    for (std::string line; std::getline(status, line);) {
      if (line.starts_with("voluntary_ctxt_switches:") ||
          line.starts_with("nonvoluntary_ctxt_switches:")) {
        total += std::stoll(line.substr(line.find(':') + 1));
        any = true;
      }
    }
  }
  if (error || !any) return std::nullopt;
  return total;
}

}  // namespace beam::bench
