// The listing as a person sees it in a real terminal: the header, the rows going by at
// a pace one can read, the pause key, and the closing prompt under the last row.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "dialogue/main_dialogue.h"
#include "pathcalc/reference_chain.h"
#include "support/listed_places.h"
#include "support/terminal_text.h"
#include "support/title_questions.h"
#include "support/tmux_session.h"

namespace beam::testing {
namespace {

using namespace std::chrono_literals;

const std::string kClosingPrompt{MainDialogue::kClosingPrompt};
const std::string kPauseHint = "Press `P' to PAUSE : Any key to continue";
const std::string kFirstRow = "A2       BOTSWANA            GABORONE         204     24      3664";
const std::string kMiddleRow = "F        FRANCE              PARIS            317     137     2910";
const std::string kLastRow = "--       ABU AIL                              45      225     284";

// 371 rows at the listing's pace take some 15 seconds; leave room for a slow machine.
constexpr std::chrono::milliseconds kListingDeadline{60s};

// A result row: the digits of its three numbers begin in columns 47, 55 and 63.
bool isResultRow(const std::string& row) {
  auto digitAt = [&](std::size_t column) {
    return row.size() >= column && std::isdigit(static_cast<unsigned char>(row[column - 1]));
  };
  return digitAt(47) && digitAt(55) && digitAt(63) && row[45] == ' ';
}

std::size_t indexOf(const std::vector<std::string>& rows, const std::string& text) {
  return std::find(rows.begin(), rows.end(), text) - rows.begin();
}

TmuxOptions recorded() {
  TmuxOptions options;
  options.record = true;
  return options;
}

// Starts the program and answers the title panel: no new home, display, international.
struct InternationalListing : ::testing::Test {
  TmuxSession session{"exec " + shellQuoted(BEAM_BINARY), recorded()};

  void SetUp() override {
    ASSERT_TRUE(reachCallSign(session, "NDI"));
    session.typeLine("HZ1AB");
  }

