/*
 * Runs whole listing passes on a virtual clock and checks the rows listed, the screens shown and
 * the times between them for different scopes, states, call signs and keys. The fixture's run
 * leaves its findings in rows, shown, atFirstRecord and listPolls for the test to read afterwards.
 * To act while a pass is under way, a test sets pollHook, onIdle or onEndCheck before it calls
 * run. The expected counts rest on the records themselves: 371 international and 416 U.S. ones,
 * with an end record after each list.
 */
#include "report/listing_pass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "console/pc_palette.h"
#include "report/listing_pace.h"
#include "support/listing_fixture.h"

namespace beam {
namespace {

using testing::ListedRow;
using testing::ListingFixture;

const std::string kPauseHint = "Press `P' to PAUSE : Any key to continue";
const std::string kHeaderTitle = "ANTENNA BEAM HEADINGS AND DISTANCE FOR :";
// Times are expected as multiples of the pass's own step and row interval, so changing either
// length breaks only the checks that bound it.
constexpr Clock::Duration kStep = ListingPace::kPauseStep;
constexpr Clock::Duration kRow = ListingPace::kRowInterval;

// Columns count from 1. A text too short to reach the column gives an empty string, where substr
// could throw.
std::string at(const std::string& text, int column, int length) {
  return text.size() >= static_cast<std::size_t>(column) ? text.substr(column - 1, length) : "";
}

using ListingPassTest = ListingFixture;

TEST_F(ListingPassTest, InternationalHeaderStandsAboveTheFirstRow) {
  run(ListingScope::International);
  ASSERT_TRUE(atFirstRecord);
  const Screen& s = *atFirstRecord;
  EXPECT_EQ(s.rowText(1), kHeaderTitle + " HZ1AB");
  EXPECT_EQ(s.rowText(2), "");
  EXPECT_EQ(s.rowText(3), "LISTING FOR INTERNATIONAL LOCATIONS:");
  EXPECT_EQ(s.rowText(4), "");
  EXPECT_EQ(s.rowText(5), std::string(44, ' ') + "SHORT     LONG");
  EXPECT_EQ(s.rowText(6), std::string(44, ' ') + "PATH-    PATH-    DIST.-");
  EXPECT_EQ(s.rowText(7), "PREFIX   COUNTRY/STATE       CITY         Degrees  Degrees    Miles");
  EXPECT_EQ(s.rowText(8), std::string(79, '-'));
  EXPECT_EQ(s.rowText(9), "");
  EXPECT_EQ(s.rowText(10), "");
  EXPECT_EQ(s.rowText(25), kPauseHint + std::string(32, ' ') + "HZ1AB");
  // The header leaves the cursor where the first row goes: listed row n lands on screen row 9 + n
  // until the screen scrolls.
  EXPECT_EQ(s.cursorRow, 10);
  EXPECT_EQ(s.cursorColumn, 1);

  struct Colour {
    int row, column, colour;
  };
  // Each point is where a piece of text begins. The title's 40 characters and a blank put the call
  // sign in column 42 of row 1; the hint's 40 characters and 32 blanks put it in column 73 of row
  // 25.
  for (Colour c : {Colour{1, 1, pc_colour::kYellow}, Colour{1, 42, pc_colour::kRed},
                   Colour{3, 1, pc_colour::kYellow}, Colour{5, 45, pc_colour::kYellow},
                   Colour{7, 1, pc_colour::kYellow}, Colour{8, 1, pc_colour::kLightBlue},
                   Colour{25, 1, pc_colour::kLightBlue}, Colour{25, 73, pc_colour::kLightGreen}}) {
    EXPECT_EQ(s.at(c.row, c.column).attribute.foreground(), c.colour)
        << "row " << c.row << " column " << c.column;
  }
}

TEST_F(ListingPassTest, InternationalRunListsEveryRecordUpToTheEndRecord) {
  run(ListingScope::International);
  ASSERT_EQ(rows.size(), 371u);

  const ListedRow& first = rows[0];
  EXPECT_EQ(first.prefix(), "A2");
  EXPECT_EQ(at(first.text, 10, 8), "BOTSWANA");
  EXPECT_EQ(at(first.text, 30, 8), "GABORONE");
  EXPECT_EQ(at(first.text, 46, 5), " 204 ");
  EXPECT_EQ(at(first.text, 54, 4), " 24 ");
  EXPECT_EQ(at(first.text, 62, 5), " 3664");
  EXPECT_EQ(first.text.size(), 66u);

  EXPECT_EQ(rows[4].prefix(), "A6X");
  EXPECT_EQ(rows[4].area(), "U. ARAB EMIRATES");
  // A record without a city keeps these 16 columns blank, so the figures after them stay under
  // their headings.
  EXPECT_EQ(at(rows[4].text, 30, 16), std::string(16, ' '));

  EXPECT_EQ(rows.back().prefix(), "--");
  EXPECT_EQ(rows.back().area(), "ABU AIL");
  for (const ListedRow& row : rows) {
    EXPECT_EQ(row.colour, pc_colour::kLightCyan) << row.text;
    EXPECT_NE(row.prefix(), "KK");
  }

  // The last row stands above the cursor; the pass leaves its colour in force.
  EXPECT_EQ(console.cursorRow(), 24);
  EXPECT_EQ(console.cursorColumn(), 1);
  EXPECT_EQ(console.screen().rowText(23), rows.back().text);
  EXPECT_EQ(console.foreground(), pc_colour::kLightCyan);
  EXPECT_EQ(listPolls, 372);  // every record read, the end record included
  EXPECT_TRUE(port.bytes().empty());
}

// 371 + 416 = 787 rows, and the two end records bring the polls to 789. The 13 shared records do
// not stand together in the international list: the first five are rows 122 to 126 and the other
// eight rows 131 to 138, so the index skips four from i = 5 on (122 + 5 + 4 = 131).
TEST_F(ListingPassTest, BothListsSwitchAtTheEndRecordWithoutRestarting) {
  run(ListingScope::Both);
  ASSERT_EQ(rows.size(), 787u);
  for (std::size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(rows[i].colour, i < 371 ? pc_colour::kLightCyan : pc_colour::kYellow) << i;
  EXPECT_EQ(rows[370].prefix(), "--");
  EXPECT_EQ(rows[371].prefix(), "KH6");
  EXPECT_EQ(rows[371].area(), "HAWAII");
  EXPECT_EQ(rows[371].city(), "HILO");
  // The 13 HAWAII and ALASKA records stand in both lists.
  for (int i = 0; i < 13; ++i)
    EXPECT_EQ(rows[371 + i].text, rows[122 + (i < 5 ? i : i + 4)].text) << i;
  EXPECT_EQ(listPolls, 789);
  EXPECT_EQ(console.foreground(), pc_colour::kYellow);
  EXPECT_EQ(stateQuestion.asked(), 0) << "both lists list every state";
}

TEST_F(ListingPassTest, BothListsShowTheUnitedStatesHeaderAfterThePauses) {
  Clock::Duration endRecordPolledAt{};
  std::optional<Screen> unitedStatesHeader;
  pollHook = [&] {
    // Zero stands for not yet noted, which works because the header's pause comes before the first
    // record and no poll falls at time zero. The first poll that finds 371 rows is the one for the
    // end record.
    if (rows.size() == 371 && endRecordPolledAt == Clock::Duration{})
      endRecordPolledAt = clock.now();
    // The poll for the first U.S. record also finds 371 rows; the heading on row 3 tells the two
    // apart.
    if (rows.size() == 371 && console.screen().rowText(3).starts_with("LISTING FOR UNITED"))
      unitedStatesHeader = console.screen();
  };
  run(ListingScope::Both);

  ASSERT_TRUE(unitedStatesHeader);
  const Screen& s = *unitedStatesHeader;
  EXPECT_EQ(s.rowText(1), kHeaderTitle + " HZ1AB");
  EXPECT_EQ(s.rowText(3), "LISTING FOR UNITED STATES LOCATIONS:");
  EXPECT_EQ(s.rowText(10), "");  // the screen was cleared: no international row left
  EXPECT_EQ(s.rowText(25), kPauseHint + std::string(32, ' ') + "HZ1AB");
  EXPECT_EQ(s.at(1, 1).attribute.foreground(), pc_colour::kLightRed);
  EXPECT_EQ(s.at(1, 42).attribute.foreground(), pc_colour::kLightMagenta);
  EXPECT_EQ(s.at(7, 1).attribute.foreground(), pc_colour::kLightRed);
  EXPECT_EQ(s.at(8, 1).attribute.foreground(), pc_colour::kLightBlue);

  // 2000 steps, then 1000, then the header, then 2000 more before the first U.S. record.
  auto headerShown = std::find_if(shown.begin(), shown.end(), [](const auto& entry) {
    return entry.second.rowText(3) == "LISTING FOR UNITED STATES LOCATIONS:";
  });
  ASSERT_NE(headerShown, shown.end());
  EXPECT_EQ(headerShown->first - endRecordPolledAt, 3000 * kStep);
  // The pauses make up 2000 + 1000 + 2000 steps; the row interval on top is the time the first
  // U.S. row itself takes.
  EXPECT_EQ(rows[371].polledAt - endRecordPolledAt, 5000 * kStep + kRow);
}

TEST_F(ListingPassTest, FirstRecordComesAfterTheHeaderPause) {
  run(ListingScope::International);
  ASSERT_TRUE(firstRecordPolledAt);
  EXPECT_EQ(*firstRecordPolledAt, 2000 * kStep);
  EXPECT_LE(2000 * kStep, std::chrono::milliseconds(1500)) << "pauses should stay short";
}

// Rows keep a reading pace, set by the clock rather than by a pause after each row, so
// the work of a row does not add to it.
TEST_F(ListingPassTest, RowsComeAtASteadyPace) {
  // Each poll costs 3 ms of work. A fixed pause after each row would make the gap kRow + 3 ms;
  // here the work has to come out of the interval.
  pollHook = [&] { clock.advance(std::chrono::milliseconds(3)); };
  run(ListingScope::International);
  ASSERT_EQ(rows.size(), 371u);
  for (std::size_t i = 1; i < rows.size(); ++i)
    ASSERT_EQ(rows[i].polledAt - rows[i - 1].polledAt, kRow) << "row " << i;
  // This division drops the remainder, so 20 to 30 rows a second means an interval from just over
  // 32 ms up to 50 ms.
  const auto perSecond = std::chrono::seconds(1) / kRow;
  EXPECT_GE(perSecond, 20);
  EXPECT_LE(perSecond, 30);
}

TEST_F(ListingPassTest, StandByPanelBlinksBeforeTheStateQuestion) {
  std::optional<Clock::Duration> askedAt;
  std::optional<Screen> atQuestion;
  stateQuestion.onAsk([&] {
    askedAt = clock.now();
    atQuestion = console.screen();
  });
  run(ListingScope::UnitedStates, OutputDevice::Display, "DIST. OF COLUMBIA");
  ASSERT_GE(shown.size(), 1u);
  const auto& [panelAt, panel] = shown.front();
  EXPECT_EQ(panelAt, Clock::Duration{});
  const std::string edge = "* * * * * * * * * * * *";
  const std::string side = "*                     *";
  const std::string pad(28, ' ');
  EXPECT_EQ(panel.rowText(8), "");
  EXPECT_EQ(panel.rowText(9), pad + edge);
  for (int r : {10, 11, 13, 14})
    EXPECT_EQ(panel.rowText(r), pad + side) << r;
  EXPECT_EQ(panel.rowText(12), pad + "*    Stand by ...     *");
  EXPECT_EQ(panel.rowText(15), pad + edge);
  EXPECT_EQ(panel.rowText(16), "");
  // The panel is 23 columns wide after a margin of 28, so its edges stand in columns 29 and 51.
  for (int column : {29, 51}) {
    EXPECT_EQ(panel.at(12, column).attribute.foreground(), pc_colour::kBlue);
    EXPECT_TRUE(panel.at(12, column).attribute.blinking());
  }
  // Bit 7 is blinking and the low four bits are the foreground; the mask 0x8F drops the background
  // in bits 4 to 6, so 0x81 is blinking blue.
  EXPECT_EQ(panel.at(9, 29).attribute.value & 0x8F, 0x81);
  // The words start five characters into the panel, at 29 + 5 = 34, and their 12 characters end in
  // column 45.
  EXPECT_EQ(panel.at(12, 34).attribute.value & 0x8F, 0x82);  // green, blinking
  EXPECT_EQ(panel.at(12, 45).attribute.value & 0x8F, 0x82);

  // The question follows the panel's pause, the panel still up for the menu to clear;
  // the U.S. header comes 1000 steps after the answer.
  EXPECT_EQ(stateQuestion.asked(), 1);
  ASSERT_TRUE(askedAt);
  EXPECT_EQ(*askedAt, 2000 * kStep);
  EXPECT_EQ(atQuestion->cells, panel.cells);
  ASSERT_TRUE(firstRecordPolledAt);
  // 2000 steps for the panel, 1000 after the answer and 2000 after the header.
  EXPECT_EQ(*firstRecordPolledAt, 5000 * kStep);
  EXPECT_EQ(atFirstRecord->rowText(3), "LISTING FOR UNITED STATES LOCATIONS:");
}

struct StateCase {
  std::string stateName;
  std::size_t rows;
  std::string firstCity;
};

std::ostream& operator<<(std::ostream& out, const StateCase& c) {
  return out << c.stateName;
}

class StateListingTest : public ListingFixture, public ::testing::WithParamInterface<StateCase> {};

// The choice goes by the area column, not the city: DIST. OF COLUMBIA gives one row, whose city is
// WASHINGTON, while WASHINGTON gives 10 rows that start with BELLINGHAM. ALL is no area name, so
// its rows are not compared with it.
TEST_P(StateListingTest, ListsOnlyTheChosenState) {
  const StateCase& c = GetParam();
  run(ListingScope::UnitedStates, OutputDevice::Display, c.stateName);
  EXPECT_EQ(stateQuestion.asked(), 1);
  ASSERT_EQ(rows.size(), c.rows);
  EXPECT_EQ(rows.front().city(), c.firstCity);
  for (const ListedRow& row : rows) {
    if (c.stateName != "ALL") {
      EXPECT_EQ(row.area(), c.stateName) << row.text;
    }
    EXPECT_EQ(row.colour, pc_colour::kYellow);
  }
  // Every record read polls, the passed-over ones and the end record included, but only
  // listed rows take time.
  EXPECT_EQ(listPolls, 417);
  // TEXAS takes 17 intervals, although 399 other records are read and passed over on the way.
  EXPECT_EQ(lastPolledAt - *firstRecordPolledAt, static_cast<int>(c.rows) * kRow);
  EXPECT_EQ(console.foreground(), pc_colour::kYellow);
}

INSTANTIATE_TEST_SUITE_P(States, StateListingTest,
                         ::testing::Values(StateCase{"DIST. OF COLUMBIA", 1, "WASHINGTON"},
                                           StateCase{"TEXAS", 17, "ABILENE"},
                                           StateCase{"DELAWARE", 5, "CAPE HENLOPEN"},
                                           StateCase{"WASHINGTON", 10, "BELLINGHAM"},
                                           StateCase{"HAWAII", 5, "HILO"},
                                           StateCase{"ALL", 416, "HILO"}));

// The pause key is read between rows: P stops the listing before the next row and the
// next key of any kind lets it go on, with no other effect.
struct PauseCase {
  PcKey pauseKey;
  PcKey resumeKey;
};

std::ostream& operator<<(std::ostream& out, const PauseCase& c) {
  return out << "pause " << int{c.pauseKey.character} << " resume " << int{c.resumeKey.character}
             << "/" << int{c.resumeKey.scanCode};
}

class PauseKeyTest : public ListingFixture, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(PauseKeyTest, StopsBeforeTheNextRowUntilAnyKey) {
  bool pressed = false;
  int idleWaits = 0;
  pollHook = [&] {
    // The key is pressed once only, with three rows listed; another P would stop the listing again
    // after it had gone on.
    if (rows.size() == 3 && !pressed) {
      terminal.press(GetParam().pauseKey);
      pressed = true;
    }
  };
  Clock::Duration resumedAt{};
  // Called while the pass waits with no key to take. Each call lets a second go by and the fifth
  // presses the key, so the pause lasts 5 s. At 20 rows a second or more, at least 100 rows would
  // be overdue if the pace did not start again.
  terminal.onIdle([&] {
    ++idleWaits;
    EXPECT_EQ(rows.size(), 3u);
    EXPECT_EQ(console.screen().rowText(13), "");  // the fourth row is not written yet
    clock.advance(std::chrono::seconds(1));       // an operator reading the screen
    if (idleWaits == 5) {
      terminal.press(GetParam().resumeKey);
      resumedAt = clock.now();
    }
  });
  run(ListingScope::International);
  // Still five: the key that ends the pause is used up by it, so a P there does not start another.
  EXPECT_EQ(idleWaits, 5);
  EXPECT_EQ(terminal.keysLeft(), 0u);
  ASSERT_EQ(rows.size(), 371u);
  EXPECT_EQ(rows[3].prefix(), "A51");
  // The pace starts again from the moment the listing goes on, without a burst of rows.
  EXPECT_EQ(rows[3].polledAt - resumedAt, kRow);
  EXPECT_EQ(rows[4].polledAt - rows[3].polledAt, kRow);
}

INSTANTIATE_TEST_SUITE_P(Keys, PauseKeyTest,
                         ::testing::Values(PauseCase{characterKey('P'), characterKey('P')},
                                           PauseCase{characterKey('p'), pc_key::kEnter},
                                           PauseCase{characterKey('P'), pc_key::kRight},
                                           PauseCase{characterKey('p'), characterKey('x')}));

TEST_F(ListingPassTest, OtherKeysAreSwallowed) {
  terminal.type("xq ");
  terminal.pressScan(59);
  int idleWaits = 0;
  terminal.onIdle([&] { ++idleWaits; });
  run(ListingScope::International);
  // All the keys were waiting before the pass began; no idle wait means that none of them paused
  // it.
  EXPECT_EQ(idleWaits, 0);
  EXPECT_EQ(terminal.keysLeft(), 0u);
  EXPECT_EQ(rows.size(), 371u);
}

// A key held down fills the type-ahead buffer faster than rows are listed: each poll
// takes every key waiting, so none is left for the closing prompt, and a P among them
// pauses.
TEST_F(ListingPassTest, APollTakesEveryKeyWaiting) {
  for (bool withP : {false, true}) {
    SCOPED_TRACE(withP ? "a P among them" : "no P");
    rows.clear();
    std::vector<PcKey> held(1000, characterKey('x'));
    if (withP) held[500] = characterKey('p');
    pollHook = [&] {
      if (rows.size() == 3 && !held.empty()) terminal.typeAhead(std::exchange(held, {}));
    };
    int idleWaits = 0;
    std::size_t rowsWhenPaused = 0;
    terminal.onIdle([&] {
      ++idleWaits;
      rowsWhenPaused = rows.size();
      terminal.press(pc_key::kEnter);
    });
    run(ListingScope::International);
    EXPECT_EQ(terminal.keysLeft(), 0u);
    EXPECT_EQ(rows.size(), 371u);
    // With the P at index 500, 499 keys stand behind it. The one idle wait shows that they do not
    // end the pause: it takes a key pressed after it began.
    EXPECT_EQ(idleWaits, withP ? 1 : 0);
    EXPECT_EQ(rowsWhenPaused, withP ? 3u : 0u);
  }
}

TEST_F(ListingPassTest, KeyPressedDuringAPauseWaitsForTheNextPoll) {
  bool pressed = false;
  watched.onEndCheck([&] {
    // Time has passed but no record has been polled yet, so the P falls inside the header's pause.
    if (!pressed && listPolls == 0 && clock.now() > Clock::Duration{}) {
      terminal.press(characterKey('P'));
      pressed = true;
    }
  });
  std::optional<Clock::Duration> pausedAt;
  terminal.onIdle([&] {
    if (pausedAt) return;
    pausedAt = clock.now();
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(console.screen().rowText(10), "");
    terminal.press(pc_key::kEnter);
  });
  run(ListingScope::International);
  ASSERT_TRUE(pressed);
  ASSERT_TRUE(pausedAt);
  EXPECT_EQ(*pausedAt, 2000 * kStep);  // the header's pause ran its whole length
  EXPECT_EQ(rows.size(), 371u);
}

struct CallSignCase {
  std::string callSign;
  std::string row1;
  std::string row23;
  std::string row25;
};

std::ostream& operator<<(std::ostream& out, const CallSignCase& c) {
  return out << '"' << c.callSign << '"';
}

class CallSignHeaderTest : public ListingFixture,
                           public ::testing::WithParamInterface<CallSignCase> {};

// Only row 25 depends on the length: on row 1 the call sign starts in column 42, where nine
// characters fit as well as eight.
TEST_P(CallSignHeaderTest, CallSignPlacedByTheFitRule) {
  settings.callSign = GetParam().callSign;
  run(ListingScope::International);
  ASSERT_TRUE(atFirstRecord);
  EXPECT_EQ(atFirstRecord->rowText(1), GetParam().row1);
  EXPECT_EQ(atFirstRecord->rowText(23), GetParam().row23);
  EXPECT_EQ(atFirstRecord->rowText(24), "");
  EXPECT_EQ(atFirstRecord->rowText(25), GetParam().row25);
  // The first listed row goes here, so the row must be blank whatever the call sign did on row 25.
  EXPECT_EQ(atFirstRecord->rowText(10), "");
  EXPECT_EQ(rows.size(), 371u);
}

INSTANTIATE_TEST_SUITE_P(
    CallSigns, CallSignHeaderTest,
    ::testing::Values(
        CallSignCase{"", kHeaderTitle, "", kPauseHint},
        CallSignCase{"DL1ABC", kHeaderTitle + " DL1ABC", "",
                     kPauseHint + std::string(32, ' ') + "DL1ABC"},
        CallSignCase{"VE3ABCDE", kHeaderTitle + " VE3ABCDE", "",
                     kPauseHint + std::string(32, ' ') + "VE3ABCDE"},
        // Nine characters do not fit columns 73 to 80: they start a new line there,
        // which on row 25 scrolls the rows above, and the line end scrolls them again.
        CallSignCase{"VE3ABCDEF", kHeaderTitle + " VE3ABCDEF", "VE3ABCDEF", kPauseHint}));

}  // namespace
}  // namespace beam
