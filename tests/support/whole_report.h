#pragma once

#include <string>

#include "pathcalc/home_location.h"
#include "report/run_settings.h"
#include "support/headless_listing.h"

namespace beam::testing {

// Every byte a printer run sends, from its start line to its closing notice, played
// headless from the built-in home position with the call sign HZ1AB. A U.S. run lists
// all states.
inline std::string wholePrinterReport(ListingScope scope) {
  HeadlessListing run;
  RunSettings settings;
  settings.outputDevice = OutputDevice::Printer;
  settings.scope = scope;
  settings.callSign = "HZ1AB";
  run.console.resetDisplay();
  run.report.begin(settings.callSign, DEFAULT_HOME);
  run.pass.run(settings, DEFAULT_HOME);
  run.report.end();
  return run.port.bytes();
}

}  // namespace beam::testing
