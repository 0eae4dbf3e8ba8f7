#pragma once

#include <chrono>

namespace beam {

// Time as the console sees it. Real time lives only in SteadyClock; tests use a
// virtual clock whose sleeps cost nothing.
class Clock {
 public:
  using Duration = std::chrono::nanoseconds;

  virtual ~Clock() = default;
  // Time since an arbitrary, fixed start.
  virtual Duration now() const = 0;
  virtual void sleepFor(Duration duration) = 0;
};

class SteadyClock final : public Clock {
 public:
  SteadyClock();
  Duration now() const override;
  void sleepFor(Duration duration) override;

 private:
  std::chrono::steady_clock::time_point start_;
};

}  // namespace beam
