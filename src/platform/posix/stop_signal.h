#pragma once

namespace beam::stop_signal {

// SIGTSTP, from Ctrl+Z in a cooked terminal or from outside: a stop the program makes
// itself, once it has given the terminal back, so that the shell gets the terminal in
// its own modes. The signal is only noted; the terminal acts on it where it waits.

// Installs the handler, unless whoever started the program set the signal to be
// ignored (a shell without job control); later calls do nothing.
void install();

// Whether a stop has been asked for since the last time this was asked.
bool take();

// Stops the process as SIGTSTP's default action does, and returns once it has been
// continued. Does nothing where stops are ignored. SIGCONT is let through meanwhile, so
// that its handler has run by the time this returns.
void stopHere();

}  // namespace beam::stop_signal
