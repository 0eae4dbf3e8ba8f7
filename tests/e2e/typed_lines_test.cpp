// Typed lines in a real terminal: a new home position typed with mistakes and put right
// with the editing keys, a value out of range, and a line the input refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/terminal_text.h"
#include "support/tmux_session.h"

namespace beam::testing {
namespace {

const std::string kLatitudePrompt = "PLEASE ENTER NEW HOME LATITUDE (DEGREES,MINUTES,N/S)? ";
const std::string kLongitudePrompt = "PLEASE ENTER NEW HOME LONGITUDE (DEGREES,MINUTES,E/W)? ";
const std::string kNamePrompt = "PLEASE ENTER THE NAME OF THIS LOCATION (no commas) ? ";
const std::string kCallSignPrompt = "--->  PLEASE ENTER HOME CALL SIGN ? ";

struct TypedLines : ::testing::Test {
  TmuxSession session{"exec " + shellQuoted(BEAM_BINARY)};

  void SetUp() override {
    ASSERT_TRUE(session.waitForText("Change Home Location (Y/N) ▄")) << session.screenText();
  }

  // Waits until row r shows exactly this text; the capture drops trailing blanks.
  void expectRow(int r, std::string text) {
    while (!text.empty() && text.back() == ' ')
      text.pop_back();
    EXPECT_TRUE(session.waitFor([&](const auto& rows) {
      return static_cast<int>(rows.size()) >= r && rows[r - 1] == text;
    })) << "row "
        << r << " is not \"" << text << "\"\n"
        << session.screenText();
  }
};

TEST_F(TypedLines, ANewHomePositionPutRightWithTheEditingKeysShowsOnThePanel) {
  session.type("Y");
  expectRow(6, kLatitudePrompt);

  // "41,47N": a comma inserted before the N, then the 1 overwritten by a 0.
  session.type("41,47N");
  session.sendKeys({"Left", "IC"});
  session.type(",");
  session.sendKeys({"Left", "Left", "Left", "Left", "Left"});
  session.type("0");
  expectRow(6, kLatitudePrompt + "40,47,N");
  session.sendKeys({"Enter"});

  // "773,58,WW": the doubled letter taken back, the first 7 deleted at the line start.
  expectRow(8, kLongitudePrompt);
  session.type("773,58,WW");
  session.sendKeys({"BSpace", "Left", "Left", "Left", "Left", "Left", "Left", "Left", "DC"});
  expectRow(8, kLongitudePrompt + "73,58,W");
  session.sendKeys({"Enter"});

  // A wrong name wiped with Escape and typed again.
  expectRow(10, kNamePrompt);
  session.type("OLD NAME");
  session.sendKeys({"Escape"});
  expectRow(10, kNamePrompt);
  session.type("NEW YORK NY");
  session.sendKeys({"Enter"});

  ASSERT_TRUE(session.waitForText("Change Home Location (Y/N) ▄")) << session.screenText();
  EXPECT_TRUE(contains(session.row(9), "CURRENT HOME LATITUDE  =  40  Degrees, 47 Minutes N"))
      << session.screenText();
  EXPECT_TRUE(contains(session.row(10), "CURRENT HOME LONGITUDE =  73  Degrees, 58 Minutes W"))
      << session.screenText();
  EXPECT_TRUE(contains(session.row(12), "LOCATION = NEW YORK NY")) << session.screenText();
}

TEST_F(TypedLines, AValueOutOfRangeAsksTheWholePositionAgain) {
  session.type("Y");
  expectRow(6, kLatitudePrompt);
  session.type("10,20,N");
  session.sendKeys({"Enter"});
  expectRow(8, kLongitudePrompt);
  session.type("181,0,E");
  session.sendKeys({"Enter"});
  expectRow(23, "INPUT ERROR - HIT ANY KEY TO TRY AGAIN");

  session.sendKeys({"F1"});
  expectRow(6, kLatitudePrompt);
  expectRow(8, "");
  expectRow(23, "");
}

TEST_F(TypedLines, ARefusedCallSignIsAskedAgainBelowRedoFromStart) {
  session.type("NDI");
  expectRow(12, std::string(18, ' ') + kCallSignPrompt);
  session.type("DL1,ABC");
  session.sendKeys({"Enter"});
  expectRow(13, "?Redo from start");
  expectRow(14, kCallSignPrompt);

  session.type("DL1ABC");
  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitForText("LISTING FOR INTERNATIONAL LOCATIONS:")) << session.screenText();
  EXPECT_EQ(session.row(1), "ANTENNA BEAM HEADINGS AND DISTANCE FOR : DL1ABC");
}

}  // namespace
}  // namespace beam::testing
