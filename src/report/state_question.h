#pragma once

#include <string>

namespace beam {

// The question a U.S. listing asks before its list: which state. The listing pass asks
// it after its stand-by panel; the dialogue above answers it with the state menu. The
// pass only takes the answer, so the run's settings stay the dialogue's to change.
class StateQuestion {
 public:
  virtual ~StateQuestion() = default;

  // "ALL" or one state's name as the catalogue spells it.
  virtual std::string selectState() = 0;
};

}  // namespace beam
