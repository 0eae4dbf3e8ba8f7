#include "console/line_editor.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "console/line_input.h"
#include "console/pc_palette.h"
#include "support/console_fixture.h"

namespace beam {
namespace {

using testing::ConsoleFixture;
using testing::ScriptedTerminal;

using namespace pc_key;

struct LineEditorTest : ConsoleFixture {
  LineEditor editor{console};

  void SetUp() override {
    console.resetDisplay();
    console.setColors(pc_colour::kLightCyan, pc_colour::kBlack, pc_colour::kDarkGrey);
  }

  std::string editAt(int row, int column) {
    console.moveCursor(row, column);
    return editor.editLine();
  }

  // Error tones sounded: each is 1000 Hz then 500 Hz, one clock tick apiece.
  int errorTones() const {
    const auto& tones = terminal.tones();
    int count = 0;
    for (std::size_t i = 0; i + 1 < tones.size(); i += 2) {
      EXPECT_EQ(tones[i].frequencyHz, 1000);
      EXPECT_EQ(tones[i + 1].frequencyHz, 500);
      EXPECT_EQ(tones[i].toneUnits, 32);
      EXPECT_EQ(tones[i + 1].toneUnits, 32);
      ++count;
    }
    EXPECT_EQ(tones.size() % 2, 0u);
    // A terminal makes no tones: each error tone rings its bell.
    EXPECT_EQ(terminal.bells(), count);
    return count;
  }

