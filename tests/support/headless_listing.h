#pragma once

#include "report/listing_pass.h"
#include "report/printer_report.h"
#include "support/answered_state_question.h"
#include "support/headless_rig.h"

namespace beam::testing {

// The listing pass on the headless rig, as the main dialogue holds it, with its state
// question answered by the test instead of the state menu.
struct HeadlessListing : HeadlessRig {
  PrinterReport report{printer};
  AnsweredStateQuestion stateQuestion;
  ListingPass pass{console, screen, report, stateQuestion};
};

}  // namespace beam::testing
