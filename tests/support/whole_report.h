#pragma once

#include <string>
#include <string_view>

#include "listing/run_settings.h"
#include "pathcalc/home_location.h"
#include "printing/report_bytes.h"
#include "support/headless_listing.h"

namespace beam::testing {

// Every byte a printer run sends, from its start line to its closing notice, played
// headless with the call sign HZ1AB, each byte marked as the report's own code or as
// text. A U.S. run lists all states.
inline ReportBytes markedPrinterReport(ListingScope scope, const HomeLocation& home = DEFAULT_HOME,
                                       std::string_view callSign = "HZ1AB") {
  HeadlessListing run;
  RunSettings settings;
  settings.outputDevice = OutputDevice::Printer;
  settings.scope = scope;
  settings.callSign = callSign;
  run.console.resetDisplay();
  run.report.begin(settings.callSign, home);
  run.pass.run(settings, home);
  run.report.end();
  return run.port.marked();
}

// The same from the built-in home position, as the bytes alone.
inline std::string wholePrinterReport(ListingScope scope) {
  return markedPrinterReport(scope).bytes();
}

}  // namespace beam::testing
