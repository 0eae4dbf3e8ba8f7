#pragma once

#include "console/clock.h"

namespace beam::testing {

// Time that moves only when the program sleeps; sleeping costs nothing.
class VirtualClock final : public Clock {
 public:
  Duration now() const override { return now_; }
  void sleepFor(Duration duration) override {
    if (duration > Duration::zero()) now_ += duration;
  }
  void advance(Duration duration) { now_ += duration; }

 private:
  Duration now_{};
};

}  // namespace beam::testing
