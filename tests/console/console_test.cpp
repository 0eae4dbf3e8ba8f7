/*
 * Drives a Console against a scripted terminal and a test clock, then checks cells, cursor,
 * colours, keys, tones and exit statuses. Fixture tests start from the state SetUp leaves, while
 * the tests that compare two consoles or stop the program many times build fresh ones for each
 * case. Calls that end the program run inside exitStatusOf, which hands back the status so that
 * the screen can still be examined. Waiting is measured as the difference between two readings of
 * the clock, and the terminal's records show which waits and tones were asked for.
 */
#include "console/console.h"

#include <gtest/gtest.h>

#include "console/pc_palette.h"
#include "support/console_fixture.h"
#include "support/screen_picture.h"

namespace beam {
namespace {

using testing::ConsoleFixture;

struct ConsoleTest : ConsoleFixture {
  // The colours are set last, so the blanks on the screen still carry attribute 7. The start-up
  // test relies on that and clears again to get the new colours.
  void SetUp() override {
    console.clearScreen();
    console.resetDisplay();
    console.hideKeyLine();
    console.setColors(pc_colour::kLightCyan, pc_colour::kBlack, pc_colour::kDarkGrey);
  }
  void write(std::string_view text) {
    // The cast keeps codes above 127 from turning negative where char is signed.
    for (char c : text)
      console.writeChar(static_cast<unsigned char>(c));
  }
  // Gives each row its own text, so a test can tell by a row's content whether it moved. The
  // cursor ends on row 25, so callers place it themselves.
  void fillRows() {
    for (int r = 1; r <= 25; ++r) {
      console.moveCursor(r, 1);
      write("row" + std::to_string(r));
    }
  }
};

TEST_F(ConsoleTest, StartUpLeavesBlackScreenAndLightCyanText) {
  EXPECT_EQ(cell(1, 1), (ScreenCell{32, TextAttribute{0x00 | 7}}));
  console.clearScreen();
  EXPECT_EQ(cell(25, 80).attribute.background(), 0);
  write("A");
  EXPECT_EQ(cell(1, 1), (ScreenCell{'A', TextAttribute{pc_colour::kLightCyan}}));
  EXPECT_TRUE(console.screen().cursorVisible);
  // The border is the third colour argument, set to dark grey in SetUp.
  EXPECT_EQ(console.screen().border, 8);
}

TEST_F(ConsoleTest, WritingIntoColumn80WrapsAndScrollsOnlyRows1To24) {
  fillRows();
  // Filling column 80 ends the row at once, without waiting for another character. Row 24 is the
  // last that scrolls, so its text moves to row 23: 5 letters, 74 blanks and the X make 80
  // columns. Row 25 stays put.
  console.moveCursor(24, 80);
  write("X");
  EXPECT_EQ(console.cursorRow(), 24);
  EXPECT_EQ(console.cursorColumn(), 1);
  EXPECT_EQ(row(1), "row2");
  EXPECT_EQ(row(23), "row24" + std::string(74, ' ') + "X");
  EXPECT_EQ(row(24), "");
  EXPECT_EQ(row(25), "row25");

  // Away from row 24 the same wrap only moves the cursor down, with no scrolling.
  console.moveCursor(10, 80);
  write("Y");
  EXPECT_EQ(console.cursorRow(), 11);
  EXPECT_EQ(console.cursorColumn(), 1);
}

TEST_F(ConsoleTest, LineEndOnRow25ScrollsAboveAndKeepsRow25) {
  fillRows();
  console.moveCursor(25, 1);
  // There is no row below 25, so rows 1 to 24 scroll and the cursor comes back to row 24, the
  // blank one.
  console.newLine();
  EXPECT_EQ(console.cursorRow(), 24);
  EXPECT_EQ(console.cursorColumn(), 1);
  EXPECT_EQ(row(1), "row2");
  EXPECT_EQ(row(24), "");
  EXPECT_EQ(row(25), "row25");
}

TEST_F(ConsoleTest, ScrolledRowIsBlankInTheWriteAttribute) {
  console.setColors(pc_colour::kYellow, pc_colour::kBlue);
  console.moveCursor(24, 1);
  console.newLine();
  // The background is in the high half and the foreground in the low half: blue 1 and yellow 14
  // give 0x1E.
  EXPECT_EQ(cell(24, 5).attribute, TextAttribute{0x1E});
}

TEST_F(ConsoleTest, ControlCodes) {
  // Tab stops lie eight columns apart, at 1, 9, 17 and so on. A tab on a stop goes to the next
  // one, and from column 80 it wraps to the start of the next row.
  console.moveCursor(5, 3);
  console.writeChar(9);
  EXPECT_EQ(console.cursorColumn(), 9);
  console.writeChar(9);
  EXPECT_EQ(console.cursorColumn(), 17) << "from a tab stop a tab writes eight blanks";
  console.moveCursor(5, 80);
  console.writeChar(9);
  EXPECT_EQ(console.cursorRow(), 6);
  EXPECT_EQ(console.cursorColumn(), 1);

  // Code 29 steps the cursor back and 28 steps it forward, both across row ends. At row 1, column
  // 1 there is nowhere to go back to, so 29 leaves the cursor there.
  console.moveCursor(5, 1);
  console.writeChar(29);
  EXPECT_EQ(console.cursorRow(), 4);
  EXPECT_EQ(console.cursorColumn(), 80);
  console.writeChar(28);
  EXPECT_EQ(console.cursorRow(), 5);
  EXPECT_EQ(console.cursorColumn(), 1);
  console.moveCursor(1, 1);
  console.writeChar(29);
  EXPECT_EQ(console.cursorRow(), 1);
  EXPECT_EQ(console.cursorColumn(), 1);

  // Either code alone does a full line end, down one row and back to column 1.
  for (int code : {10, 13}) {
    console.moveCursor(7, 20);
    console.writeChar(code);
    EXPECT_EQ(console.cursorRow(), 8);
    EXPECT_EQ(console.cursorColumn(), 1);
  }

  console.moveCursor(3, 3);
  console.writeChar(8);
  console.writeChar(1);
  EXPECT_EQ(cell(3, 3).character, 8) << "code 8 is a glyph, not a backspace";
  EXPECT_EQ(cell(3, 4).character, 1);

  // The column is still 5 afterwards because the two glyphs above filled columns 3 and 4.
  int before = terminal.bells();
  console.writeChar(7);
  EXPECT_EQ(terminal.bells(), before + 1);
  EXPECT_EQ(console.cursorColumn(), 5) << "code 7 writes nothing";

  console.writeChar(12);
  EXPECT_EQ(row(3), "");
  EXPECT_EQ(console.cursorRow(), 1);
}

// writeText is writeChar character by character, only faster: the same cells, cursor
// and sounds for runs that wrap, scroll and hold control codes and low glyphs, in any
// colours.
TEST(ConsoleWriteText, IsWriteCharForEachCharacter) {
  // The long run starts at row 24, column 75: 6 characters fill that row, two full rows of 80
  // follow, and 4 are left over, so it scrolls three times. The control-code text is written in
  // pieces because a hex escape takes in any hex digits after it, and the letter e right after
  // \x1d would become part of the escape.
  const struct {
    const char* name;
    int row;
    int column;
    std::string text;
    int foreground = pc_colour::kYellow;
  } cases[] = {
      {"InTheRow", 3, 5, "PREFIX   COUNTRY"},
      {"EndsInColumn80", 24, 71, "0123456789"},
      {"WrapsAndScrolls", 24, 75, std::string(170, 'x')},
      {"OnRow25", 25, 78, "abcdef"},
      {"ControlCodes", 10, 78,
       "a\tb\rc\nd\x1c\x1d\x1d"
       "e\x07"
       "f"},
      {"LowGlyphs", 12, 1, "\x01\x08\x0b\x1b\x1f\xdb\xff"},
      {"ClearsOnTwelve", 5, 5, "before\x0c after"},
      {"Empty", 7, 7, ""},
      {"Blinking", 9, 70, "Stand by ...", pc_colour::kGreenBlinking},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::VirtualClock clock;
    // Each console has its own terminal so that the bells can be counted apart.
    testing::ScriptedTerminal textTerminal{clock};
    testing::ScriptedTerminal charTerminal{clock};
    Console byText{textTerminal, clock};
    Console byChar{charTerminal, clock};
    for (Console* each : {&byText, &byChar}) {
      each->resetDisplay();
      each->setColors(pc_colour::kYellow, pc_colour::kBlue);
      for (int r = 1; r <= 25; ++r) {
        each->moveCursor(r, 1);
        // A digit at the start of each row makes a difference in scrolling visible in the
        // comparison.
        each->writeChar('0' + r % 10);
      }
      each->setColors(c.foreground);
      each->moveCursor(c.row, c.column);
    }
    byText.writeText(c.text);
    for (char ch : c.text)
      byChar.writeChar(static_cast<unsigned char>(ch));
    // The pictures show where the screens part; the cells compare every bit.
    EXPECT_EQ(testing::picture(byText.screen()), testing::picture(byChar.screen()));
    EXPECT_EQ(byText.screen().cells, byChar.screen().cells);
    EXPECT_EQ(byText.cursorRow(), byChar.cursorRow());
    EXPECT_EQ(byText.cursorColumn(), byChar.cursorColumn());
    EXPECT_EQ(textTerminal.bells(), charTerminal.bells());
  }
}

TEST_F(ConsoleTest, MoveCursorWithRowOnlyKeepsColumn) {
  console.moveCursor(6);
  EXPECT_EQ(console.cursorRow(), 6);
  EXPECT_EQ(console.cursorColumn(), 1);
  console.moveCursor(25, 1);
  EXPECT_EQ(console.cursorRow(), 25);
}

TEST_F(ConsoleTest, ColourChangeDoesNotRecolourWrittenText) {
  write("A");
  console.setColors(pc_colour::kBlueBlinking);
  write("B");
  console.setColors(pc_colour::kGreenBlinking);
  write("C");
  EXPECT_EQ(cell(1, 1).attribute, TextAttribute{pc_colour::kLightCyan});
  // The top bit, 0x80, makes the cell blink, and the rest is the colour: blue 1 gives 0x81, green
  // 2 gives 0x82.
  EXPECT_EQ(cell(1, 2).attribute, TextAttribute{0x81});
  EXPECT_EQ(cell(1, 3).attribute, TextAttribute{0x82});
  EXPECT_TRUE(cell(1, 2).attribute.blinking());
}

struct IllegalCall {
  const char* what;
  std::function<void(Console&)> call;
};

TEST_F(ConsoleTest, OutOfRangeArgumentsStopWithIllegalFunctionCall) {
  // Most values lie one step outside what is allowed: rows 1 to 25, columns 1 to 80, foreground 0
  // to 31, background and border 0 to 15.
  const std::vector<IllegalCall> calls = {
      {"row 0", [](Console& c) { c.moveCursor(0, 1); }},
      {"row 26", [](Console& c) { c.moveCursor(26, 1); }},
      {"column 0", [](Console& c) { c.moveCursor(1, 0); }},
      {"column 81", [](Console& c) { c.moveCursor(1, 81); }},
      {"foreground 32", [](Console& c) { c.setColors(32); }},
      {"foreground -1", [](Console& c) { c.setColors(-1); }},
      {"background 16", [](Console& c) { c.setColors(7, 16); }},
      {"border 16", [](Console& c) { c.setColors(7, 0, 16); }},
      {"frequency 36", [](Console& c) { c.playTone(36, 1); }},
      {"duration 65536", [](Console& c) { c.playTone(440, 65536); }},
  };
  for (const auto& call : calls) {
    // A fatal stop closes the terminal, so each call needs a console of its own.
    testing::VirtualClock clock;
    testing::ScriptedTerminal term{clock};
    Console fresh{term, clock};
    fresh.resetDisplay();
    int status = exitStatusOf([&] { call.call(fresh); });
    EXPECT_EQ(status, exit_status::kFatalStop) << call.what;
    EXPECT_TRUE(term.closed()) << call.what;
    // The message goes on the row below the cursor, here row 2. The 33 characters compared end
    // just before the address, which differs from call to call.
    EXPECT_EQ(fresh.screen().rowText(2).substr(0, 33), "Illegal function call at address ")
        << call.what;
  }
}

TEST_F(ConsoleTest, FatalStopShowsMessageWithLocationAndAnEmptyRow) {
  console.moveCursor(10, 30);
  write("listing");
  int status = exitStatusOf([&] { console.fatalStop("Device Fault"); });
  EXPECT_EQ(status, exit_status::kFatalStop);
  std::string message = row(11);
  ASSERT_EQ(message.size(), std::string("Device Fault at address 0000:0000").size());
  EXPECT_EQ(message.substr(0, 24), "Device Fault at address ");
  // The fixed text takes positions 0 to 23, so the two groups of four hex digits are at 24 to 27
  // and 29 to 32, with the colon at 28. Lower-case digits are rejected.
  for (std::size_t i : {24u, 25u, 26u, 27u, 29u, 30u, 31u, 32u}) {
    EXPECT_TRUE(std::isxdigit(message[i]) && !std::islower(message[i])) << message;
  }
  EXPECT_EQ(message[28], ':');
  EXPECT_EQ(console.cursorRow(), 13) << "one empty row follows the message";
  EXPECT_TRUE(terminal.shown().cursorVisible);
  EXPECT_EQ(terminal.shown().rowText(11), message) << "the terminal is left showing it";
}

TEST_F(ConsoleTest, BreakStopAndOrderlyEnd) {
  console.moveCursor(5, 10);
  EXPECT_EQ(exitStatusOf([&] { console.breakStop(); }), exit_status::kBreakStop);
  EXPECT_EQ(row(6), "*Break*");
  // Unlike a fatal stop, a break leaves no empty row after its message.
  EXPECT_EQ(console.cursorRow(), 7);

  console.moveCursor(8, 10);
  EXPECT_EQ(exitStatusOf([&] { console.endProgram(); }), exit_status::kOrderly);
  EXPECT_EQ(console.cursorRow(), 9);
  EXPECT_EQ(console.cursorColumn(), 1);
  EXPECT_TRUE(terminal.shown().cursorVisible);
}

TEST_F(ConsoleTest, PollKeyNeverWaitsAndKeepsTypeAheadOrder) {
  EXPECT_EQ(console.pollKey(), std::nullopt);
  // Scan keys and typed characters share one queue, so they must come out in the order they went
  // in.
  terminal.pressScan(77);
  terminal.pressScan(59);
  terminal.type("a");
  EXPECT_EQ(console.pollKey(), scanKey(77));
  EXPECT_EQ(console.pollKey(), scanKey(59));
  EXPECT_EQ(console.pollKey(), characterKey('a'));
  EXPECT_EQ(console.pollKey(), std::nullopt);
  EXPECT_EQ(console.cursorRow(), 1) << "keys are not echoed";
}

TEST_F(ConsoleTest, EndRequestFromOutsideEndsTheWait) {
  // The request arrives only once the wait has begun, and its number becomes the exit status.
  terminal.onIdle([&] { terminal.requestEnd(143); });
  EXPECT_EQ(exitStatusOf([&] { console.waitForKey(); }), 143);
  EXPECT_TRUE(terminal.closed());
}

TEST_F(ConsoleTest, TonesWaitForTheToneInProgress) {
  using std::chrono::nanoseconds;
  // One unit is 2048 periods of a 1193180 Hz clock. Multiplying before the single division keeps
  // the rounding to less than a nanosecond; 128 units are about 0.22 seconds.
  auto units = [](long long n) { return nanoseconds(n * 2048 * 1'000'000'000LL / 1193180); };
  auto start = clock.now();
  console.beep();
  EXPECT_EQ(clock.now(), start) << "a tone returns at once";
  console.beep();
  EXPECT_EQ(clock.now() - start, units(128)) << "the second beep waits for the first";
  // This tone first waits out the second beep, 128 units, and the next one waits only the 3 units
  // of this one.
  console.playTone(111, 0.1f);
  console.playTone(111, 0.1f);
  ASSERT_EQ(terminal.tones().size(), 4u);
  EXPECT_EQ(terminal.tones()[0], (testing::ScriptedTerminal::Tone{start, 800, 128}));
  EXPECT_EQ(terminal.tones()[2].toneUnits, 3) << "0.1 tick is 3.2 units, rounded to 3";
  EXPECT_EQ(terminal.tones()[3].start - terminal.tones()[2].start, units(3));
  EXPECT_EQ(terminal.tones()[2].start - terminal.tones()[1].start, units(128));

  console.playTone(440, 0);  // silences: the next tone need not wait
  auto before = clock.now();
  console.playTone(440, 1);
  EXPECT_EQ(clock.now(), before);
  EXPECT_EQ(terminal.tones().back().toneUnits, 32);
  // At 32 units a tick this would be about 2.1 million units. The duration itself is still legal,
  // as only 65536 and up is refused, so the length is capped instead of stopping the program.
  console.playTone(440, 65535.99f);
  EXPECT_EQ(terminal.tones().back().toneUnits, 65535) << "capped at 65535 units";
}

// Nothing wakes a program that waits: a wait for a key has no time-out, and a pause or
// the wait for a tone in progress is one wait for all of its length.
TEST_F(ConsoleTest, WaitsLastUntilTheNextThingThatCanHappen) {
  terminal.onIdle([&] { terminal.type("x"); });
  console.waitForKey();
  EXPECT_EQ(terminal.keyWaits(), std::vector{Terminal::kNoTimeOut});
  console.pause(std::chrono::seconds(1));
  console.beep();
  // The first beep finds silence and adds no pause; this one waits once for the whole of the
  // first.
  console.beep();
  const auto beepLength = std::chrono::nanoseconds(128 * 2048 * 1'000'000'000LL / 1193180);
  EXPECT_EQ(terminal.pauses(), (std::vector<Clock::Duration>{std::chrono::seconds(1), beepLength}));
}

// Ctrl-Break is an event as well as a key: typed while a tone plays, it silences that
// tone, and only that one; the key itself still comes in its turn.
TEST_F(ConsoleTest, CtrlBreakSilencesTheToneInProgress) {
  const auto beepLength = std::chrono::nanoseconds(128 * 2048 * 1'000'000'000LL / 1193180);
  console.beep();
  // The x comes first on purpose: the break has to be noticed while another key is still ahead of
  // it in the queue.
  terminal.typeAhead({characterKey('x'), pc_key::kCtrlC});
  EXPECT_TRUE(console.breakWaiting());
  const Clock::Duration before = clock.now();
  console.beep();
  EXPECT_EQ(clock.now(), before) << "the first beep was cut short";
  // The waiting Ctrl-Break has already been spent on the first beep, so it must not shorten this
  // wait, though the key has not been read yet.
  console.beep();
  EXPECT_EQ(clock.now() - before, beepLength) << "the second plays out";
  EXPECT_EQ(console.pollKey(), characterKey('x'));
  EXPECT_EQ(console.pollKey(), pc_key::kCtrlC);
  EXPECT_FALSE(console.breakWaiting());
}

TEST_F(ConsoleTest, ScreenIsShownWheneverTheProgramWaits) {
  write("HELLO");
  // The key is there before the wait starts, so the screen must be shown even when the wait can
  // end at once.
  terminal.type("x");
  console.waitForKey();
  EXPECT_EQ(terminal.shown().rowText(1), "HELLO");
  write("!");
  console.pause(std::chrono::milliseconds(500));
  EXPECT_EQ(terminal.shown().rowText(1), "HELLO!");
}

}  // namespace
}  // namespace beam
