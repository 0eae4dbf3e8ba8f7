#pragma once

#include <optional>

#include "console/program_exit.h"
#include "dialogue/main_dialogue.h"
#include "support/headless_rig.h"

namespace beam::testing {

// The whole program on the headless rig: the main dialogue with its screens, the
// listing and the printed report, from the title panel on.
struct HeadlessProgram : HeadlessRig {
  MainDialogue dialogue{console, screen, printer};

  // Plays the scripted keys: the exit status, or nothing when the program was left
  // waiting for a key the script does not hold.
  std::optional<int> play() {
    try {
      dialogue.run();
    } catch (const ProgramExit& exit) {
      return exit.status;
    } catch (const ScriptExhausted&) {
    }
    return std::nullopt;
  }
};

}  // namespace beam::testing
