/*
 * Keeps a text screen in memory, with its cursor and colours, and passes keys, tones and pictures
 * to and from a Terminal. Writing only changes the model and marks it dirty; the picture goes out
 * through show when the program polls for a key or waits. Those same places check for a request to
 * end, so a loop that does neither must call checkEndRequest itself. Every ending runs through
 * finish, which closes the terminal and throws ProgramExit. Tones are timed against the clock by
 * toneEnd_, the moment the last one is due to stop.
 */
#include "console/console.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "console/pc_palette.h"
#include "console/program_exit.h"

namespace beam {
namespace {

// The codes writeChar takes as controls rather than glyphs.
constexpr bool isControlCode(unsigned char code) {
  return code < 32 && (code == 7 || code == 9 || code == 10 || code == 12 || code == 13 ||
                       code == 28 || code == 29);
}

}  // namespace

Console::Console(Terminal& terminal, Clock& clock) : terminal_(terminal), clock_(clock) {
  // Start-up: a cleared text screen, light grey on black, the cursor hidden.
  screen_.cursorVisible = false;
}

void Console::resetDisplay() {
  foreground_ = pc_colour::kLightGrey;
  background_ = pc_colour::kBlack;
  screen_.border = pc_colour::kBlack;
  // The attribute must be set before clearScreen, which fills the cells with it.
  writeAttribute_ = TextAttribute{pc_colour::kLightGrey};
  clearScreen();
  screen_.cursorVisible = true;
  screen_.cursorShape = CursorShape::Underline;
}

void Console::hideKeyLine() {}

void Console::clearScreen() {
  screen_.cells.fill(ScreenCell{32, writeAttribute_});
  screen_.cursorRow = 1;
  screen_.cursorColumn = 1;
  dirty_ = true;
}

void Console::setColors(int foreground, std::optional<int> background, std::optional<int> border) {
  int newBackground = background.value_or(background_);
  int newBorder = border.value_or(screen_.border);
  // All three values are checked before any is stored, and fatalStop does not return, so a refused
  // call changes no colour.
  if (foreground < 0 || foreground > 31 || newBackground < 0 || newBackground > 15 ||
      newBorder < 0 || newBorder > 15) {
    fatalStop("Illegal function call");
  }
  foreground_ = foreground;
  background_ = newBackground;
  screen_.border = newBorder;
  // Bits 0-3 hold the glyph colour, bits 4-6 the background and bit 7 is set for foregrounds
  // 16-31. Foreground 20 on background 1 gives 4 + 0x10 + 0x80 = 0x94. Backgrounds 8-15 lose their
  // top bit here, so 9 looks like 1.
  writeAttribute_.value = static_cast<std::uint8_t>((foreground % 16) | ((newBackground % 8) << 4) |
                                                    (foreground >= 16 ? 0x80 : 0));
  dirty_ = true;
}

void Console::moveCursor(int row, std::optional<int> column) {
  int newColumn = column.value_or(screen_.cursorColumn);
  if (row < 1 || row > Screen::kRows || newColumn < 1 || newColumn > Screen::kColumns) {
    fatalStop("Illegal function call");
  }
  screen_.cursorRow = row;
  screen_.cursorColumn = newColumn;
  dirty_ = true;
}

void Console::writeChar(int code) {
  // Also makes a negative char usable: -60 becomes 196.
  code &= 0xFF;
  switch (code) {
    case 7:
      beep();
      return;
    case 9:
      // A tab writes blanks over what was there, at least one, up to column 9, 17 and so on. From
      // column 80 the one blank wraps to column 1, which ends the loop too.
      do {
        putGlyph(' ');
      } while ((screen_.cursorColumn - 1) % 8 != 0);
      return;
    // Either code gives a full new line, so a CR LF pair moves down twice.
    case 10:
    case 13:
      newLine();
      return;
    case 12:
      clearScreen();
      return;
    case 28:
      // Moves right without touching the cells, on to the next row after the last column. In the
      // bottom right corner the cursor stays put, and nothing scrolls.
      if (screen_.cursorColumn < Screen::kColumns) {
        ++screen_.cursorColumn;
      } else if (screen_.cursorRow < Screen::kRows) {
        ++screen_.cursorRow;
        screen_.cursorColumn = 1;
      }
      dirty_ = true;
      return;
    case 29:
      if (screen_.cursorColumn > 1) {
        --screen_.cursorColumn;
      } else if (screen_.cursorRow > 1) {
        --screen_.cursorRow;
        screen_.cursorColumn = Screen::kColumns;
      }
      dirty_ = true;
      return;
    default:
      putGlyph(static_cast<unsigned char>(code));
  }
}

void Console::writeText(std::string_view text) {
  std::size_t next = 0;
  while (next < text.size()) {
    if (isControlCode(static_cast<unsigned char>(text[next]))) {
      writeChar(static_cast<unsigned char>(text[next++]));
      continue;
    }
    // Taken afresh for each run, because a control code or a wrap between runs may have changed
    // the cursor's row.
    ScreenCell* row = &screen_.at(screen_.cursorRow, 1);
    int column = screen_.cursorColumn;
    for (; next < text.size() && column <= Screen::kColumns; ++next, ++column) {
      const auto code = static_cast<unsigned char>(text[next]);
      if (isControlCode(code)) break;
      row[column - 1] = ScreenCell{code, writeAttribute_};
    }
    screen_.cursorColumn = column;
    dirty_ = true;
    // Past column 80 the cursor wraps as after any glyph.
    if (column > Screen::kColumns) newLine();
  }
}

void Console::writeGlyph(int code) {
  putGlyph(static_cast<unsigned char>(code & 0xFF));
}

void Console::putGlyph(unsigned char code) {
  screen_.at(screen_.cursorRow, screen_.cursorColumn) = ScreenCell{code, writeAttribute_};
  dirty_ = true;
  if (++screen_.cursorColumn > Screen::kColumns) newLine();
}

void Console::newLine() {
  screen_.cursorColumn = 1;
  // From the last scrolling row, or any row below it, the region scrolls and the cursor lands on
  // that last row. Rows below the region keep their text.
  if (screen_.cursorRow < Screen::kScrollRows) {
    ++screen_.cursorRow;
  } else {
    scrollRegion();
    screen_.cursorRow = Screen::kScrollRows;
  }
  dirty_ = true;
}

void Console::scrollRegion() {
  ++screen_.scrolls;
  auto first = screen_.cells.begin();
  // The ranges overlap, which std::copy allows here because the destination starts before the
  // source.
  std::copy(first + Screen::kColumns, first + Screen::kScrollRows * Screen::kColumns, first);
  blankRow(Screen::kScrollRows);
}

void Console::blankRow(int row) {
  std::fill_n(&screen_.at(row, 1), Screen::kColumns, ScreenCell{32, writeAttribute_});
}

std::optional<PcKey> Console::pollKey() {
  // The order matters: a request to end comes before any key, and the screen is brought up to date
  // before a key is taken. The held key goes first since it was typed before those still in the
  // terminal.
  checkEndRequest();
  show();
  if (heldKey_) return std::exchange(heldKey_, std::nullopt);
  return terminal_.readKey();
}

PcKey Console::waitForInputKey() {
  for (;;) {
    if (std::optional<PcKey> key = pollKey()) return *key;
    // Waking does not have to mean a key has come; the loop polls again, which also notices a
    // request to end.
    terminal_.waitForKey(Terminal::kNoTimeOut);
  }
}

PcKey Console::waitForKey() {
  PcKey key = waitForInputKey();
  if (key == pc_key::kPasteStart) dropRestOfPaste();
  return key;
}

void Console::dropRestOfPaste() {
  while (waitForInputKey() != pc_key::kPasteEnd) {
  }
}

void Console::beep() {
  playTone(kBeepHz, kBeepTicks);
  bell();
}

void Console::bell() {
  terminal_.bell();
}

void Console::playTone(int frequencyHz, float durationTicks) {
  // Written as a negated comparison so that a NaN duration is refused as well.
  if (frequencyHz < 37 || frequencyHz > 32767 || !(durationTicks >= 0) || durationTicks >= 65536) {
    fatalStop("Illegal function call");
  }
  float units = std::round(durationTicks * 32.0f);
  // Four ticks make 128 units, about 0.22 s. Durations from 2048 ticks up are all cut to 65535
  // units, about 112 s.
  int toneUnits = units >= 65536.0f ? 65535 : static_cast<int>(units);
  // A duration under 1/64 tick rounds to zero units: it cuts off the tone in progress instead of
  // waiting for it.
  if (toneUnits == 0) {
    toneEnd_ = clock_.now();
    terminal_.silence();
    return;
  }
  Clock::Duration start = clock_.now();
  if (toneEnd_ > start) {
    // The tone in progress plays out first; the new one follows it without a gap.
    waitForToneEnd();
    start = toneEnd_;
  }
  // Multiplying before dividing keeps the fraction, and the largest product, about 1.3 x 10^17,
  // fits in a long long.
  toneEnd_ =
      start + std::chrono::nanoseconds(toneUnits * kToneUnitNumerator * 1'000'000'000LL / kTimerHz);
  terminal_.startTone(frequencyHz, toneUnits);
}

void Console::setCursorVisible(bool visible) {
  screen_.cursorVisible = visible;
  dirty_ = true;
}

void Console::setCursorShape(CursorShape shape) {
  screen_.cursorShape = shape;
  dirty_ = true;
}

void Console::pause(Clock::Duration duration) {
  idleUntil(clock_.now() + duration);
}

bool Console::breakWaiting() {
  // A Ctrl-C that dropRefusedRun gave back has already left the terminal's buffer, so it has to be
  // looked for here too.
  return heldKey_ == pc_key::kCtrlC || terminal_.breakWaiting();
}

bool Console::keyTypedAhead() {
  return heldKey_.has_value() || terminal_.keyWaiting();
}

void Console::waitForToneEnd() {
  for (;;) {
    checkEndRequest();
    if (terminal_.breakTyped()) {
      // Ctrl-Break silences the tone in progress; the key itself comes in its turn.
      toneEnd_ = clock_.now();
      terminal_.silence();
      return;
    }
    // Worked out again on each pass, so a pause that ends early does not shorten the wait.
    Clock::Duration left = toneEnd_ - clock_.now();
    if (left <= Clock::Duration::zero()) return;
    show();
    terminal_.pauseUntilTyped(left, clock_);
  }
}

void Console::idleUntil(Clock::Duration when) {
  for (;;) {
    checkEndRequest();
    Clock::Duration left = when - clock_.now();
    if (left <= Clock::Duration::zero()) return;
    show();
    terminal_.pause(left, clock_);
  }
}

void Console::show() {
  if (!dirty_) return;
  terminal_.present(screen_);
  dirty_ = false;
}

void Console::checkEndRequest() {
  if (auto status = terminal_.endRequest()) finish(*status);
}

void Console::endProgram() {
  newLine();
  finish(exit_status::kOrderly);
}

// By default `where` is the place of the call, so the code shown points at the check that failed.
// The text is written at the cursor in the current colours.
void Console::fatalStop(std::string_view message, std::source_location where) {
  newLine();
  for (char c : message)
    writeChar(static_cast<unsigned char>(c));
  for (char c : std::string(" at address ") + locationCode(where))
    writeChar(c);
  newLine();
  newLine();
  finish(exit_status::kFatalStop);
}

void Console::breakStop() {
  newLine();
  for (char c : std::string_view("*Break*"))
    writeChar(c);
  newLine();
  finish(exit_status::kBreakStop);
}

std::string Console::locationCode(const std::source_location& where) {
  // The "segment" names the source file, the "offset" the line within it.
  unsigned hash = 0;
  for (const char* p = where.file_name(); *p != '\0'; ++p) {
    hash = hash * 31 + static_cast<unsigned char>(*p);
  }
  char code[10];
  std::snprintf(code, sizeof code, "%04X:%04X", (hash ^ (hash >> 16)) & 0xFFFF,
                static_cast<unsigned>(where.line()) & 0xFFFF);
  return code;
}

void Console::finish(int status) {
  terminal_.silence();
  toneEnd_ = clock_.now();
  // The cursor is restored before close, which is handed the final screen directly, so no show is
  // needed first.
  screen_.cursorVisible = true;
  screen_.cursorShape = CursorShape::Underline;
  terminal_.close(screen_);
  // Unwinds the stack to whoever catches ProgramExit; this throw is also what keeps the
  // [[noreturn]] promise of the functions that end here.
  throw ProgramExit{status};
}

}  // namespace beam
