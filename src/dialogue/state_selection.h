#pragma once

#include "console/console.h"
#include "console/line_input.h"
#include "console/screen_channel.h"
#include "report/state_question.h"

namespace beam {

// The state menu of a U.S. listing.
class StateSelection final : public StateQuestion {
 public:
  StateSelection(Console& console, ScreenChannel& screen, LineInput& lineInput)
      : console_(console), screen_(screen), lineInput_(lineInput) {}

  // Shows the state menu until a valid choice and returns its stored name.
  std::string selectState() override;

 private:
  Console& console_;
  ScreenChannel& screen_;
  LineInput& lineInput_;
};

}  // namespace beam
