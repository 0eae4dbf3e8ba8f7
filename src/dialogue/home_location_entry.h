#pragma once

#include <string>
#include <string_view>

#include "console/console.h"
#include "console/line_input.h"
#include "console/screen_channel.h"
#include "pathcalc/home_location.h"

namespace beam {

class HomeLocationEntry {
 public:
  HomeLocationEntry(Console& console, ScreenChannel& screen, LineInput& lineInput)
      : console_(console), screen_(screen), lineInput_(lineInput) {}

  // Replaces the home position and place name; returns only after a complete entry,
  // with foreground colour 10 set.
  void enter(HomeLocation& home);

 private:
  // Reads one position line into the fields; false when a value is above its bound.
  bool readPosition(std::string_view prompt, float& degrees, float& minutes,
                    std::string& hemisphere, float maxDegrees);
  void showInputError();

  Console& console_;
  ScreenChannel& screen_;
  LineInput& lineInput_;
};

}  // namespace beam
