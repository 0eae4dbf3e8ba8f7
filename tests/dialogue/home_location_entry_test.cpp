/*
 * Answers the questions for latitude, longitude and place name from a scripted terminal and checks
 * the stored HomeLocation and the screen. Two kinds of refusal are kept apart: a line that does
 * not fit its fields only has its own question asked again, while a value above its bound shows an
 * error on row 23, waits for a key and starts over at the latitude. The entry returns only when
 * all three answers are accepted, so a test must queue enough lines or add them once the terminal
 * runs idle.
 */
#include "dialogue/home_location_entry.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "console/pc_palette.h"
#include "support/console_fixture.h"

namespace beam {
namespace {

using testing::ConsoleFixture;

constexpr std::string_view kLatitudePrompt =
    "PLEASE ENTER NEW HOME LATITUDE (DEGREES,MINUTES,N/S)? ";
constexpr std::string_view kLongitudePrompt =
    "PLEASE ENTER NEW HOME LONGITUDE (DEGREES,MINUTES,E/W)? ";
constexpr std::string_view kNamePrompt = "PLEASE ENTER THE NAME OF THIS LOCATION (no commas) ? ";
constexpr std::string_view kInputError = "INPUT ERROR - HIT ANY KEY TO TRY AGAIN";

struct HomeLocationEntryTest : ConsoleFixture {
  LineInput input{console};
  HomeLocationEntry entry{console, screen, input};
  HomeLocation home = DEFAULT_HOME;

  void SetUp() override {
    console.resetDisplay();
    console.setColors(pc_colour::kLightCyan, pc_colour::kBlack, pc_colour::kDarkGrey);
  }

