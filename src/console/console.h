#pragma once

#include <optional>
#include <source_location>
#include <string>
#include <string_view>

#include "console/clock.h"
#include "console/pc_key.h"
#include "console/pc_palette.h"
#include "console/screen.h"
#include "console/terminal.h"

namespace beam {

// The PC colour text screen, keyboard and speaker the program talks to. The screen is
// a model in memory; the terminal renders it whenever the program waits.
class Console {
 public:
  // A clock tick is 65536/1193180 s; tones are counted in 1/32 of it.
  static constexpr long long kToneUnitNumerator = 2048;  // seconds = units * 2048 / 1193180
  static constexpr long long kTimerHz = 1193180;
  static constexpr int kBeepHz = 800;
  static constexpr float kBeepTicks = 4;

  Console(Terminal& terminal, Clock& clock);

  void resetDisplay();
  // Hides the line of function-key labels on row 25. This screen never shows one, so
  // there is nothing to do; the call stays so that a run's start reads as its steps.
  void hideKeyLine();
  void clearScreen();
  void setColors(int foreground, std::optional<int> background = std::nullopt,
                 std::optional<int> border = std::nullopt);
  void moveCursor(int row, std::optional<int> column = std::nullopt);
  void writeChar(int code);
  // Each character as writeChar writes it; a run of glyphs goes into its row at once.
  void writeText(std::string_view text);
  // The code's glyph at the cursor, then the cursor advanced as for any printable
  // character: also for the codes writeChar takes as controls (7, 9, 10, 12, 13, 28, 29).
  void writeGlyph(int code);
  void newLine();
  // The next key from the type-ahead buffer, if one waits, a paste's marks included.
  // Never waits.
  std::optional<PcKey> pollKey();
  // Polls until a key comes, sleeping between polls so that a wait costs nothing. A
  // paste is one key, pc_key::kPasteStart: its text is taken and dropped with it.
  PcKey waitForKey();
  // As waitForKey(), but a paste comes as it is: its start, its keys, its end.
  PcKey waitForInputKey();
  // After a refused key: the keys typed ahead behind it that `refused` says no to as
  // well are taken and dropped (a paste whole, when its start is refused), up to the
  // first it takes, which the next poll gives. So a run of refused keys, a paste among
  // them, costs one tone. Keys typed one by one are not waiting yet and are left.
  template <typename Refused>
  void dropRefusedRun(Refused refused) {
    while (keyTypedAhead()) {
      std::optional<PcKey> key = pollKey();
      if (!key) return;
      if (!refused(*key)) {
        heldKey_ = key;
        return;
      }
      if (*key == pc_key::kPasteStart) dropRestOfPaste();
    }
  }
  // Whether Ctrl-Break is among the keys typed and not yet taken. In a typed line it
  // takes effect ahead of the keys typed before it.
  bool breakWaiting();
  // Whether a key typed ahead waits in the type-ahead buffer, so that the next poll
  // gives it without any wait.
  bool keyTypedAhead();
  void beep();
  // The terminal's own warning sound, for the error tones that the speaker makes
  // through playTone and a terminal cannot.
  void bell();
  void playTone(int frequencyHz, float durationTicks);
  void setCursorVisible(bool visible);
  void setCursorShape(CursorShape shape);
  // Does nothing for this long, the screen shown as it stands.
  void pause(Clock::Duration duration);

  int cursorRow() const { return screen_.cursorRow; }
  int cursorColumn() const { return screen_.cursorColumn; }
  int foreground() const { return foreground_; }
  const Screen& screen() const { return screen_; }
  Clock& clock() { return clock_; }

  // Ends the program at once when it must end from outside (a signal, the terminal
  // gone), as every wait of the console does.
  void checkEndRequest();

  [[noreturn]] void endProgram();
  [[noreturn]] void fatalStop(std::string_view message,
                              std::source_location where = std::source_location::current());
  [[noreturn]] void breakStop();

  // The "HHHH:HHHH" code the fatal stop shows for a place in the program.
  static std::string locationCode(const std::source_location& where);

 private:
  void putGlyph(unsigned char code);
  void scrollRegion();
  void blankRow(int row);
  void show();
  void idleUntil(Clock::Duration when);
  // Until the tone in progress ends, or Ctrl-Break silences it.
  void waitForToneEnd();
  [[noreturn]] void finish(int status);
  // Takes a paste's keys up to its end, waiting for them as they come.
  void dropRestOfPaste();

  Terminal& terminal_;
  Clock& clock_;
  Screen screen_;
  int foreground_ = pc_colour::kLightGrey;
  int background_ = pc_colour::kBlack;
  TextAttribute writeAttribute_{pc_colour::kLightGrey};
  Clock::Duration toneEnd_{};
  bool dirty_ = true;
  // A key taken from the terminal and given back (dropRefusedRun): the next one polled.
  std::optional<PcKey> heldKey_;
};

}  // namespace beam
