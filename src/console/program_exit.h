#pragma once

namespace beam {

// Thrown by the console's ends once the terminal has been restored; main() turns it
// into the process exit status. Nothing else catches it.
struct ProgramExit {
  int status = 0;
};

namespace exit_status {
inline constexpr int kOrderly = 0;
inline constexpr int kFatalStop = 1;
inline constexpr int kBreakStop = 130;
}  // namespace exit_status

}  // namespace beam
