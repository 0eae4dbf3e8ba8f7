#include "report/listing_pass.h"

#include <array>
#include <string_view>

#include "console/pc_palette.h"
#include "listing/listed_records.h"
#include "listing/listing_layout.h"
#include "report/listing_pace.h"

namespace beam {
namespace {

constexpr std::string_view kPauseHint = "Press `P' to PAUSE : Any key to continue";
static_assert(kPauseHint.size() == 40);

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

}  // namespace

void ListingPass::run(const RunSettings& settings, const HomeLocation& home) {
  if (!paths_) paths_.emplace();
  paths_->computeRows(home, rows_);
  console_.clearScreen();
  RunSettings listed = settings;  // with the state the question chose
  if (settings.scope == ListingScope::UnitedStates) {
    showStandByPanel();
    pauseSteps(ListingPace::kLongPauseSteps);
    listed.stateName = stateQuestion_.selectState();
    beginUnitedStatesList(settings.callSign);
  } else {
    showListHeader(ListForm::International, settings.callSign);
    pauseSteps(ListingPace::kLongPauseSteps);
    console_.setColors(pc_colour::kLightCyan);
  }

  // The pause key is looked at after every record read, listed or not.
  struct PassSteps final : ListedRecordVisitor {
    PassSteps(ListingPass& pass, const RunSettings& settings) : pass(pass), settings(settings) {}
    void recordRead() override { pass.pollPauseKey(); }
    void unitedStatesBegins() override {
      pass.pauseSteps(ListingPace::kLongPauseSteps);
      pass.beginUnitedStatesList(settings.callSign);
      pass.restartPace();
    }
    void listed(const ListedRecord& listed) override {
      pass.printRow(settings, listed.record, pass.rows_[listed.index]);
      pass.keepPace();
    }
    ListingPass& pass;
    const RunSettings& settings;
  };
  restartPace();
  PassSteps steps(*this, settings);
  forEachListedRecord(listed, steps);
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
  screen_.printLine(ListingLayout::kHeaderTitle);
  console_.moveCursor(1, kTitleCallSignColumn);
  console_.setColors(unitedStates ? pc_colour::kLightMagenta : pc_colour::kRed);
  screen_.printLine(callSign);

  console_.setColors(textColour);
  screen_.endLine();
  screen_.printLine(ListingLayout::listTitle(form));
  screen_.endLine();
  for (std::string_view heading : ListingLayout::kColumnHeadings)
    screen_.printLine(heading);

  console_.setColors(pc_colour::kLightBlue);
  screen_.printLine(ListingLayout::kHeaderRule);
  screen_.endLine();
}

void ListingPass::beginUnitedStatesList(std::string_view callSign) {
  pauseSteps(ListingPace::kShortPauseSteps);
  showListHeader(ListForm::UnitedStates, callSign);
  pauseSteps(ListingPace::kLongPauseSteps);
  console_.setColors(pc_colour::kYellow);
}

void ListingPass::pollPauseKey() {
  // Every key waiting is taken: one left for later would be a wrong answer at the
  // closing prompt. A P among them pauses.
  bool pause = false;
  while (std::optional<PcKey> key = console_.pollKey())
    pause = pause || key->isLetter('P');
  if (!pause) return;
  // Paused: the next key of any kind goes on, and is used for nothing else.
  console_.waitForKey();
  restartPace();
}

void ListingPass::printRow(const RunSettings& settings, const LocationRecord& record,
                           const PathResult& path) {
  if (settings.outputDevice == OutputDevice::Printer)
    ListingLayout::writeRow(report_.nextRow(), record, path);
  ListingLayout::writeRow(screen_, record, path);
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
