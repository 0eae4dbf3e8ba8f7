#pragma once

#include "report/run_settings.h"

namespace beam {

// The question a U.S. listing asks before its list: which state. The listing pass asks
// it after its stand-by panel; the dialogue above answers it with the state menu.
class StateQuestion {
 public:
  virtual ~StateQuestion() = default;

  // Sets settings.stateName to "ALL" or to one state's name.
  virtual void selectState(RunSettings& settings) = 0;
};

}  // namespace beam
