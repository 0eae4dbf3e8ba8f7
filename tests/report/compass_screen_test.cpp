/*
 * Runs the compass drawing to the end of the program on a simulated terminal and compares picture,
 * colours, tones and cursor with tables written out here. The arm table is expanded into single
 * cells by cellsOf and drawingOrder, and the text table holds the labels. The fixture's tests
 * start from a screen full of old listing text and look at the finished picture. The last test
 * uses a terminal that keeps the frames it is given, since the finished picture cannot show the
 * order in which the arms grew.
 */
#include "report/compass_screen.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "console/pc_palette.h"
#include "dialogue/main_dialogue.h"
#include "support/console_fixture.h"

namespace beam {
namespace {

using testing::ConsoleFixture;
using testing::VirtualClock;

struct Cell {
  int row;
  int column;
};

// An arm as the finished drawing should show it, from its first cell to its last.
struct ExpectedArm {
  const char* name;
  char glyph;
  int colour;
  Cell first;
  Cell last;
  int cells;
};

// The order is part of the expectation: drawingOrder walks the table from top to bottom, and the
// frame test matches arm cell t to tone t. The cell counts add up to 2 * 9 + 2 * 24 + 4 * 8 = 98.
constexpr std::array<ExpectedArm, 8> kExpectedArms{{
    {"north", '|', pc_colour::kBlue, {11, 40}, {3, 40}, 9},
    {"east", '-', pc_colour::kGreen, {12, 41}, {12, 64}, 24},
    {"south", '|', pc_colour::kRed, {13, 40}, {21, 40}, 9},
    {"west", '-', pc_colour::kMagenta, {12, 39}, {12, 16}, 24},
    {"north-east", '/', pc_colour::kBrown, {11, 42}, {4, 56}, 8},
    {"south-east", '\\', pc_colour::kLightGrey, {13, 42}, {20, 56}, 8},
    {"south-west", '/', pc_colour::kLightBlue, {13, 38}, {20, 24}, 8},
    {"north-west", '\\', pc_colour::kLightRed, {11, 38}, {4, 24}, 8},
}};

// Steps evenly from first to last, both included, so the distances must divide exactly by cells -
// 1 and cells must be at least 2. North-east runs from row 11, column 42 to row 4, column 56 in 8
// cells: the row step is -7 / 7 = -1 and the column step 14 / 7 = 2.
std::vector<Cell> cellsOf(const ExpectedArm& arm) {
  std::vector<Cell> cells;
  int rowStep = (arm.last.row - arm.first.row) / (arm.cells - 1);
  int columnStep = (arm.last.column - arm.first.column) / (arm.cells - 1);
  for (int k = 0; k < arm.cells; ++k) {
    cells.push_back({arm.first.row + k * rowStep, arm.first.column + k * columnStep});
  }
  return cells;
}

// Every arm cell in the order it is drawn, with its glyph and colour.
struct DrawnCell {
  Cell at;
  char glyph;
  int colour;
};

std::vector<DrawnCell> drawingOrder() {
  std::vector<DrawnCell> order;
  for (const ExpectedArm& arm : kExpectedArms) {
    for (Cell c : cellsOf(arm))
      order.push_back({c, arm.glyph, arm.colour});
  }
  return order;
}

struct ExpectedText {
  int row;
  int column;
  std::string text;  // code page 437
  int colour;
};

// The call sign is left out because its place depends on its length. Each label has its arm's
// colour, and the blank at the end of the west label is part of the text.
const std::vector<ExpectedText> kFixedTexts{
    {1, 1, "COMPASS", pc_colour::kLightCyan},
    {12, 40, "\xDB", pc_colour::kDarkGrey},
    {2, 40, "N = 0/360 Degrees", pc_colour::kBlue},
    {12, 66, "E = 90 Degrees", pc_colour::kGreen},
    {22, 40, "S = 180 Degrees", pc_colour::kRed},
    {12, 1, "W = 270 Degrees ", pc_colour::kMagenta},
    {4, 58, "NE = 45 Degrees", pc_colour::kBrown},
    {20, 58, "SE = 135 Degrees", pc_colour::kLightGrey},
    {20, 7, "SW = 225 Degrees", pc_colour::kLightBlue},
    {4, 7, "NW = 315 Degrees", pc_colour::kLightRed},
    {22, 1, "THE END", pc_colour::kLightCyan},
};

// Tells whether a label has taken over an arm cell's character. The west label's 16 characters
// fill columns 1 to 16 and so cover that arm's last cell, in column 16. No other arm reaches a
// label: north-west, for one, stops at column 24 while its label ends at column 22.
bool coveredByText(Cell c) {
  for (const ExpectedText& t : kFixedTexts) {
    if (c.row == t.row && c.column >= t.column &&
        c.column < t.column + static_cast<int>(t.text.size())) {
      return true;
    }
  }
  return false;
}

// The compass is entered with the screen as the listing left it.
struct CompassScreenTest : ConsoleFixture {
  CompassScreen compass{console, screen};

