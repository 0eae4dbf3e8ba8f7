#pragma once

#include <string_view>

#include "console/console.h"
#include "console/screen_channel.h"

namespace beam {

// The farewell picture; it ends the program.
class CompassScreen {
 public:
  CompassScreen(Console& console, ScreenChannel& screen) : console_(console), screen_(screen) {}

  [[noreturn]] void show(std::string_view callSign);

 private:
  Console& console_;
  ScreenChannel& screen_;
};

}  // namespace beam
