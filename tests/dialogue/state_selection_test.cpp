/*
 * Runs the state menu on a test console with answers typed ahead, and checks both the returned
 * spelling and the rows left on the screen. An answer takes one of three paths: a number on the
 * menu ends the choice, a number off it clears the screen and draws the menu again, and text that
 * is no number is refused and asked again below. The row holding the last answer, and what stands
 * in row 1, tell these paths apart.
 */
#include "dialogue/state_selection.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "console/pc_palette.h"
#include "support/console_fixture.h"

namespace beam {
namespace {

using testing::ConsoleFixture;

struct StateSelectionTest : ConsoleFixture {
  // Declared before `selection`, which is constructed from it; members are initialised in
  // declaration order.
  LineInput lineInput{console};
  StateSelection selection{console, screen, lineInput};

  void SetUp() override {
    console.resetDisplay();
    // The starting foreground differs from the light magenta expected later, so the colour checks
    // pass only if the selection sets its own colour.
    console.setColors(pc_colour::kLightCyan, pc_colour::kBlack, pc_colour::kDarkGrey);
  }

  // Types each line followed by Enter, then makes the choice.
  std::string choose(std::initializer_list<std::string_view> lines) {
    for (std::string_view line : lines) {
      terminal.type(line);
      terminal.press(pc_key::kEnter);
    }
    std::string chosen = selection.selectState();
    EXPECT_EQ(terminal.keysLeft(), 0u) << "the choice was made before every line was typed";
    return chosen;
  }
};

TEST_F(StateSelectionTest, MenuStandsInThreeColumnsOf17) {
  choose({"52"});
  EXPECT_EQ(row(1), "          WHICH STATE WOULD YOU LIKE ?");
  EXPECT_EQ(row(2), "          PLEASE INPUT YOUR CHOICE FROM THE FOLLOWING");
  EXPECT_EQ(row(3), std::string(79, '-'));
  EXPECT_EQ(row(4), "");
  EXPECT_EQ(row(5), " 1 = ALABAMA              18 = KENTUCKY             35 = NORTH DAKOTA");
  EXPECT_EQ(row(13), " 9 = DIST. OF COLUMBIA    26 = MISSOURI             43 = TENNESSEE");
  EXPECT_EQ(row(14), "10 = FLORIDA              27 = MONTANA              44 = TEXAS");
  EXPECT_EQ(row(21), "17 = KANSAS               34 = NORTH CAROLINA       51 = WYOMING");
  EXPECT_EQ(row(22), "              52 = ALL STATES");
  EXPECT_EQ(row(23), "? 52");

  // Every menu row holds k, k + 17 and k + 34, numbers from columns 1, 27 and 53.
  for (int k = 1; k <= 17; ++k) {
    // Item k stands on row k + 4, so the menu fills rows 5 to 21. The offsets need one char per
    // column; std::stoi skips the blank before a one-digit number. Columns 26 and 52 must stay
    // blank, or a long name would run into the next number.
    std::string text = console.screen().rowCodes(k + 4);
    auto numberAt = [&](int column) { return std::stoi(text.substr(column - 1, 2)); };
    EXPECT_EQ(numberAt(1), k);
    EXPECT_EQ(numberAt(27), k + 17);
    EXPECT_EQ(numberAt(53), k + 34);
    EXPECT_EQ(text.substr(25, 1), " ") << "menu row " << k;
    EXPECT_EQ(text.substr(51, 1), " ") << "menu row " << k;
  }

  for (int r : {1, 2, 3, 5, 13, 21, 22})
    EXPECT_EQ(cell(r, 11).attribute.foreground(), pc_colour::kLightMagenta) << "row " << r;
  // In "? 52" column 4 holds the 2, a character that was typed and not part of the prompt.
  EXPECT_EQ(cell(23, 4).attribute.foreground(), pc_colour::kLightMagenta);  // the typed text too
}

struct ChoiceCase {
  std::string typed;
  std::string stored;
};

std::ostream& operator<<(std::ostream& out, const ChoiceCase& c) {
  return out << '"' << c.typed << '"';
}

class StateChoiceTest : public StateSelectionTest,
                        public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(StateChoiceTest, StoresTheCatalogueSpelling) {
  EXPECT_EQ(choose({GetParam().typed}), GetParam().stored);
}

// 17, 18, 34 and 35 lie on either side of the column breaks. 5.0 counts as the whole number 5, and
// 52 returns ALL, not the menu's wording ALL STATES.
INSTANTIATE_TEST_SUITE_P(
    Choices, StateChoiceTest,
    ::testing::Values(ChoiceCase{"1", "ALABAMA"}, ChoiceCase{"9", "DIST. OF COLUMBIA"},
                      ChoiceCase{"5.0", "CALIFORNIA"}, ChoiceCase{"17", "KANSAS"},
                      ChoiceCase{"18", "KENTUCKY"}, ChoiceCase{"34", "NORTH CAROLINA"},
                      ChoiceCase{"35", "NORTH DAKOTA"}, ChoiceCase{"44", "TEXAS"},
                      ChoiceCase{"48", "WASHINGTON"}, ChoiceCase{"51", "WYOMING"},
                      ChoiceCase{"52", "ALL"}));

class MenuRedrawTest : public StateSelectionTest,
                       public ::testing::WithParamInterface<std::string> {};

// A redrawn menu starts from a cleared screen: the next answer stands on row 23 again.
TEST_P(MenuRedrawTest, RedrawsWithoutAMessage) {
  EXPECT_EQ(choose({GetParam(), "8"}), "DELAWARE");
  EXPECT_EQ(row(1), "          WHICH STATE WOULD YOU LIKE ?");
  EXPECT_EQ(row(23), "? 8");
  EXPECT_EQ(row(24), "");
  EXPECT_EQ(terminal.bells(), 0);
}

// An empty line belongs here and not with the refused text. 5.5 and 52.01 must not be rounded onto
// the menu, and 1E30 does not fit an int, so it has to be checked before any conversion.
INSTANTIATE_TEST_SUITE_P(OffTheMenu, MenuRedrawTest,
                         ::testing::Values("5.5", "0", "53", "-3", "", "52.01", "1E30"));

TEST_F(StateSelectionTest, RefusedLineIsAskedAgainBelowWithoutRedrawing) {
  EXPECT_EQ(choose({"TEXAS", "9"}), "DIST. OF COLUMBIA");
  EXPECT_EQ(row(21), "? TEXAS");
  EXPECT_EQ(row(22), "?Redo from start");
  EXPECT_EQ(row(23), "? 9");
  // The menu scrolled up by two rows instead of being drawn again.
  EXPECT_EQ(row(1), std::string(79, '-'));
}

// Both choices use the same selection object and screen. The second answer on row 23 shows that
// nothing of the first call shifts the next menu.
TEST_F(StateSelectionTest, EachCallStartsFromTheFullMenu) {
  EXPECT_EQ(choose({"44"}), "TEXAS");
  EXPECT_EQ(choose({"52"}), "ALL");
  EXPECT_EQ(row(23), "? 52");
}

}  // namespace
}  // namespace beam
