#pragma once

#include <chrono>

namespace beam {

// How fast the listing goes by. Rows come at a steady 25 a second, slow enough to read
// and to stop with the pause key; the fixed pauses around the headers are counted in
// steps, 2000 of them about one second.
struct ListingPace {
  static constexpr std::chrono::microseconds kRowInterval{40'000};
  static constexpr std::chrono::microseconds kPauseStep{500};
  static constexpr int kLongPauseSteps = 2000;
  static constexpr int kShortPauseSteps = 1000;
};

}  // namespace beam
