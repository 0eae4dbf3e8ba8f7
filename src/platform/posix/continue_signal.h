#pragma once

namespace beam::continue_signal {

// SIGCONT, after any stop (an outside SIGSTOP, SIGTSTP, a debugger): whoever had the
// terminal meanwhile (the shell) may have left its own modes and screen on it, which the
// program must put right. The signal is only noted; the terminal acts on it where it
// waits.

// Installs the handler; later calls do nothing.
void install();

// Whether the process has been continued since the last time this was asked.
bool take();

}  // namespace beam::continue_signal