  void fillRows() {
    console.clearScreen();
    for (int r = 1; r <= 25; ++r) {
      console.moveCursor(r, 1);
      for (char c : "row" + std::to_string(r))
        console.writeChar(c);
    }
  }
};

TEST_F(LineEditorTest, EchoesTheLineInTheCurrentColoursAndHidesTheCursorAfterwards) {
  terminal.type("W1aw\r");
  EXPECT_EQ(editAt(3, 5), "W1aw");
  EXPECT_EQ(row(3), "    W1aw");
  EXPECT_EQ(cell(3, 5).attribute, TextAttribute{pc_colour::kLightCyan});
  EXPECT_EQ(console.cursorRow(), 3);
  EXPECT_EQ(console.cursorColumn(), 9);
  EXPECT_FALSE(console.screen().cursorVisible);
  // The screen shown while the editor waited for Enter.
  EXPECT_TRUE(terminal.shown().cursorVisible);
  EXPECT_EQ(terminal.shown().cursorShape, CursorShape::Underline);
  EXPECT_EQ(terminal.shown().cursorColumn, 9);
  EXPECT_EQ(errorTones(), 0);
}

TEST_F(LineEditorTest, TheCursorIsShownOnlyWhileWaitingForAKey) {
  std::vector<bool> visibleWhileWaiting;
  terminal.onIdle([&] {
    visibleWhileWaiting.push_back(terminal.shown().cursorVisible);
    if (visibleWhileWaiting.size() == 1) terminal.type("A");
    if (visibleWhileWaiting.size() == 2) terminal.type("\r");
  });
  EXPECT_EQ(editAt(1, 1), "A");
  EXPECT_EQ(visibleWhileWaiting, (std::vector<bool>{true, true}));
  EXPECT_FALSE(console.screen().cursorVisible);
}

// One step of a script: a text typed key by key, or one key.
struct Step {
  Step(const char* typed) : typed(typed) {}
  Step(PcKey key) : key(key) {}
  std::string typed;
  std::optional<PcKey> key;
};

struct EditCase {
  std::string name;
  std::vector<Step> keys;  // Enter follows
  std::string line;
  CursorShape shapeAtEnter;  // insert mode shows a half block
};

TEST_F(LineEditorTest, EditingKeys) {
  const EditCase cases[] = {
      {"overwrite", {"ABC", kLeft, kLeft, "x"}, "AxC", CursorShape::Underline},
      {"insert", {"ABC", kLeft, kLeft, kInsert, "x"}, "AxBC", CursorShape::HalfBlock},
      {"Ctrl+R inserts", {"ABC", kLeft, "\x12", "x"}, "ABxC", CursorShape::HalfBlock},
      {"insert twice is off",
       {"ABC", kLeft, kLeft, kInsert, kInsert, "x"},
       "AxC",
       CursorShape::Underline},
      {"an arrow ends insert",
       {"ABCD", kLeft, kLeft, kLeft, kInsert, "x", kLeft, "y"},
       "AyBCD",
       CursorShape::Underline},
      {"insert at the end appends", {"AB", kInsert, "C"}, "ABC", CursorShape::HalfBlock},
      {"backspace", {"ABC", kBackspace}, "AB", CursorShape::Underline},
      {"backspace mid-line", {"ABC", kLeft, kBackspace}, "AC", CursorShape::Underline},
      {"backspace at the start", {kBackspace, "A", kLeft, kBackspace}, "A", CursorShape::Underline},
      {"backspace keeps insert", {"ABC", kInsert, kBackspace}, "AB", CursorShape::HalfBlock},
      {"delete", {"ABC", kLeft, kLeft, kDelete}, "AC", CursorShape::Underline},
      {"delete after the last", {"ABC", kDelete}, "ABC", CursorShape::Underline},
      {"delete keeps insert", {"ABC", kLeft, kInsert, kDelete}, "AB", CursorShape::HalfBlock},
      {"escape", {"ABC", kEscape, "D"}, "D", CursorShape::Underline},
      {"escape ends insert", {"ABC", kInsert, kEscape}, "", CursorShape::Underline},
      {"end", {"ABC", kLeft, kLeft, kEnd, "D"}, "ABCD", CursorShape::Underline},
      {"Ctrl+N is end", {"ABC", kLeft, kLeft, "\x0e", "D"}, "ABCD", CursorShape::Underline},
      {"end ends insert", {"ABC", kInsert, kEnd}, "ABC", CursorShape::Underline},
      {"Ctrl+End erases to the end",
       {"ABCDEF", kLeft, kLeft, kLeft, kCtrlEnd, "X"},
       "ABCX",
       CursorShape::Underline},
      {"Ctrl+E erases to the end",
       {"ABCDEF", kLeft, kLeft, "\x05"},
       "ABCD",
       CursorShape::Underline},
      {"Ctrl+End ends insert", {"ABC", kInsert, kCtrlEnd}, "ABC", CursorShape::Underline},
      {"right arrow", {"ABC", kLeft, kLeft, kLeft, kRight, "x"}, "AxC", CursorShape::Underline},
      {"right arrow at the end", {"AB", kRight, "C"}, "ABC", CursorShape::Underline},
      {"right arrow ends insert", {"AB", kInsert, kRight}, "AB", CursorShape::Underline},
      {"left arrow at the start", {kLeft, "A"}, "A", CursorShape::Underline},
      {"Enter mid-line takes the whole line", {"ABC", kLeft, kLeft}, "ABC", CursorShape::Underline},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    console.clearScreen();
    for (const Step& step : c.keys) {
      if (step.key) {
        terminal.press(*step.key);
      } else {
        terminal.type(step.typed);
      }
    }
    terminal.press(kEnter);
    EXPECT_EQ(editAt(5, 1), c.line);
    // What the screen shows is the line, and nothing is left of erased characters.
    EXPECT_EQ(row(5), c.line);
    EXPECT_EQ(terminal.shown().cursorShape, c.shapeAtEnter);
    EXPECT_EQ(console.screen().cursorShape, CursorShape::Underline);
  }
  EXPECT_EQ(errorTones(), 0);
}

TEST_F(LineEditorTest, KeysWithoutAnActionSoundTheErrorToneOnly) {
  const std::vector<PcKey> keys = {
      kUp,
      kDown,
      kHome,
      kCtrlHome,
      kCtrlLeft,
      kCtrlRight,
      characterKey('\n'),  // Ctrl+J
      characterKey(0x02),  // Ctrl+B
      characterKey(0x06),  // Ctrl+F
      characterKey(0x0b),  // Ctrl+K
      characterKey(0x0c),  // Ctrl+L
      characterKey(0x1e),
      characterKey(0x1f),
      scanKey(28),  // scan code 28 without a character
      kF1,          // not in the table
      kPageUp,      // not in the table
      kUnknown,     // a typed character code page 437 lacks
  };
  for (PcKey key : keys) {
    terminal.type("AB");
    terminal.press(kLeft);
    terminal.press(key);
    terminal.type("x\r");
  }
  for (std::size_t i = 0; i < keys.size(); ++i) {
    console.clearScreen();
    EXPECT_EQ(editAt(1, 1), "Ax") << "key " << i;
    EXPECT_EQ(row(1), "Ax") << "key " << i;
  }
  EXPECT_EQ(errorTones(), static_cast<int>(keys.size()));
  // The two halves follow each other: the second waits for the first.
  const auto& tones = terminal.tones();
  EXPECT_EQ(tones[1].start - tones[0].start, std::chrono::nanoseconds(54'925'493));  // 32 units
}

TEST_F(LineEditorTest, ControlCharactersAreEnteredAndShownAsTheirGlyphs) {
  terminal.type("\x07\x01\x1a\x04\x0f");
  terminal.press(kCtrlPageDown);
  terminal.type("\x82\xdb\xff\r");
  EXPECT_EQ(editAt(2, 1), "\x07\x01\x1a\x04\x0f\x01\x82\xdb\xff");
  EXPECT_EQ(console.screen().rowCodes(2).substr(0, 10), "\x07\x01\x1a\x04\x0f\x01\x82\xdb\xff ");
  EXPECT_EQ(row(2), "•☺→♦☼☺é█\u00a0");
  EXPECT_EQ(terminal.bells(), 0);
  EXPECT_TRUE(terminal.tones().empty());
}

struct TabCase {
  int column;
  int blanks;
};

TEST_F(LineEditorTest, TabFillsWithBlanksUpToTheNextMultipleOf8) {
  const TabCase cases[] = {{1, 7}, {7, 1}, {8, 8}, {9, 7}, {16, 8}, {79, 1}, {80, 8}};
  for (const TabCase& c : cases) {
    console.clearScreen();
    terminal.press(kTab);
    terminal.type("X\r");
    EXPECT_EQ(editAt(4, c.column), std::string(c.blanks, ' ') + "X") << "column " << c.column;
  }
  // Within a line, and each blank overwriting as a typed blank would.
  console.clearScreen();
  terminal.type("ABCDEFGHIJ");
  terminal.press(kLeft);
  terminal.press(kLeft);
  terminal.press(kLeft);
  terminal.press(kLeft);
  terminal.press(kLeft);
  terminal.press(kLeft);
  terminal.press(kLeft);
  terminal.press(kTab);
  terminal.type("x\r");
  EXPECT_EQ(editAt(4, 1), "ABC    xIJ");  // from column 4: four blanks
  EXPECT_EQ(row(4), "ABC    xIJ");
  EXPECT_EQ(errorTones(), 0);
}

TEST_F(LineEditorTest, TabIsRefusedWhenTheLineWouldReach255) {
  terminal.type(std::string(240, 'a'));
  terminal.press(kTab);  // column 1: seven blanks, 247 characters
  terminal.press(kTab);  // column 8: eight more would make 255
  terminal.type("\r");
  EXPECT_EQ(editAt(1, 1), std::string(240, 'a') + std::string(7, ' '));
  EXPECT_EQ(errorTones(), 1);
}

TEST_F(LineEditorTest, TheLineHoldsAtMost255Characters) {
  const std::string full(LineInput::kMaxLineLength, 'a');
  terminal.type(full);
  terminal.type("b");  // the 256th
  terminal.press(kLeft);
  terminal.press(kInsert);
  terminal.type("c");  // an insertion would make 256 as well
  terminal.press(kLeft);
  terminal.type("d");  // overwriting still works
  terminal.type("\r");
  EXPECT_EQ(editAt(1, 1), full.substr(0, 253) + "da");
  EXPECT_EQ(errorTones(), 2);
  // 255 characters from column 1 end on row 4, column 15.
  EXPECT_EQ(row(4), std::string(13, 'a') + "da");
}

// A paste into a full line: the refused characters typed ahead go with one error tone,
// and the keys behind them act at once. Typed one at a time, each keeps its tone (above).
struct PasteCase {
  const char* name;
  std::vector<PcKey> behindTheFullLine;  // typed ahead after 255 'a'
  std::string line;                      // returned
  int errorTones;
};

void PrintTo(const PasteCase& c, std::ostream* out) {
  *out << c.name;
}

struct LineEditorPasteTest : LineEditorTest, ::testing::WithParamInterface<PasteCase> {};

std::vector<PcKey> keysOf(std::string_view text) {
  std::vector<PcKey> keys;
  for (char c : text)
    keys.push_back(characterKey(static_cast<std::uint8_t>(c)));
  return keys;
}

std::vector<PcKey> operator+(std::vector<PcKey> keys, const std::vector<PcKey>& more) {
  keys.insert(keys.end(), more.begin(), more.end());
  return keys;
}

TEST_P(LineEditorPasteTest, RefusedKeysTypedAheadCostOneToneTogether) {
  const PasteCase& c = GetParam();
  terminal.typeAhead(keysOf(std::string(LineInput::kMaxLineLength, 'a')) + c.behindTheFullLine);
  const auto start = clock.now();
  EXPECT_EQ(editAt(1, 1), c.line);
  EXPECT_EQ(errorTones(), c.errorTones);
  // An error tone's second half waits for its first, and the next tone for the second:
  // one clock tick waited for the first tone, two for each after it.
  constexpr std::chrono::nanoseconds kTick{54'925'494};
  EXPECT_LE(clock.now() - start, (2 * c.errorTones - 1) * kTick);
}

const std::string kFull(LineInput::kMaxLineLength, 'a');

INSTANTIATE_TEST_SUITE_P(
    Pastes, LineEditorPasteTest,
    ::testing::Values(PasteCase{"PasteOf600", keysOf(std::string(345, 'b') + "\r"), kFull, 1},
                      PasteCase{"TabsAmongThem", keysOf("bb\tbb\r"), kFull, 1},
                      // Keys that are not refused for the length end the run: what follows them is
                      // a run of its own.
                      PasteCase{"EditingKeyBetween",
                                keysOf("bbb") + std::vector<PcKey>{kLeft} + keysOf("cc\r"),
                                kFull.substr(0, 254) + "c", 2},
                      PasteCase{"EscapeBehind",
                                keysOf("bbbb\x1b"
                                       "xy\r"),
                                "xy", 1},
                      PasteCase{"OverwriteIsNoRefusal", std::vector<PcKey>{kLeft} + keysOf("bbb\r"),
                                kFull.substr(0, 254) + "b", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Refused keys typed ahead into a line with room: characters the table lacks, keys that
// do nothing here. One tone for the run, and the keys behind it taken at once.
TEST_F(LineEditorTest, ARunOfRefusedKeysTypedAheadCostsOneTone) {
  std::vector<PcKey> keys = keysOf("AB");
  for (int i = 0; i < 100; ++i)
    keys.push_back(i % 10 == 0 ? kUp : kUnknown);
  terminal.typeAhead(keys + keysOf("Z\r"));
  EXPECT_EQ(editAt(1, 1), "ABZ");
  EXPECT_EQ(errorTones(), 1);
}

// A paste the terminal marks: its characters are typed as far as the line holds them,
// and what it cannot take costs one tone for the whole paste. A line end or a control
// in it neither ends the line nor edits it.
struct MarkedPasteCase {
  const char* name;
  std::vector<PcKey> pasted;  // between the marks, after "AB" and before Enter
  std::string line;
  int errorTones;
};

void PrintTo(const MarkedPasteCase& c, std::ostream* out) {
  *out << c.name;
}

struct LineEditorMarkedPasteTest : LineEditorTest,
                                   ::testing::WithParamInterface<MarkedPasteCase> {};

TEST_P(LineEditorMarkedPasteTest, TakesThePasteAsText) {
  const MarkedPasteCase& c = GetParam();
  terminal.type("AB");
  terminal.typeAhead(std::vector<PcKey>{kPasteStart} + c.pasted + std::vector<PcKey>{kPasteEnd});
  terminal.type("\r");
  EXPECT_EQ(editAt(1, 1), c.line);
  EXPECT_EQ(errorTones(), c.errorTones);
}

INSTANTIATE_TEST_SUITE_P(
    Pastes, LineEditorMarkedPasteTest,
    ::testing::Values(MarkedPasteCase{"Text", keysOf("W1AW"), "ABW1AW", 0},
                      MarkedPasteCase{"LineEndsInside", keysOf("W1\rAW\r"), "ABW1AW", 1},
                      MarkedPasteCase{"EditingKeysInside",
                                      keysOf("W1") + std::vector<PcKey>{kLeft, kHome, kUnknown} +
                                          keysOf("\x1b"
                                                 "AW"),
                                      "ABW1AW", 1},
                      MarkedPasteCase{"LongerThanTheLine", keysOf(std::string(400, 'x')),
                                      "AB" + std::string(253, 'x'), 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LineEditorTest, ALineWrappingPastRow24ScrollsAndItsStartMovesUp) {
  fillRows();
  terminal.type("ABCDEFGHIJKLMNOPQRST");
  // Back over the row boundary: K stands in column 80 of the row above now.
  for (int i = 0; i < 10; ++i)
    terminal.press(kLeft);
  terminal.type("k");
  terminal.press(kEnd);
  for (int i = 0; i < 9; ++i)
    terminal.press(kLeft);
  terminal.press(kBackspace);  // deletes the k across the boundary
  terminal.type("\r");
  EXPECT_EQ(editAt(24, 70), "ABCDEFGHIJLMNOPQRST");
  EXPECT_EQ(row(1), "row2");  // one scroll only
  EXPECT_EQ(row(23), "row24" + std::string(64, ' ') + "ABCDEFGHIJL");
  EXPECT_EQ(row(24), "MNOPQRST");
  EXPECT_EQ(row(25), "row25");
  EXPECT_EQ(console.cursorRow(), 24);
  EXPECT_EQ(console.cursorColumn(), 9);

  // Escape blanks both rows and starts again where the line now starts.
  fillRows();
  terminal.type("ABCDEFGHIJKLMNOPQRST");
  terminal.press(kEscape);
  terminal.type("Z\r");
  console.moveCursor(24, 70);
  EXPECT_EQ(editor.editLine(), "Z");
  EXPECT_EQ(row(22), "row23");
  EXPECT_EQ(row(23), "row24" + std::string(64, ' ') + "Z");
  EXPECT_EQ(row(24), "");
  EXPECT_EQ(console.cursorRow(), 23);
  EXPECT_EQ(console.cursorColumn(), 71);
}

TEST_F(LineEditorTest, ALineStartingOnRow25GoesOnAtRow24) {
  fillRows();
  terminal.type("0123456789\r");
  EXPECT_EQ(editAt(25, 75), "0123456789");
  EXPECT_EQ(row(25), "row25" + std::string(69, ' ') + "012345");
  EXPECT_EQ(row(24), "6789");
  EXPECT_EQ(row(23), "row24");
  EXPECT_EQ(console.cursorRow(), 24);
  EXPECT_EQ(console.cursorColumn(), 5);
}

TEST_F(LineEditorTest, RewritingColumn80OfRow25ScrollsAgainAndTheLineFollows) {
  fillRows();
  terminal.type("0123456789");
  for (int i = 0; i < 5; ++i)
    terminal.press(kLeft);
  terminal.type("x");  // column 80 of row 25: the console scrolls rows 1 to 24
  terminal.press(kEnd);
  terminal.type("!");
  terminal.press(kBackspace);
  terminal.press(kBackspace);
  terminal.type("?\r");
  EXPECT_EQ(editAt(25, 75), "01234x678?");
  EXPECT_EQ(row(25), "row25" + std::string(69, ' ') + "01234x");
  EXPECT_EQ(row(24), "");
  EXPECT_EQ(row(23), "678?");
  EXPECT_EQ(console.cursorRow(), 23);
  EXPECT_EQ(console.cursorColumn(), 5);
}

TEST_F(LineEditorTest, CtrlCIsTheBreakStopBelowTheLine) {
  terminal.type("ABCDEFGHIJ");
  terminal.press(kLeft);
  terminal.press(kLeft);
  terminal.type("\x03");
  EXPECT_EQ(exitStatusOf([&] { editAt(5, 75); }), exit_status::kBreakStop);
  EXPECT_EQ(row(5), std::string(74, ' ') + "ABCDEF");
  EXPECT_EQ(row(6), "GHIJ");
  EXPECT_EQ(row(7), "*Break*");
  EXPECT_TRUE(terminal.closed());
}

// A Ctrl+C typed ahead takes effect before the keys typed before it: they are thrown
// away by the break stop anyway, so not one of them sounds its error tone first.
TEST_F(LineEditorTest, CtrlCTypedAheadStopsBeforeTheKeysTypedBeforeIt) {
  terminal.type("W1");
  std::vector<PcKey> typedAhead(50, kF1);
  typedAhead.push_back(characterKey('X'));
  typedAhead.push_back(kCtrlC);
  terminal.typeAhead(typedAhead);
  const Clock::Duration start = clock.now();
  EXPECT_EQ(exitStatusOf([&] { editAt(5, 1); }), exit_status::kBreakStop);
  EXPECT_EQ(clock.now(), start);
  EXPECT_EQ(errorTones(), 0);
  EXPECT_EQ(row(5), "");
  EXPECT_EQ(row(6), "*Break*");
}

}  // namespace
}  // namespace beam