  void SetUp() override {
    console.clearScreen();
    console.resetDisplay();
    console.setColors(pc_colour::kLightCyan, pc_colour::kBlack, pc_colour::kDarkGrey);
    // More lines than the screen's 25 rows, so old text stands from the top row down; a compass
    // that did not clear it would leave some of it showing in the blank rows.
    for (int r = 0; r < 30; ++r)
      screen.printLine("VE    CANADA            HALIFAX   123  303  1234 left over");
    // Light blue is in force on entry, so the compass has to set the title's light cyan itself.
    console.setColors(pc_colour::kLightBlue);
    screen.printLine(MainDialogue::kClosingPrompt);
  }

  // show ends by throwing ProgramExit rather than by returning; here that becomes a status to
  // compare.
  int show(std::string_view callSign) {
    return exitStatusOf([&] { compass.show(callSign); });
  }

  // Cuts by string index, which matches the column only while the characters before it take one
  // byte each; on row 12 that holds up to the centre block in column 40.
  std::string textAt(int r, int column, std::size_t length) const {
    return row(r).substr(column - 1, length);
  }
};

TEST_F(CompassScreenTest, FinishedPictureOnACleanScreen) {
  EXPECT_EQ(show("A1BC"), exit_status::kOrderly);

  const std::array<std::string, 25> expected{
      "COMPASS                                                                 A1BC",
      "                                       N = 0/360 Degrees",
      "                                       |",
      R"(      NW = 315 Degrees \               |               / NE = 45 Degrees)",
      R"(                         \             |             /)",
      R"(                           \           |           /)",
      R"(                             \         |         /)",
      R"(                               \       |       /)",
      R"(                                 \     |     /)",
      R"(                                   \   |   /)",
      R"(                                     \ | /)",
      "W = 270 Degrees -----------------------█------------------------ E = 90 Degrees",
      R"(                                     / | \)",
      R"(                                   /   |   \)",
      R"(                                 /     |     \)",
      R"(                               /       |       \)",
      R"(                             /         |         \)",
      R"(                           /           |           \)",
      R"(                         /             |             \)",
      R"(      SW = 225 Degrees /               |               \ SE = 135 Degrees)",
      "                                       |",
      "THE END                                S = 180 Degrees",
      "",
      "",
      "",
  };
  for (int r = 1; r <= 25; ++r)
    EXPECT_EQ(row(r), expected[r - 1]) << "row " << r;
  EXPECT_EQ(console.screen().border, 8);
}

TEST_F(CompassScreenTest, EveryArmCellHasItsGlyphAndColour) {
  show("A1BC");
  for (const ExpectedArm& arm : kExpectedArms) {
    for (Cell c : cellsOf(arm)) {
      SCOPED_TRACE(::testing::Message()
                   << arm.name << " arm, row " << c.row << " column " << c.column);
      const ScreenCell& drawn = cell(c.row, c.column);
      EXPECT_EQ(drawn.attribute.foreground(), arm.colour);
      EXPECT_EQ(drawn.attribute.background(), 0);
      EXPECT_FALSE(drawn.attribute.blinking());
      // The colour is checked even under a label, because the west label has the west arm's
      // magenta; only the character differs there, a blank in place of the hyphen.
      if (!coveredByText(c)) {
        EXPECT_EQ(drawn.character, arm.glyph);
      }
    }
  }
}

TEST_F(CompassScreenTest, TextsAndCentreInTheirPlacesAndColours) {
  show("A1BC");
  for (const ExpectedText& t : kFixedTexts) {
    SCOPED_TRACE(::testing::Message() << "text at row " << t.row << " column " << t.column);
    EXPECT_EQ(console.screen().rowCodes(t.row).substr(t.column - 1, t.text.size()), t.text);
    for (int c = t.column; c < t.column + static_cast<int>(t.text.size()); ++c)
      EXPECT_EQ(cell(t.row, c).attribute.foreground(), t.colour) << "column " << c;
  }
  EXPECT_EQ(cell(12, 40).character, 219);

  int darkGrey = 0;
  for (const ScreenCell& c : console.screen().cells)
    darkGrey += c.character != ' ' && c.attribute.foreground() == pc_colour::kDarkGrey;
  EXPECT_EQ(darkGrey, 1) << "only the centre block is dark grey";
}

TEST_F(CompassScreenTest, WestLabelBlankCoversTheLastHyphen) {
  show("A1BC");
  EXPECT_EQ(textAt(12, 1, 16), "W = 270 Degrees ");
  EXPECT_EQ(textAt(12, 17, 23), std::string(23, '-'));
  EXPECT_EQ(cell(12, 16).character, ' ');
  EXPECT_EQ(cell(12, 40).character, 219);
}

TEST_F(CompassScreenTest, NinetyNineShortTonesBackToBack) {
  show("A1BC");
  const auto& tones = terminal.tones();
  // One tone goes with each of the 98 arm cells, and one more follows the last of them.
  ASSERT_EQ(tones.size(), 99u);
  // 3 tone units of 2048 / 1193180 s: each tone starts as the one before it ends.
  constexpr long long kToneLengthNs = 3LL * 2048 * 1'000'000'000 / 1193180;
  for (std::size_t i = 0; i < tones.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "tone " << i);
    EXPECT_EQ(tones[i].frequencyHz, 111);
    EXPECT_EQ(tones[i].toneUnits, 3);
    if (i > 0) {
      long long gap = (tones[i].start - tones[i - 1].start).count();
      // 3 * 2048 * 1000000000 / 1193180 is 5149264.99, cut to 5149264 ns. The start times are
      // whole nanoseconds too, so a gap may come out one higher.
      EXPECT_LE(std::abs(gap - kToneLengthNs), 1) << gap << " ns";
    }
  }
  EXPECT_EQ(terminal.bells(), 0);
}

TEST_F(CompassScreenTest, EndsInOrderWithThePictureLeftShowing) {
  EXPECT_EQ(show("A1BC"), exit_status::kOrderly);
  EXPECT_TRUE(terminal.closed());
  EXPECT_TRUE(terminal.shown().cells == console.screen().cells);
  // "THE END" and its line end on row 22, the orderly end's line end after it.
  EXPECT_EQ(console.cursorRow(), 24);
  EXPECT_EQ(console.cursorColumn(), 1);
  EXPECT_TRUE(console.screen().cursorVisible);
  EXPECT_EQ(console.screen().cursorShape, CursorShape::Underline);
}

TEST_F(CompassScreenTest, LeavesTypeAheadUnread) {
  terminal.type("AE");
  show("A1BC");
  EXPECT_EQ(terminal.keysLeft(), 2u);
}

struct CallSignCase {
  const char* name;
  std::string callSign;
  std::string row1;
  std::string row2;
  Cell firstCell;  // where the call sign starts, when there is one
};

void PrintTo(const CallSignCase& c, std::ostream* os) {
  *os << '"' << c.callSign << '"';
}

class CompassCallSignTest : public CompassScreenTest,
                            public ::testing::WithParamInterface<CallSignCase> {};

const std::string kNorthLabelRow = std::string(39, ' ') + "N = 0/360 Degrees";

INSTANTIATE_TEST_SUITE_P(
    Lengths, CompassCallSignTest,
    ::testing::Values(CallSignCase{"Empty", "", "COMPASS", kNorthLabelRow, {}},
                      CallSignCase{"EightEndsInColumn80",
                                   "VU2ABCDE",
                                   "COMPASS" + std::string(65, ' ') + "VU2ABCDE",
                                   kNorthLabelRow,
                                   {1, 73}},
                      CallSignCase{"NineMovesToRow2",
                                   "VU2ABCDEF",
                                   "COMPASS",
                                   "VU2ABCDEF" + std::string(30, ' ') + "N = 0/360 Degrees",
                                   {2, 1}},
                      CallSignCase{"LongOneUnderTheNorthLabel",
                                   std::string(39, 'K') + "OVERWRITTEN",
                                   "COMPASS",
                                   std::string(39, 'K') + "N = 0/360 Degrees",
                                   {2, 1}}),
    [](const ::testing::TestParamInfo<CallSignCase>& info) { return info.param.name; });

// Columns 73 to 80 hold eight characters, so VU2ABCDE just fits, while a ninth character sends the
// whole call sign to the start of row 2. There the north label, written later, begins in column
// 40, and its 17 characters replace all 11 of OVERWRITTEN.
TEST_P(CompassCallSignTest, PlacedByTheFitRule) {
  const CallSignCase& c = GetParam();
  EXPECT_EQ(show(c.callSign), exit_status::kOrderly);
  EXPECT_EQ(row(1), c.row1);
  EXPECT_EQ(row(2), c.row2);
  // The empty case leaves its cell at row 0, column 0, which is no place on the screen.
  if (!c.callSign.empty()) {
    EXPECT_EQ(cell(c.firstCell.row, c.firstCell.column).attribute.foreground(),
              pc_colour::kLightGreen);
  }
  EXPECT_EQ(row(3), std::string(39, ' ') + "|");
  EXPECT_EQ(terminal.tones().size(), 99u);
}

// Keeps every screen the console shows while it waits, with the number of tones
// started by then, so the growth of the arms can be followed.
class RecordingTerminal final : public Terminal {
 public:
  struct Frame {
    Screen screen;
    std::size_t tonesStarted;
  };

