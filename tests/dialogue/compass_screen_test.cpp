#include "dialogue/compass_screen.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "console/pc_palette.h"
#include "support/console_fixture.h"
#include "support/screen_picture.h"
#include "support/terminal_text.h"

namespace beam {
namespace {

using testing::colourLetter;
using testing::ConsoleFixture;
using testing::glyphAt;
using testing::picture;
using testing::PictureRow;
using testing::VirtualClock;

// The finished compass as a person sees it, in the notation of picture(): every row of
// text as it stands on the screen, and under it the colour letter of each cell. A blank
// there is a blank cell left as the clearing made it (light blue on black: the colours
// the closing prompt left); blanks inside a label are in its colour.
constexpr TextAttribute kClearedCell{pc_colour::kLightBlue};

constexpr std::array<PictureRow, Screen::kRows> kFinishedCompass{{
    {"COMPASS                                                                 A1BC",
     "CCCCCCC                                                                 GGGG"},
    {"                                       N = 0/360 Degrees",
     "                                       bbbbbbbbbbbbbbbbb"},
    {"                                       |",  //
     "                                       b"},
    {R"(      NW = 315 Degrees \               |               / NE = 45 Degrees)",
     R"(      RRRRRRRRRRRRRRRR R               b               n nnnnnnnnnnnnnnn)"},
    {R"(                         \             |             /)",
     R"(                         R             b             n)"},
    {R"(                           \           |           /)",
     R"(                           R           b           n)"},
    {R"(                             \         |         /)",
     R"(                             R         b         n)"},
    {R"(                               \       |       /)",
     R"(                               R       b       n)"},
    {R"(                                 \     |     /)",
     R"(                                 R     b     n)"},
    {R"(                                   \   |   /)",
     R"(                                   R   b   n)"},
    {R"(                                     \ | /)",
     R"(                                     R b n)"},
    // The west label's trailing blank covers the west arm's last hyphen.
    {"W = 270 Degrees -----------------------█------------------------ E = 90 Degrees",
     "mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmdgggggggggggggggggggggggg gggggggggggggg"},
    {R"(                                     / | \)",
     R"(                                     B r w)"},
    {R"(                                   /   |   \)",
     R"(                                   B   r   w)"},
    {R"(                                 /     |     \)",
     R"(                                 B     r     w)"},
    {R"(                               /       |       \)",
     R"(                               B       r       w)"},
    {R"(                             /         |         \)",
     R"(                             B         r         w)"},
    {R"(                           /           |           \)",
     R"(                           B           r           w)"},
    {R"(                         /             |             \)",
     R"(                         B             r             w)"},
    {R"(      SW = 225 Degrees /               |               \ SE = 135 Degrees)",
     R"(      BB B BBB BBBBBBB B               r               w wwwwwwwwwwwwwwww)"},
    {"                                       |",  //
     "                                       r"},
    {"THE END                                S = 180 Degrees",
     "CCCCCCC                                rrrrrrrrrrrrrrr"},
    {"", ""},
    {"", ""},
    {"", ""},
}};

// The colour of a letter of the picture, if it stands for one.
std::optional<int> colourOf(char letter) {
  for (int colour = 0; colour < 16; ++colour) {
    if (colourLetter(colour) == letter) return colour;
  }
  return std::nullopt;
}

// The picture's character (as UTF-8) and colour letter at a cell; blank beyond a row's end.
std::string pictureGlyph(int row, int column) {
  const std::string_view glyph = glyphAt(kFinishedCompass[row - 1].text, column);
  return glyph.empty() ? " " : std::string(glyph);
}

char pictureColour(int row, int column) {
  std::string_view colours = kFinishedCompass[row - 1].colours;
  return static_cast<std::size_t>(column) <= colours.size() ? colours[column - 1] : ' ';
}

struct Cell {
  int row;
  int column;
};

constexpr Cell kCentre{12, 40};

// The arms in the order they are drawn, each from the centre outward.
struct ArmDirection {
  const char* name;
  int rowStep;
  int columnStep;
};

constexpr std::array<ArmDirection, 8> kDrawingOrder{{
    {"north", -1, 0},
    {"east", 0, 1},
    {"south", 1, 0},
    {"west", 0, -1},
    {"north-east", -1, 2},
    {"south-east", 1, 2},
    {"south-west", 1, -2},
    {"north-west", -1, -2},
}};

// An arm cell as it is drawn, before any label covers it.
struct DrawnCell {
  Cell at;
  char glyph;
  int colour;
};

// Every arm cell in the order it is drawn, read off the finished picture: an arm runs
// from the centre as far as its glyph goes, and on through a blank that its own label
// wrote over it.
std::vector<DrawnCell> drawingOrder() {
  std::vector<DrawnCell> order;
  for (const ArmDirection& arm : kDrawingOrder) {
    Cell at{kCentre.row + arm.rowStep, kCentre.column + arm.columnStep};
    const std::string glyph = pictureGlyph(at.row, at.column);
    const char letter = pictureColour(at.row, at.column);
    while (pictureGlyph(at.row, at.column) == glyph ||
           (pictureGlyph(at.row, at.column) == " " && pictureColour(at.row, at.column) == letter)) {
      order.push_back({at, glyph.front(), colourOf(letter).value_or(-1)});
      at = {at.row + arm.rowStep, at.column + arm.columnStep};
    }
  }
  return order;
}

// The compass is entered with the screen as the listing left it.
struct CompassScreenTest : ConsoleFixture {
  CompassScreen compass{console, screen};

