#pragma once

#include <signal.h>
#include <termios.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "console/pc_key.h"
#include "console/screen.h"
#include "console/terminal.h"

struct screen;  // the curses library's SCREEN, kept out of this header

namespace beam {

// The terminal cannot run the program: curses does not know its type, or the type
// cannot place the cursor. A fault of the environment, not of the program.
struct TerminalUnavailable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The real terminal on standard input and output, driven through ncursesw: the PC screen
// in the terminal's colours and Unicode glyphs, keys decoded into their PC forms. Waits
// block in ppoll(2) until something can happen (a key, a signal, a resize, the end of a
// pause), so a program sitting at a question is never woken.
class CursesTerminal final : public Terminal {
 public:
  // Takes the terminal over; throws TerminalUnavailable when it cannot be driven.
  CursesTerminal();
  // Gives the terminal back if close() was never reached.
  ~CursesTerminal() override;

  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  void present(const Screen& screen) override;
  std::optional<PcKey> readKey() override;
  void waitForKey(std::chrono::milliseconds timeout) override;
  void pause(Clock::Duration duration, Clock& clock) override;
  void pauseUntilTyped(Clock::Duration duration, Clock& clock) override;
  bool breakWaiting() override;
  bool breakTyped() override;
  std::optional<int> endRequest() override;
  // A terminal has no speaker to play a pitch on: tones are silent, the console keeps
  // their timing.
  void startTone(int, int) override {}
  void silence() override {}
  void bell() override;
  void close(const Screen& screen) override;

 private:
  void setUpColours();
  void lookUpExtendedKeys();
  PcKey pcKeyFor(int keyCode) const;

  bool fits() const;
  void draw();
  void followScrolls(std::array<bool, Screen::kRows>& whole);
  void drawChanges(int row, bool whole);
  ScreenCell scrolledInBlank() const;
  // The window's background: a blank in these colours, or none (the default colours).
  void setBackground(std::optional<ScreenCell> blank);
  void drawBorder();
  void drawBorderRow(int row);
  void redrawAll();
  void waitUntilItFits();
  void showSizeMessage();

  bool fetchKey();
  // Reads every key typed so far into the type-ahead buffer.
  void readAhead();
  // Blocks in the system until the input has one of the events (or a hang-up), an end
  // signal comes, a resize comes, or the time-out passes.
  void waitFor(std::optional<Clock::Duration> timeout, short inputEvents);
  void noticeHangUp(short events);

  void giveBack();
  void writeDump(const Screen& screen) const;

  static const char* terminalType();
  void armCrashRestore(const termios& shellModes);
  void holdBackResizes();
  void sendFramesWhole();

  ::screen* curses_ = nullptr;
  bool open_ = false;
  bool inputGone_ = false;
  int colourCount_ = 0;       // 16, 8, or 0 for none
  int whiteOnBlackPair_ = 0;  // the curses pair for the palette's pair 0
  Screen shown_;
  bool haveShown_ = false;
  Screen drawn_;  // the screen as last handed to curses
  bool drawnValid_ = false;
  int borderDrawn_ = -1;  // the border colour painted around the screen, -1 for none yet
  std::deque<PcKey> keys_;
  bool breakTyped_ = false;  // a Ctrl-Break read and not yet reported or taken
  sigset_t maskBefore_{};    // the signal mask the program had before curses started
  sigset_t waitMask_{};      // the same, letting resizes through: the mask inside waits
  bool resizesHeldBack_ = false;
  std::vector<std::pair<int, PcKey>> extendedKeys_;
};

}  // namespace beam