  void present(const Screen& screen) override { frames.push_back({screen, tonesStarted}); }
  std::optional<PcKey> readKey() override { return std::nullopt; }
  void waitForKey(std::chrono::milliseconds) override {}
  std::optional<int> endRequest() override { return std::nullopt; }
  void startTone(int, int) override { ++tonesStarted; }
  void silence() override {}
  void bell() override {}
  void close(const Screen&) override {}

  std::vector<Frame> frames;
  std::size_t tonesStarted = 0;
};

TEST(CompassDrawingTest, ArmsGrowOneCellPerToneInTheirOrder) {
  VirtualClock clock;
  RecordingTerminal terminal;
  Console console{terminal, clock};
  ScreenChannel screen{console};
  CompassScreen compass{console, screen};
  try {
    compass.show("A1BC");
  } catch (const ProgramExit&) {
  }

  // While tone t plays out, the frame shows arm cell t (counting from 1) and not
  // yet cell t + 1.
  const std::vector<DrawnCell> order = drawingOrder();
  ASSERT_EQ(order.size(), 98u);
  std::vector<bool> seen(order.size() + 1, false);
  for (const auto& frame : terminal.frames) {
    std::size_t t = frame.tonesStarted;
    // Skips the frames before the first tone and those of tone 99, which has no arm cell.
    if (t == 0 || t > order.size()) continue;
    seen[t] = true;
    const DrawnCell& now = order[t - 1];
    SCOPED_TRACE(::testing::Message()
                 << "tone " << t << ", row " << now.at.row << " column " << now.at.column);
    // The west arm's last cell is number 9 + 24 + 9 + 24 = 66. It must show its hyphen here
    // although the finished picture has a blank there, so the label has to come after the arm.
    const ScreenCell& drawn = frame.screen.at(now.at.row, now.at.column);
    EXPECT_EQ(drawn.character, now.glyph);
    EXPECT_EQ(drawn.attribute.foreground(), now.colour);
    // The next cell may belong to the next arm: during tone 9 the north arm is complete and the
    // east arm's first cell, row 12, column 41, is still blank. Cell 98 has no next one.
    if (t < order.size()) {
      const DrawnCell& next = order[t];
      EXPECT_EQ(frame.screen.at(next.at.row, next.at.column).character, ' ');
    }
  }
  // The loop above checks only the frames there are, so without this a run that showed too few
  // would pass.
  for (std::size_t t = 1; t <= order.size(); ++t)
    EXPECT_TRUE(seen[t]) << "no frame while tone " << t << " played";
}

}  // namespace
}  // namespace beam
