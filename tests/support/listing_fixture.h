#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/pc_palette.h"
#include "support/headless_listing.h"
#include "support/text_lines.h"

namespace beam::testing {

// One result row as it landed on the screen.
struct ListedRow {
  std::string text;
  int colour;
  Clock::Duration polledAt;  // the poll that followed it

  std::string field(int column, int length) const {
    std::string value = text.size() >= static_cast<std::size_t>(column)
                            ? text.substr(column - 1, length)
                            : std::string();
    while (!value.empty() && value.back() == ' ')
      value.pop_back();
    return value;
  }
  std::string prefix() const { return field(1, 9); }
  std::string area() const { return field(10, 20); }
  std::string city() const { return field(30, 16); }
};

// A result row: the three numbers' digits always begin in columns 47, 55 and 63.
inline bool isResultRow(const std::string& codes) {
  auto digitAt = [&](int column) {
    return std::isdigit(static_cast<unsigned char>(codes[column - 1]));
  };
  return codes.size() >= 63 && codes[45] == ' ' && digitAt(47) && codes[53] == ' ' && digitAt(55) &&
         codes[61] == ' ' && digitAt(63);
}

// A whole listing pass played headless. The screen scrolls, so rows are caught as they
// land: at each key poll that follows a change of the screen, the row above the cursor.
struct ListingFixture : ::testing::Test, HeadlessListing {
  RunSettings settings;
  HomeLocation home = DEFAULT_HOME;
  int startAtRow = 1;  // the report goes on from this row of its first page

  std::vector<ListedRow> rows;
  int listPolls = 0;  // polls from the first record on (once a list title was shown)
  std::optional<Screen> atFirstRecord;
  std::optional<Clock::Duration> firstRecordPolledAt;
  Clock::Duration lastPolledAt{};
  std::vector<std::pair<Clock::Duration, Screen>> shown;
  std::function<void()> pollHook;  // runs after the row of a poll was caught

  ListingFixture() {
    watched.onPresent([this](const Screen& s) {
      shown.emplace_back(clock.now(), s);
      ++presents_;
    });
    watched.onPoll([this] { watchPoll(); });
  }

  void SetUp() override {
    console.resetDisplay();
    console.setColors(pc_colour::kLightCyan, pc_colour::kBlack, pc_colour::kDarkGrey);
    settings.callSign = "HZ1AB";
  }

  // One pass as the main dialogue makes it; a U.S. run is answered this state.
  void run(ListingScope scope, OutputDevice device = OutputDevice::Display,
           std::string_view stateName = "ALL") {
    settings.scope = scope;
    settings.outputDevice = device;
    stateQuestion.answer(std::string(stateName));
    if (device == OutputDevice::Printer) {
      report.begin(settings.callSign, home);
      report.setPrinterLineCount(startAtRow);
    }
    pass.run(settings, home);
  }

 private:
  void watchPoll() {
    const Screen& s = console.screen();
    if (!listing_) {
      std::string title = s.rowText(3);
      listing_ = title.starts_with("LISTING FOR ");
      if (listing_) {
        atFirstRecord = s;
        firstRecordPolledAt = clock.now();
      }
    }
    if (listing_) ++listPolls;
    lastPolledAt = clock.now();
    if (presents_ != presentsAtLastPoll_ && s.cursorColumn == 1 && s.cursorRow > 1) {
      int r = s.cursorRow - 1;
      if (isResultRow(s.rowCodes(r)))
        rows.push_back({s.rowText(r), s.at(r, 1).attribute.foreground(), clock.now()});
    }
    presentsAtLastPoll_ = presents_;
    if (pollHook) pollHook();
  }

  bool listing_ = false;
  int presents_ = 0;
  int presentsAtLastPoll_ = 0;
};

// The printed report of a pass cut into pages at its form feeds (without the notice).
struct PrintedReport {
  struct Page {
    int headerBlocks = 0;
    std::vector<std::string> rows;
  };
  std::vector<Page> pages;

  explicit PrintedReport(const std::string& bytes) {
    pages.emplace_back();
    bool underRule = false;
    for (const std::string& line : printedLines(bytes)) {
      if (line == "\x8C") {
        pages.emplace_back();
        underRule = false;
      } else if (line.starts_with("\x9B\x8E")) {
        ++pages.back().headerBlocks;
        underRule = false;
      } else if (line == std::string(70, '-')) {
        underRule = true;
      } else if (underRule) {
        pages.back().rows.push_back(line);
      }
    }
  }

  std::vector<int> rowsPerPage() const {
    std::vector<int> counts;
    for (const Page& page : pages)
      counts.push_back(static_cast<int>(page.rows.size()));
    return counts;
  }
  int headerBlocks() const {
    int blocks = 0;
    for (const Page& page : pages)
      blocks += page.headerBlocks;
    return blocks;
  }
  std::vector<std::string> allRows() const {
    std::vector<std::string> all;
    for (const Page& page : pages)
      all.insert(all.end(), page.rows.begin(), page.rows.end());
    return all;
  }
};

}  // namespace beam::testing
