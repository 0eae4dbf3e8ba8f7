#pragma once

#include <gtest/gtest.h>

#include "console/console.h"
#include "console/program_exit.h"
#include "console/screen_channel.h"
#include "support/scripted_terminal.h"
#include "support/virtual_clock.h"

namespace beam::testing {

// A headless console: scripted keys, virtual time.
struct ConsoleFixture : ::testing::Test {
  VirtualClock clock;
  ScriptedTerminal terminal{clock};
  Console console{terminal, clock};
  ScreenChannel screen{console};

  std::string row(int r) const { return console.screen().rowText(r); }
  const ScreenCell& cell(int r, int c) const { return console.screen().at(r, c); }

  // Runs the action, which must end the program, and returns its exit status.
  template <typename Action>
  int exitStatusOf(Action&& action) {
    try {
      action();
    } catch (const ProgramExit& exit) {
      return exit.status;
    }
    ADD_FAILURE() << "the program did not end";
    return -1;
  }
};

}  // namespace beam::testing
