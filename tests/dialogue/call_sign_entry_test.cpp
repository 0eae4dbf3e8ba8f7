/*
 * Answers the home call sign question from a scripted terminal and checks what reaches the
 * settings and the screen. The entry asks through the LineInput it is given, so that class's field
 * rules apply: outer blanks and quotes are dropped and an unquoted comma is refused. Otherwise the
 * text is stored as typed, even when it is empty or long.
 */
#include "dialogue/call_sign_entry.h"

#include <gtest/gtest.h>

#include <string>

#include "console/pc_palette.h"
#include "support/console_fixture.h"

namespace beam {
namespace {

using testing::ConsoleFixture;

constexpr std::string_view kPrompt = "--->  PLEASE ENTER HOME CALL SIGN ? ";

struct CallSignEntryTest : ConsoleFixture {
  LineInput input{console};
  CallSignEntry entry{console, input};
  RunSettings settings;

  void SetUp() override {
    console.resetDisplay();
    console.setColors(pc_colour::kLightCyan, pc_colour::kBlack, pc_colour::kDarkGrey);
  }
};

TEST_F(CallSignEntryTest, AsksOnRow12InBlueOnAClearedScreen) {
  screen.printLine("TITLE PANEL");
  terminal.type("W1AW\r");
  entry.enter(settings);
  EXPECT_EQ(settings.callSign, "W1AW");
  EXPECT_EQ(row(1), "");
  EXPECT_EQ(row(12), std::string(18, ' ') + std::string(kPrompt) + "W1AW");
  // The prompt starts in column 19 and has 36 characters. Its question mark is the 35th, in column
  // 53, and the answer begins in column 55.
  EXPECT_EQ(cell(12, 53).character, '?');
  EXPECT_EQ(cell(12, 55).character, 'W');
  EXPECT_EQ(cell(12, 19).attribute.foreground(), pc_colour::kBlue);
  EXPECT_EQ(cell(12, 55).attribute.foreground(), pc_colour::kBlue);
  EXPECT_EQ(console.foreground(), pc_colour::kBlue);
  EXPECT_EQ(console.cursorRow(), 13);
  EXPECT_EQ(console.cursorColumn(), 1);
}

TEST_F(CallSignEntryTest, StoresTheFieldAsTheLineInputGivesIt) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"dl1abc", "dl1abc"},
      {"   K2XYZ   ", "K2XYZ"},
      {"VERYLONGCALLSIGN/P/MM", "VERYLONGCALLSIGN/P/MM"},
      {"\"DL1,ABC\"", "DL1,ABC"},
  };
  for (const auto& [typed, stored] : cases) {
    terminal.type(typed + "\r");
    entry.enter(settings);
    EXPECT_EQ(settings.callSign, stored) << "typed \"" << typed << "\"";
  }
}

TEST_F(CallSignEntryTest, ACommaIsRefusedAndAskedAgainAtColumn1) {
  terminal.type("DL1,ABC\rDL1ABC\r");
  entry.enter(settings);
  EXPECT_EQ(settings.callSign, "DL1ABC");
  EXPECT_EQ(row(13), "?Redo from start");
  // The first question was indented by 18 columns; the repeated one is not.
  EXPECT_EQ(row(14), std::string(kPrompt) + "DL1ABC");
}

}  // namespace
}  // namespace beam