  // Ends the program at its closing prompt and reads back everything that went by, up
  // to the first closing prompt (the terminal shows the last screen again at the end).
  std::vector<std::string> historyAfterEnd() {
    session.type("E");
    EXPECT_EQ(session.waitForExit(), 0) << session.screenText();
    std::vector<std::string> history = session.replayedHistory();
    history.resize(indexOf(history, kClosingPrompt));
    return history;
  }
};

TEST_F(InternationalListing, RunsFromTheHeaderToTheClosingPrompt) {
  ASSERT_TRUE(session.waitForText("LISTING FOR INTERNATIONAL LOCATIONS:")) << session.screenText();
  EXPECT_EQ(session.row(1), "ANTENNA BEAM HEADINGS AND DISTANCE FOR : HZ1AB");
  EXPECT_EQ(session.row(25), kPauseHint + std::string(32, ' ') + "HZ1AB");

  ASSERT_TRUE(session.waitForText(kClosingPrompt, kListingDeadline)) << session.screenText();
  // The last row, an empty row, the prompt: on the screen as the listing left it.
  EXPECT_EQ(session.row(21), kLastRow);
  EXPECT_EQ(session.row(22), "");
  EXPECT_EQ(session.row(23), kClosingPrompt);
  EXPECT_EQ(session.row(25), kPauseHint + std::string(32, ' ') + "HZ1AB");

  // Every row passed by on the way, once and in catalogue order.
  std::vector<std::string> history = historyAfterEnd();
  std::size_t header = indexOf(history, "LISTING FOR INTERNATIONAL LOCATIONS:");
  std::size_t first = indexOf(history, kFirstRow);
  std::size_t middle = indexOf(history, kMiddleRow);
  std::size_t last = indexOf(history, kLastRow);
  ASSERT_LT(last, history.size()) << "the last row is missing";
  EXPECT_EQ(last, history.size() - 2);  // then the empty row above the prompt
  EXPECT_LT(header, first);
  EXPECT_LT(first, middle);
  EXPECT_LT(middle, last);
  EXPECT_EQ(std::count(history.begin(), history.end(), kMiddleRow), 1);
  EXPECT_EQ(std::count_if(history.begin(), history.end(), isResultRow), 371);
}

TEST_F(InternationalListing, PausesOnPAndGoesOnWithAnyKey) {
  ASSERT_TRUE(session.waitForText(kFirstRow)) << session.screenText();
  session.type("P");
  // Paused: the screen stands still, however long one looks at it.
  std::this_thread::sleep_for(300ms);
  std::vector<std::string> paused = session.capture();
  std::this_thread::sleep_for(1500ms);
  EXPECT_EQ(session.capture(), paused);
  EXPECT_FALSE(contains(paused, kClosingPrompt));

  session.sendKeys({"Enter"});
  EXPECT_TRUE(session.waitFor([&](const auto& rows) { return rows != paused; }))
      << session.screenText();
  ASSERT_TRUE(session.waitForText(kClosingPrompt, kListingDeadline)) << session.screenText();
  EXPECT_EQ(session.row(21), kLastRow);

  // The key that ended the pause did nothing else, and no row was lost or repeated.
  std::vector<std::string> history = historyAfterEnd();
  EXPECT_EQ(std::count_if(history.begin(), history.end(), isResultRow), 371);
  EXPECT_EQ(std::count(history.begin(), history.end(), kMiddleRow), 1);
  EXPECT_EQ(std::count(history.begin(), history.end(), kLastRow), 1);
  ASSERT_GE(history.size(), 2u);
  EXPECT_EQ(history.back(), "");
  EXPECT_EQ(history[history.size() - 2], kLastRow);
}

// A listed row as the screen shows it: prefix, area and city from columns 1, 10 and 30,
// the digits of the three numbers from columns 47, 55 and 63.
std::string shownRow(const LocationRecord& place) {
  const PathResult path = computePath(DEFAULT_HOME, place);
  auto whole = [](float value) { return std::to_string(static_cast<long>(value)); };
  std::string row = place.prefix;
  row.resize(9, ' ');
  row += place.area;
  row.resize(29, ' ');
  row += place.city;
  row.resize(46, ' ');
  row += whole(path.shortPathDegrees);
  row.resize(54, ' ');
  row += whole(path.longPathDegrees);
  row.resize(62, ' ');
  return row + whole(path.distanceMiles);
}

// In a terminal larger than the screen, a paused listing shows 23 rows in catalogue order
// with their numbers, the pause hint below them and the border colour all round; and the
// same again once the terminal has been made smaller and larger again.
TEST(ListingOnALargerTerminal, ScrolledRowsAndTheBorderStayWhole) {
  TmuxOptions large;
  large.columns = 90;
  large.rows = 27;
  TmuxSession session("exec " + shellQuoted(BEAM_BINARY), large);
  ASSERT_TRUE(reachCallSign(session, "NDI"));
  session.typeLine("HZ1AB");
  ASSERT_TRUE(session.waitForText(kMiddleRow, kListingDeadline)) << session.screenText();
  session.type("P");
  std::this_thread::sleep_for(300ms);

  std::vector<std::string> expected;
  for (const LocationRecord& place : listedPlaces()) {
    if (expected.size() == 371) break;  // the international list
    expected.push_back(shownRow(place));
  }
  auto check = [&](std::string_view when) {
    SCOPED_TRACE(when);
    const std::vector<std::string> rows = session.capture();
    ASSERT_GE(rows.size(), 25u);
    const std::size_t top = indexOf(expected, rows[0]);
    ASSERT_LT(top + 23, expected.size()) << session.screenText();
    for (std::size_t r = 0; r < 23; ++r)
      EXPECT_EQ(rows[r], expected[top + r]) << "row " << r + 1;
    EXPECT_EQ(rows[23], "");
    EXPECT_EQ(rows[24], kPauseHint + std::string(32, ' ') + "HZ1AB");
    // Dark grey, the border colour, is the terminal's bright black: only the border has
    // it as its background.
    const std::vector<std::string> coloured = session.captureWithColours();
    ASSERT_GE(coloured.size(), 25u);
    for (std::size_t r = 0; r < 25; ++r)
      EXPECT_NE(coloured[r].find("\x1b[100m"), std::string::npos) << "row " << r + 1;
  };
  check("paused");
  session.resize(80, 25);
  ASSERT_TRUE(session.waitFor([](const auto& rows) { return rows.size() == 25; }));
  session.resize(90, 27);
  ASSERT_TRUE(session.waitFor([](const auto& rows) { return rows.size() == 27; }));
  std::this_thread::sleep_for(300ms);
  check("after a resize");
}

}  // namespace
}  // namespace beam::testing
