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
// --to: a target could not be read (each named on standard error; the others answered).
inline constexpr int kTargetUnread = 65;
inline constexpr int kNoCountryFile = 66;  // --cty's file cannot be read or is none
// --rotate: the rotator stopped moving short of the target, or was still short at the
// timeout (and was stopped there).
inline constexpr int kRotatorStalled = 3;
inline constexpr int kRotatorTimedOut = 4;
inline constexpr int kRotatorUnreachable = 69;  // nothing listening, no device to open
inline constexpr int kRotatorNoAnswer = 75;     // no answer within the bound
inline constexpr int kRotatorRefused = 76;      // refused, or outside the rotator's range
inline constexpr int kSignalBase = 128;
// Ended by the signal of this number, or by what stands for it (a terminal gone is a
// hang-up, whether its signal came or not).
constexpr int forSignal(int signal) {
  return kSignalBase + signal;
}
inline constexpr int kBreakStop = forSignal(2);  // Ctrl+C at a typed line, as SIGINT would

}  // namespace beam::exit_status
