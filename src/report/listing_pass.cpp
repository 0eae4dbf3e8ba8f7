#include "report/listing_pass.h"

#include <array>
#include <string_view>

#include "console/pc_palette.h"
#include "report/listing_pace.h"

namespace beam {
namespace {

constexpr std::string_view kPauseHint = "Press `P' to PAUSE : Any key to continue";
constexpr std::string_view kHeaderTitle = "ANTENNA BEAM HEADINGS AND DISTANCE FOR : ";
constexpr std::string_view kInternationalTitle = "LISTING FOR INTERNATIONAL LOCATIONS:";
constexpr std::string_view kUnitedStatesTitle = "LISTING FOR UNITED STATES LOCATIONS:";
constexpr std::array<std::string_view, 3> kColumnHeadings = {
    "                                            SHORT     LONG",
    "                                            PATH-    PATH-    DIST.-",
    "PREFIX   COUNTRY/STATE       CITY         Degrees  Degrees    Miles",
};
constexpr std::string_view kHeaderRule =
    "-------------------------------------------------------------------------------";
static_assert(kPauseHint.size() == 40 && kHeaderTitle.size() == 41 && kHeaderRule.size() == 79);

// The call sign's places on the two rows that hold it.
constexpr int kHintRow = 25;
constexpr int kHintCallSignColumn = 73;
constexpr int kTitleCallSignColumn = 42;

struct PanelText {
  int row;
  int column;
  int colour;
  std::string_view text;
};

constexpr std::string_view kPanelEdge = "* * * * * * * * * * * *";
constexpr std::string_view kPanelSide = "*                     *";

// A blinking box of asterisks with the notice in its middle row, in drawing order.
constexpr std::array<PanelText, 9> kStandByPanel = {{
    {9, 29, pc_colour::kBlueBlinking, kPanelEdge},
    {10, 29, pc_colour::kBlueBlinking, kPanelSide},
    {11, 29, pc_colour::kBlueBlinking, kPanelSide},
    {12, 34, pc_colour::kGreenBlinking, "Stand by ..."},
    {12, 29, pc_colour::kBlueBlinking, "*"},
    {12, 51, pc_colour::kBlueBlinking, "*"},
    {13, 29, pc_colour::kBlueBlinking, kPanelSide},
    {14, 29, pc_colour::kBlueBlinking, kPanelSide},
    {15, 29, pc_colour::kBlueBlinking, kPanelEdge},
}};

// Where each item of a result row begins, the same on the screen and on paper.
constexpr int kAreaColumn = 10;
constexpr int kCityColumn = 30;
constexpr int kShortPathColumn = 46;
constexpr int kLongPathColumn = 54;
constexpr int kDistanceColumn = 62;

void writeRow(PrintChannel& channel, const LocationRecord& record, const PathResult& path) {
  channel.printText(record.prefix);
  channel.tabTo(kAreaColumn);
  channel.printText(record.area);
  channel.tabTo(kCityColumn);
  channel.printText(record.city);
  channel.tabTo(kShortPathColumn);
  channel.printNumber(path.shortPathDegrees);
  channel.tabTo(kLongPathColumn);
  channel.printNumber(path.longPathDegrees);
  channel.tabTo(kDistanceColumn);
  channel.printNumber(path.distanceMiles);
  channel.endLine();
}

}  // namespace

void ListingPass::run(RunSettings& settings, const HomeLocation& home) {
  paths_.computeRows(home, rows_);
  console_.clearScreen();
  if (settings.scope == ListingScope::UnitedStates) {
    showStandByPanel();
    pauseSteps(ListingPace::kLongPauseSteps);
    stateQuestion_.selectState(settings);
    beginUnitedStatesList(settings.callSign);
    reader_.restartAtUnitedStates();
  } else {
    showListHeader(ListForm::International, settings.callSign);
    pauseSteps(ListingPace::kLongPauseSteps);
    console_.setColors(pc_colour::kLightCyan);
    reader_.restart();
  }

  restartPace();
  for (;;) {
    LocationRecord record = reader_.readNext();
    pollPauseKey();
    if (isInternationalEnd(record)) {
      if (settings.scope != ListingScope::Both) return;
      // The next record read is the first of the U.S. list: no restart.
      pauseSteps(ListingPace::kLongPauseSteps);
      beginUnitedStatesList(settings.callSign);
      restartPace();
      continue;
    }
    if (isUnitedStatesEnd(record)) return;
    if (settings.scope == ListingScope::UnitedStates && settings.stateName != "ALL" &&
        record.area != settings.stateName) {
      continue;
    }
    printRow(settings, record, rows_[reader_.place()]);
    keepPace();
  }
}

void ListingPass::showStandByPanel() {
  for (const PanelText& text : kStandByPanel) {
    console_.moveCursor(text.row, text.column);
    console_.setColors(text.colour);
    screen_.printLine(text.text);
  }
}

void ListingPass::showListHeader(ListForm form, std::string_view callSign) {
  const bool unitedStates = form == ListForm::UnitedStates;
  const int textColour = unitedStates ? pc_colour::kLightRed : pc_colour::kYellow;
  if (unitedStates) console_.clearScreen();

  // Row 25 does not scroll: its line ends scroll the still blank rows 1 to 24 instead.
  console_.moveCursor(kHintRow, 1);
  console_.setColors(pc_colour::kLightBlue);
  screen_.printLine(kPauseHint);
  console_.moveCursor(kHintRow, kHintCallSignColumn);
  console_.setColors(pc_colour::kLightGreen);
  screen_.printLine(callSign);

  console_.moveCursor(1, 1);
  console_.setColors(textColour);
  screen_.printLine(kHeaderTitle);
  console_.moveCursor(1, kTitleCallSignColumn);
  console_.setColors(unitedStates ? pc_colour::kLightMagenta : pc_colour::kRed);
  screen_.printLine(callSign);

  console_.setColors(textColour);
  screen_.endLine();
  screen_.printLine(unitedStates ? kUnitedStatesTitle : kInternationalTitle);
  screen_.endLine();
  for (std::string_view heading : kColumnHeadings)
    screen_.printLine(heading);

  console_.setColors(pc_colour::kLightBlue);
  screen_.printLine(kHeaderRule);
  screen_.endLine();
}

void ListingPass::beginUnitedStatesList(std::string_view callSign) {
  pauseSteps(ListingPace::kShortPauseSteps);
  showListHeader(ListForm::UnitedStates, callSign);
  pauseSteps(ListingPace::kLongPauseSteps);
  console_.setColors(pc_colour::kYellow);
}

void ListingPass::pollPauseKey() {
  std::optional<PcKey> key = console_.pollKey();
  if (!key || !key->isLetter('P')) return;
  // Paused: the next key of any kind goes on, and is used for nothing else.
  console_.waitForKey();
  restartPace();
}

void ListingPass::printRow(const RunSettings& settings, const LocationRecord& record,
                           const PathResult& path) {
  if (settings.outputDevice == OutputDevice::Printer) writeRow(report_.nextRow(), record, path);
  writeRow(screen_, record, path);
}

void ListingPass::pauseSteps(int steps) {
  console_.pause(steps * ListingPace::kPauseStep);
}

void ListingPass::restartPace() {
  nextRowDue_ = console_.clock().now();
}

void ListingPass::keepPace() {
  // Against the clock, so the time a row takes to compute and draw does not add up.
  nextRowDue_ += ListingPace::kRowInterval;
  Clock::Duration now = console_.clock().now();
  if (nextRowDue_ > now) {
    console_.pause(nextRowDue_ - now);
  } else {
    nextRowDue_ = now;  // fell behind: carry on from here rather than rush to catch up
  }
}

}  // namespace beam
