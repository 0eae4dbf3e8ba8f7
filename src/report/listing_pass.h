#pragma once

#include <optional>

#include "console/clock.h"
#include "console/console.h"
#include "console/screen_channel.h"
#include "listing/listing_layout.h"
#include "listing/run_settings.h"
#include "pathcalc/catalogue_paths.h"
#include "pathcalc/home_location.h"
#include "pathcalc/path_result.h"
#include "report/printer_report.h"
#include "report/state_question.h"

namespace beam {

// The body of a run: headers, the record loop with its filter and pause key, and one
// row per listed record on the screen (and first on the printer in a printer run).
class ListingPass {
 public:
  ListingPass(Console& console, ScreenChannel& screen, PrinterReport& report,
              StateQuestion& stateQuestion)
      : console_(console), screen_(screen), report_(report), stateQuestion_(stateQuestion) {}

  // In a Printer run the report has begun; its rows go to it before the screen. A U.S.
  // run lists the state the state question answers, whatever settings.stateName holds.
  void run(const RunSettings& settings, const HomeLocation& home);

 private:
  using ListForm = ListingLayout::ListForm;

  void showStandByPanel();
  void showListHeader(ListForm form, std::string_view callSign);
  void beginUnitedStatesList(std::string_view callSign);
  void pollPauseKey();
  void printRow(const RunSettings& settings, const LocationRecord& record, const PathResult& path);
  void pauseSteps(int steps);
  void restartPace();
  void keepPace();

  Console& console_;
  ScreenChannel& screen_;
  PrinterReport& report_;
  StateQuestion& stateQuestion_;
  // The catalogue's target terms, worked out once, at the first pass: the title panel
  // does not wait for them.
  std::optional<CataloguePaths> paths_;
  CatalogueRows rows_{};  // the pass's rows, by catalogue index
  Clock::Duration nextRowDue_{};
};

}  // namespace beam