  void typeLines(std::initializer_list<std::string_view> lines) {
    for (std::string_view line : lines) {
      terminal.type(line);
      terminal.type("\r");
    }
  }
};

TEST_F(HomeLocationEntryTest, ThreeLinesOnRows6To10InLightRed) {
  typeLines({"40,47,N", "73,58,W", "NEW YORK NY"});
  entry.enter(home);
  EXPECT_EQ(home, (HomeLocation{40, 47, "N", 73, 58, "W", "NEW YORK NY"}));
  EXPECT_EQ(row(6), std::string(kLatitudePrompt) + "40,47,N");
  EXPECT_EQ(row(7), "");
  EXPECT_EQ(row(8), std::string(kLongitudePrompt) + "73,58,W");
  EXPECT_EQ(row(9), "");
  EXPECT_EQ(row(10), std::string(kNamePrompt) + "NEW YORK NY");
  for (int r : {6, 8, 10}) {
    EXPECT_EQ(cell(r, 1).attribute.foreground(), pc_colour::kLightRed) << "row " << r;
    // Column 56 lies inside the typed answer on all three rows, as the prompts are 54, 55 and 53
    // characters long.
    EXPECT_EQ(cell(r, 56).attribute.foreground(), pc_colour::kLightRed) << "row " << r;
  }
  EXPECT_EQ(console.foreground(), pc_colour::kLightGreen);
  EXPECT_EQ(terminal.bells(), 3);  // one before each line
}

struct AcceptedCase {
  std::string latitude;
  std::string longitude;
  HomeLocation stored;  // the place name typed is always "X"
};

TEST_F(HomeLocationEntryTest, BoundsAreInclusiveWithNoLowerBound) {
  // Degrees and minutes are each compared with their own bound, 90 or 180 and 59, so 90,59 passes.
  // The direction is stored as typed, in either case and at any length shown here.
  const AcceptedCase cases[] = {
      {"90,0,N", "180,59,E", {90, 0, "N", 180, 59, "E", "X"}},
      {"0,59,S", "0,0,W", {0, 59, "S", 0, 0, "W", "X"}},
      {"90,59,N", "180,0,E", {90, 59, "N", 180, 0, "E", "X"}},
      {"-30,-10,N", "-200,-99,W", {-30, -10, "N", -200, -99, "W", "X"}},
      {"24.5,38.25,s", "46,43,e", {24.5f, 38.25f, "s", 46, 43, "e", "X"}},
      {"89.99999,58.9,N", "179.9,0,EAST", {89.99999f, 58.9f, "N", 179.9f, 0, "EAST", "X"}},
  };
  for (const AcceptedCase& c : cases) {
    typeLines({c.latitude, c.longitude, "X"});
    entry.enter(home);
    EXPECT_EQ(home, c.stored) << c.latitude << " / " << c.longitude;
    EXPECT_EQ(row(23), "") << c.latitude << " / " << c.longitude;
  }
}

struct RefusedCase {
  std::string latitude;
  std::string longitude;  // empty when the latitude alone is refused
};

TEST_F(HomeLocationEntryTest, AValueAboveItsBoundRestartsTheWholeEntry) {
  // Fractions are compared unrounded: 59.01 minutes is already above 59.
  const RefusedCase cases[] = {
      {"91,0,N", ""},         {"90.5,0,N", ""},    {"0,60,N", ""},
      {"0,59.5,N", ""},       {"95,99,N", ""},     {"0,0,N", "181,0,E"},
      {"0,0,N", "180.5,0,E"}, {"0,0,N", "0,60,W"}, {"0,0,N", "0,59.01,W"},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.latitude + " / " + c.longitude);
    bool longitudeAsked = !c.longitude.empty();
    typeLines({c.latitude});
    // Queued only when the latitude passes. After a refused latitude the next key answers the
    // error message, so a longitude line would be used up there.
    if (longitudeAsked) typeLines({c.longitude});

    // The terminal counts bells across all cases, so only the difference belongs to this one.
    int bellsBefore = terminal.bells();
    bool waitedAtTheError = false;
    // Runs when the queued keys are used up, which is while the entry waits at the error. The
    // error screen must be checked here, since the restart clears it.
    terminal.onIdle([&] {
      // Acts on the first idle call only; a second one would queue the answers again.
      if (waitedAtTheError) return;
      waitedAtTheError = true;
      const Screen& shown = terminal.shown();
      EXPECT_EQ(shown.rowText(6), std::string(kLatitudePrompt) + c.latitude);
      EXPECT_EQ(shown.rowText(8),
                longitudeAsked ? std::string(kLongitudePrompt) + c.longitude : std::string());
      EXPECT_EQ(shown.rowText(10), "");
      EXPECT_EQ(shown.rowText(23), kInputError);
      EXPECT_EQ(shown.at(23, 1).attribute.foreground(), pc_colour::kLightRed);
      // One bell for each question asked, and none for the error itself.
      EXPECT_EQ(terminal.bells() - bellsBefore, longitudeAsked ? 2 : 1);
      // Any key goes on, also one without a character; then everything is asked again.
      terminal.pressScan(59);
      typeLines({"10,20,N", "30,40,W", "AGAIN"});
    });
    entry.enter(home);
    // The callback refers to variables of this loop pass, so it must be removed before they go out
    // of scope.
    terminal.onIdle(nullptr);

    EXPECT_TRUE(waitedAtTheError);
    EXPECT_EQ(home, (HomeLocation{10, 20, "N", 30, 40, "W", "AGAIN"}));
    EXPECT_EQ(row(6), std::string(kLatitudePrompt) + "10,20,N");
    EXPECT_EQ(row(23), "");
    // The key that answered the error was consumed there and did not slip into the new latitude.
    EXPECT_EQ(terminal.keysLeft(), 0u);
  }
}

TEST_F(HomeLocationEntryTest, RefusedLinesAreAskedAgainWithoutARestart) {
  // The first line lacks its third field and the fourth has a comma too many. The final empty line
  // is accepted as an empty name.
  typeLines({"24,38", "24,38,N", "46,43,E", "CAPE MAY, NJ", ""});
  entry.enter(home);
  EXPECT_EQ(home, (HomeLocation{24, 38, "N", 46, 43, "E", ""}));
  EXPECT_EQ(row(6), std::string(kLatitudePrompt) + "24,38");
  EXPECT_EQ(row(7), "?Redo from start");
  // The repeated question stands two rows lower, which shifts the longitude and the name down by
  // two rows as well.
  EXPECT_EQ(row(8), std::string(kLatitudePrompt) + "24,38,N");
  EXPECT_EQ(row(10), std::string(kLongitudePrompt) + "46,43,E");
  EXPECT_EQ(row(12), std::string(kNamePrompt) + "CAPE MAY, NJ");
  EXPECT_EQ(row(13), "?Redo from start");
  // Row text comes without trailing blanks, so the prompt's last blank is cut off before
  // comparing.
  EXPECT_EQ(row(14), kNamePrompt.substr(0, kNamePrompt.size() - 1));
  // Still three bells: asking again after a refused line does not ring.
  EXPECT_EQ(terminal.bells(), 3);
}

}  // namespace
}  // namespace beam