  void SetUp() override {
    console.clearScreen();
    console.resetDisplay();
    console.setColors(pc_colour::kLightCyan, pc_colour::kBlack, pc_colour::kDarkGrey);
    for (int r = 0; r < 30; ++r)
      screen.printLine("VE    CANADA            HALIFAX   123  303  1234 left over");
    console.setColors(pc_colour::kLightBlue);
    screen.printLine("PRESS `A' FOR ANOTHER RUN OR `E' TO END OR `C' TO END WITH COMPASS");
  }

  int show(std::string_view callSign) {
    return exitStatusOf([&] { compass.show(callSign); });
  }
};

TEST_F(CompassScreenTest, DrawsTheFinishedPictureOnACleanScreen) {
  EXPECT_EQ(show("A1BC"), exit_status::kOrderly);
  EXPECT_EQ(picture(console.screen()), picture(kClearedCell, kFinishedCompass));
  EXPECT_EQ(console.screen().border, pc_colour::kDarkGrey);
}

TEST_F(CompassScreenTest, NinetyNineShortTonesBackToBack) {
  show("A1BC");
  const auto& tones = terminal.tones();
  ASSERT_EQ(tones.size(), 99u);
  // 3 tone units of 2048 / 1193180 s: each tone starts as the one before it ends.
  constexpr long long kToneLengthNs = 3LL * 2048 * 1'000'000'000 / 1193180;
  for (std::size_t i = 0; i < tones.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "tone " << i);
    EXPECT_EQ(tones[i].frequencyHz, 111);
    EXPECT_EQ(tones[i].toneUnits, 3);
    if (i > 0) {
      long long gap = (tones[i].start - tones[i - 1].start).count();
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

TEST_P(CompassCallSignTest, PlacedByTheFitRule) {
  const CallSignCase& c = GetParam();
  EXPECT_EQ(show(c.callSign), exit_status::kOrderly);
  EXPECT_EQ(row(1), c.row1);
  EXPECT_EQ(row(2), c.row2);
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
    if (t == 0 || t > order.size()) continue;
    seen[t] = true;
    const DrawnCell& now = order[t - 1];
    SCOPED_TRACE(::testing::Message()
                 << "tone " << t << ", row " << now.at.row << " column " << now.at.column);
    const ScreenCell& drawn = frame.screen.at(now.at.row, now.at.column);
    EXPECT_EQ(drawn.character, now.glyph);
    EXPECT_EQ(drawn.attribute.foreground(), now.colour);
    if (t < order.size()) {
      const DrawnCell& next = order[t];
      EXPECT_EQ(frame.screen.at(next.at.row, next.at.column).character, ' ');
    }
  }
  for (std::size_t t = 1; t <= order.size(); ++t)
    EXPECT_TRUE(seen[t]) << "no frame while tone " << t << " played";
}

}  // namespace
}  // namespace beam
