#pragma once

#include "console/console.h"
#include "console/line_input.h"
#include "listing/run_settings.h"

namespace beam {

class CallSignEntry {
 public:
  CallSignEntry(Console& console, LineInput& lineInput)
      : console_(console), lineInput_(lineInput) {}

  // Asks for the home call sign and stores it in settings.callSign.
  void enter(RunSettings& settings);

 private:
  Console& console_;
  LineInput& lineInput_;
};

}  // namespace beam
