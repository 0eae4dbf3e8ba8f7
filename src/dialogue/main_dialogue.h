#pragma once

#include "console/console.h"
#include "console/line_input.h"
#include "console/printer_channel.h"
#include "console/screen_channel.h"
#include "dialogue/run_settings.h"
#include "pathcalc/home_location.h"

namespace beam {

enum class ClosingChoice { AnotherRun, End, EndWithCompass };

// The program's loop of runs: title panel, questions, call sign, listing, closing prompt.
class MainDialogue {
 public:
  MainDialogue(Console& console, ScreenChannel& screen, PrinterChannel& printer)
      : console_(console), screen_(screen), printer_(printer), lineInput_(console) {}

  // Returns only by ending the program.
  [[noreturn]] void run();

 private:
  void startOfRun();
  void drawTitlePanel();
  bool askHomeQuestion();
  void askOutputDevice();
  void askScope();
  ClosingChoice closingPrompt();
  bool waitForKeyIs(char lower);

  Console& console_;
  ScreenChannel& screen_;
  PrinterChannel& printer_;
  LineInput lineInput_;
  HomeLocation home_ = DEFAULT_HOME;
  RunSettings settings_;
  int printerLineCount_ = 1;
};

}  // namespace beam
