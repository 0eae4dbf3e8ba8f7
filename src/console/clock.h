#pragma once

#include <chrono>

namespace beam {

// Time as the console sees it. Real time lives only in the platform's SteadyClock; tests use a
// virtual clock whose sleeps cost nothing.
class Clock {
 public:
  using Duration = std::chrono::nanoseconds;

  virtual ~Clock() = default;
  // Time since an arbitrary, fixed start.
  virtual Duration now() const = 0;
  virtual void sleepFor(Duration duration) = 0;
};

}  // namespace beam
