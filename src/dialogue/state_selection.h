#pragma once

#include "console/console.h"
#include "console/line_input.h"
#include "console/screen_channel.h"
#include "dialogue/run_settings.h"

namespace beam {

class StateSelection {
 public:
  StateSelection(Console& console, ScreenChannel& screen, LineInput& lineInput)
      : console_(console), screen_(screen), lineInput_(lineInput) {}

  // Shows the state menu until a valid choice and sets settings.stateName.
  void selectState(RunSettings& settings);

 private:
  Console& console_;
  ScreenChannel& screen_;
  LineInput& lineInput_;
};

}  // namespace beam
