#pragma once

// Every exit status the programs end with, in one place (the numbers above 1 are
// sysexits' and the shell's conventions). A leaf: any room, and any program that never
// makes a console, names its ends from here.
namespace beam::exit_status {

inline constexpr int kOrderly = 0;    // the user ended it, or the listing was written
inline constexpr int kFatalStop = 1;  // a device message ("Device Fault", ...) stopped it
inline constexpr int kUsage = 2;      // bad arguments, or no terminal that can run it
inline constexpr int kInternal = 70;  // a fault of the program, or a missing part of it
inline constexpr int kOutput = 74;    // standard output could not be written
inline constexpr int kSignalBase = 128;
// Ended by the signal of this number, or by what stands for it (a terminal gone is a
// hang-up, whether its signal came or not).
constexpr int forSignal(int signal) {
  return kSignalBase + signal;
}
inline constexpr int kBreakStop = forSignal(2);  // Ctrl+C at a typed line, as SIGINT would

}  // namespace beam::exit_status
