#pragma once

#include <string>

#include "console/console.h"
#include "console/line_input.h"
#include "console/screen_channel.h"
#include "dialogue/call_sign_entry.h"
#include "dialogue/compass_screen.h"
#include "dialogue/home_location_entry.h"
#include "dialogue/state_selection.h"
#include "listing/run_settings.h"
#include "pathcalc/home_location.h"
#include "printing/printer_channel.h"
#include "report/listing_pass.h"
#include "report/printer_report.h"

namespace beam {

enum class ClosingChoice { AnotherRun, End, EndWithCompass };

// The program's loop of runs: title panel, questions, call sign, listing, closing prompt.
class MainDialogue {
 public:
  MainDialogue(Console& console, ScreenChannel& screen, PrinterChannel& printer);

  // Returns only by ending the program.
  [[noreturn]] void run();

  // The closing prompt's text, as it stands on the screen.
  static constexpr std::string_view kClosingPrompt =
      "PRESS `A' FOR ANOTHER RUN OR `E' TO END OR `C' TO END WITH COMPASS";

 private:
  void startOfRun();
  void drawTitlePanel();
  bool askHomeQuestion();
  void askOutputDevice();
  void askScope();
  ClosingChoice closingPrompt();
  PcKey waitAtMarker(int row, int column);

  Console& console_;
  ScreenChannel& screen_;
  LineInput lineInput_;
  HomeLocationEntry homeLocationEntry_;
  CallSignEntry callSignEntry_;
  StateSelection stateSelection_;
  PrinterReport printerReport_;
  ListingPass listingPass_;
  CompassScreen compassScreen_;

  HomeLocation home_ = DEFAULT_HOME;
  RunSettings settings_;
};

}  // namespace beam
