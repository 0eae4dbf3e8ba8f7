/*
 * Measures time from the clock's own construction, so now() starts near zero; a sleep of zero or
 * less returns at once.
 */
#include "platform/posix/steady_clock.h"

#include <thread>

namespace beam {

SteadyClock::SteadyClock() : start_(std::chrono::steady_clock::now()) {}

Clock::Duration SteadyClock::now() const {
  return std::chrono::duration_cast<Duration>(std::chrono::steady_clock::now() - start_);
}

void SteadyClock::sleepFor(Duration duration) {
  if (duration > Duration::zero()) std::this_thread::sleep_for(duration);
}

}  // namespace beam
