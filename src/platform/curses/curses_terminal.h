#pragma once

#include <termios.h>

#include <chrono>
#include <deque>
#include <optional>
#include <stdexcept>

#include "console/pc_key.h"
#include "console/screen.h"
#include "console/terminal.h"
#include "platform/curses/curses_keyboard.h"
#include "platform/curses/curses_output.h"
#include "platform/curses/terminal_wait.h"

struct screen;  // the curses library's SCREEN, kept out of this header

namespace beam {

// The terminal cannot run the program: curses does not know its type, or the type
// cannot place the cursor, or the library itself cannot be loaded. A fault of the
// environment, not of the program.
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
  bool keyWaiting() override;
  std::optional<int> endRequest() override;
  // A terminal has no speaker to play a pitch on: tones are silent, the console keeps
  // their timing.
  void startTone(int, int) override {}
  void silence() override {}
  void bell() override;
  void close(const Screen& screen) override;

 private:
  void redrawAll();
  // Shows the size message until the terminal has room (or an end is requested), then
  // draws the screen whole.
  void redrawWhenItFits();
  // After every wait: a continue after a stop takes the terminal back.
  void afterWait();
  void takeTerminalBack();
  // Ctrl+Z or SIGTSTP: the terminal given back, the process stopped; once continued,
  // the terminal taken back and (suspend()) the screen drawn whole.
  void suspend();
  void stopAndComeBack();
  void setInputModes(bool on);
  // The terminal's modes, cursor and screen as the shell had them.
  void leaveScreen();

  bool fetchKey();
  // Reads the keys typed so far into the type-ahead buffer, as far as it holds them.
  void readAhead();

  void giveBack();
  void writeDump(const Screen& screen) const;

  static const char* terminalType();
  void armCrashRestore(const termios& shellModes);
  void sendFramesWhole();

  const CursesLibrary& curses_;
  ::screen* screen_ = nullptr;
  bool open_ = false;
  CursesOutput output_;
  CursesKeyboard keyboard_;
  TerminalWait wait_;
  Screen shown_;
  bool haveShown_ = false;
  std::deque<PcKey> keys_;
  bool breakTyped_ = false;  // a Ctrl-Break read and not yet reported or taken
};

}  // namespace beam
