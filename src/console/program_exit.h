#pragma once

#include "process/exit_status.h"

namespace beam {

// Thrown by the console's ends once the terminal has been restored; main() turns it
// into the process exit status. Nothing else catches it.
struct ProgramExit {
  int status = 0;
};

}  // namespace beam
