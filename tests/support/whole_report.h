#pragma once

#include <string>

#include "console/console.h"
#include "console/screen_channel.h"
#include "pathcalc/home_location.h"
#include "printing/printer_channel.h"
#include "report/listing_pass.h"
#include "report/printer_report.h"
#include "report/run_settings.h"
#include "report/state_question.h"
#include "support/memory_printer_port.h"
#include "support/scripted_terminal.h"
#include "support/virtual_clock.h"

namespace beam::testing {

// Every byte a printer run sends, from its start line to its closing notice, played
// headless from the built-in home position with the call sign HZ1AB. A U.S. run lists
// all states.
inline std::string wholePrinterReport(ListingScope scope) {
  struct AllStates final : StateQuestion {
    void selectState(RunSettings& settings) override { settings.stateName = "ALL"; }
  };
  VirtualClock clock;
  ScriptedTerminal terminal{clock};
  Console console{terminal, clock};
  ScreenChannel screen{console};
  MemoryPrinterPort port;
  PrinterChannel printer{port, console};
  PrinterReport report{printer};
  AllStates allStates;
  ListingPass pass{console, screen, report, allStates};

  RunSettings settings;
  settings.outputDevice = OutputDevice::Printer;
  settings.scope = scope;
  settings.callSign = "HZ1AB";
  console.resetDisplay();
  report.begin(settings.callSign, DEFAULT_HOME);
  pass.run(settings, DEFAULT_HOME);
  report.end();
  return port.bytes();
}

}  // namespace beam::testing
