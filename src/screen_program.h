#pragma once

#include "cli/helper_program.h"

namespace beam {

// The interactive run on the terminal, until it ends, as the exit status: the dialogue
// on the real terminal and clock, the printer through the spooler, its back end loaded
// from the printing module among the helper programs only when a report begins. The terminal is
// given back before it returns.
int runScreenProgram(const HelperPlaces& helpers);

}  // namespace beam
