#pragma once

#include <termios.h>

#include <string_view>

namespace beam::end_signals {

// Every signal whose default action ends the process is caught from the start of the
// program until the process exits, so that the terminal is always given back first.
//
// The end signals (a hang-up, an interrupt, a termination request, SIGQUIT, the user
// and timer signals and the like) are only noted: the program acts on them where it
// next waits, and ends with status 128 + the signal's number. The crash signals
// (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS) cannot be carried on
// from: their handler puts the terminal back with what was armed below and lets the
// signal's default action end the process, core dump included.

// Installs the handlers; later calls do nothing. A signal that whoever started the
// program set to be ignored (nohup) stays ignored.
void install();

// The first end signal caught, or 0 while none has come.
int caught();

// A descriptor that turns readable when an end signal is caught and stays readable:
// a wait in poll(2) that watches it beside its own descriptors wakes for the end
// without a race, even when the signal came just before the wait began.
int wakeDescriptor();

// What a crash handler writes to the terminal (a descriptor) and the modes it sets on
// it (the typed input not taken is dropped too), prepared while it was safe to: the handler itself
// may only make plain system calls. The bytes are cut at 256.
void armCrashRestore(int terminal, std::string_view bytes, const termios& modes);
void disarmCrashRestore();

}  // namespace beam::end_signals
