#pragma once

#include <chrono>

#include "console/clock.h"

namespace beam {

// Real time: the one clock that reads the system's.
class SteadyClock final : public Clock {
 public:
  SteadyClock();
  Duration now() const override;
  void sleepFor(Duration duration) override;

 private:
  std::chrono::steady_clock::time_point start_;
};

}  // namespace beam
