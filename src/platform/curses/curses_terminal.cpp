#include "platform/curses/curses_terminal.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "console/pc_palette.h"
#include "console/screen_dump.h"
#include "platform/curses/curses_library.h"
#include "platform/curses/terminfo_strings.h"
#include "platform/posix/continue_signal.h"
#include "platform/posix/end_signals.h"
#include "platform/posix/stop_signal.h"
#include "process/exit_status.h"

namespace beam {
namespace {

// Keys held read ahead at most: a paste longer than that waits in the terminal's own
// buffer (its writer waits too) until these are taken, so that no paste can grow the
// program's memory and none of it is lost.
constexpr std::size_t kReadAheadLimit = 4096;

// A terminal sends a paste as fast as it is taken; input quiet for this long within one
// means its end mark was lost, and the paste is taken as ended.
constexpr std::chrono::milliseconds kPasteSilence{1000};

// Bracketed paste, where the terminal's description does not name it: the DEC private
// mode that terminals without it ignore.
constexpr std::string_view kPasteMarksOn = "\033[?2004h";
constexpr std::string_view kPasteMarksOff = "\033[?2004l";

void appendPasteMarks(const CursesLibrary& curses, std::string& out, bool on) {
  const std::size_t before = out.size();
  appendTerminfoString(curses, out, on ? "BE" : "BD");
  if (out.size() == before) out += on ? kPasteMarksOn : kPasteMarksOff;
}

void writeAll(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;  // a terminal gone: nothing left to set
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

const CursesLibrary& loadedCurses() {
  std::string problem;
  const CursesLibrary* curses = cursesLibrary(problem);
  if (curses == nullptr) throw TerminalUnavailable(problem);
  return *curses;
}

}  // namespace

CursesTerminal::CursesTerminal() : curses_(loadedCurses()), output_(curses_), keyboard_(curses_) {
  // The waits below wake on the end signals' descriptor.
  end_signals::install();
  continue_signal::install();
  // Before curses starts, which would otherwise take SIGTSTP for a stop of its own that
  // knows nothing of the modes set below.
  stop_signal::install();
  // The modes the shell had, for a crash to put back; curses keeps its own copy.
  termios shellModes{};
  const bool haveShellModes = tcgetattr(STDOUT_FILENO, &shellModes) == 0;
  // The size is the terminal's own: LINES and COLUMNS left over in the environment
  // (from another window, or set by hand) would make the screen wrong or wait for ever.
  // They are dropped rather than turned off with use_env(FALSE), with which this curses
  // no longer follows the terminal when it is resized.
  ::unsetenv("LINES");
  ::unsetenv("COLUMNS");
  screen_ = curses_.newterm(nullptr, stdout, stdin);
  if (screen_ == nullptr) {
    if (*terminalType() == '\0') {
      throw TerminalUnavailable(
          "TERM is not set, so the terminal's type is unknown: set it to the terminal's "
          "type, for example TERM=xterm-256color");
    }
    throw TerminalUnavailable(std::string("cannot drive the terminal type \"") + terminalType() +
                              "\"");
  }
  open_ = true;
  // A screen is drawn by placing the cursor; a terminal that cannot would show nothing.
  if (terminfoString(curses_, "cup") == nullptr) {
    giveBack();
    curses_.delscreen(screen_);
    screen_ = nullptr;
    throw TerminalUnavailable(std::string("the terminal type \"") + terminalType() +
                              "\" cannot place the cursor");
  }
  // Raw: Ctrl+C and Ctrl+S are keys, not signals or flow control. No carriage return
  // translation, so Enter (13) and Ctrl+J (10) stay apart.
  curses_.raw();
  curses_.noecho();
  curses_.nonl();
  WINDOW* window = curses_.window();
  curses_.intrflush(window, FALSE);
  // Curses hands over the keys' bytes undecoded (CursesKeyboard reads the sequences);
  // the keypad's application mode is set with the paste marks below.
  curses_.keypad(window, FALSE);
  curses_.meta(window, TRUE);
  curses_.nodelay(window, TRUE);
  // Curses would look for typed keys between the rows it sends, in a system call each
  // time, and give up an update when one came: every key is read before the next frame
  // anyway, so the frame is sent whole, in one write.
  curses_.typeahead(-1);
  output_.setUpColours();
  curses_.curs_set(0);
  sendFramesWhole();
  setInputModes(true);
  if (haveShellModes) armCrashRestore(shellModes);
  wait_.holdBackResizes();
}

CursesTerminal::~CursesTerminal() {
  if (open_) giveBack();
  if (screen_ != nullptr) curses_.delscreen(screen_);
}

const char* CursesTerminal::terminalType() {
  const char* name = std::getenv("TERM");
  return name != nullptr ? name : "";
}

void CursesTerminal::sendFramesWhole() {
  // Until curses has once been left and taken up again, it sends what it has gathered
  // at every cursor move, as if its screen were not yet set up: a listed row then goes
  // out in eight writes instead of one. Left before anything is drawn, with the
  // program's terminal modes put back at once, it is taken up again by the first frame,
  // which draws the whole screen anyway.
  curses_.def_prog_mode();
  curses_.endwin();
  curses_.reset_prog_mode();
}

void CursesTerminal::armCrashRestore(const termios& shellModes) {
  // What endwin() would send, written by a crash handler that may not call curses:
  // plain colours, the cursor shown, the keypad's normal mode, the main screen.
  std::string bytes;
  for (const char* name : {"sgr0", "op", "cnorm", "rmkx", "rmcup"})
    appendTerminfoString(curses_, bytes, name);
  appendPasteMarks(curses_, bytes, false);
  end_signals::armCrashRestore(STDOUT_FILENO, bytes, shellModes);
}

void CursesTerminal::present(const Screen& screen) {
  shown_ = screen;
  haveShown_ = true;
  if (!open_) return;
  if (!output_.fits()) {
    redrawWhenItFits();
    return;
  }
  output_.draw(shown_);
}

void CursesTerminal::redrawAll() {
  output_.startAfresh();
  if (haveShown_) output_.draw(shown_);
}

void CursesTerminal::redrawWhenItFits() {
  while (!output_.fits()) {
    output_.showSizeMessage();
    if (endRequest()) return;
    wait_.forInput(std::nullopt);
    if (continue_signal::take()) takeTerminalBack();
    // Keys typed at a screen nobody can see are not taken as answers.
    for (int read = 0; read < 256; ++read) {
      const KeyRead key = keyboard_.read();
      if (key.kind == KeyRead::Kind::Nothing) break;
      if (key.kind == KeyRead::Kind::Suspend) stopAndComeBack();
    }
  }
  redrawAll();
}

std::optional<PcKey> CursesTerminal::readKey() {
  if (keys_.empty() && open_) fetchKey();
  if (keys_.empty()) return std::nullopt;
  PcKey key = keys_.front();
  keys_.pop_front();
  // A break taken as a key has had its moment.
  if (key == pc_key::kCtrlC) breakTyped_ = false;
  return key;
}

void CursesTerminal::readAhead() {
  if (!open_) return;
  while (keys_.size() < kReadAheadLimit && fetchKey()) {
  }
}

bool CursesTerminal::keyWaiting() {
  readAhead();
  return !keys_.empty();
}

bool CursesTerminal::breakWaiting() {
  readAhead();
  return std::find(keys_.begin(), keys_.end(), pc_key::kCtrlC) != keys_.end();
}

bool CursesTerminal::breakTyped() {
  readAhead();
  return std::exchange(breakTyped_, false);
}

bool CursesTerminal::fetchKey() {
  // Codes that are no key (a resize) are dealt with here and the next one read; the
  // bound keeps a flood of them from holding the program.
  for (int attempt = 0; attempt < 64; ++attempt) {
    const KeyRead read = keyboard_.read();
    switch (read.kind) {
      case KeyRead::Kind::Nothing:
        return false;
      case KeyRead::Kind::Resize:
        redrawWhenItFits();
        continue;
      case KeyRead::Kind::Suspend:
        suspend();
        continue;
      case KeyRead::Kind::Key:
        keys_.push_back(read.key);
        if (read.key == pc_key::kCtrlC) breakTyped_ = true;
        return true;
    }
  }
  return false;
}

void CursesTerminal::waitForKey(std::chrono::milliseconds timeout) {
  if (!keys_.empty() || !open_) return;
  // Curses may already hold bytes it read ahead, which poll(2) cannot see.
  if (fetchKey()) return;
  if (endRequest()) return;
  if (keyboard_.inPaste() && timeout > kPasteSilence) {
    wait_.forInput(kPasteSilence);
    afterWait();
    if (!fetchKey() && keyboard_.inPaste()) {
      keyboard_.endPaste();
      fetchKey();
    }
    return;
  }
  wait_.forInput(timeout == kNoTimeOut ? std::nullopt : std::optional<Clock::Duration>(timeout));
  afterWait();
}

void CursesTerminal::pause(Clock::Duration duration, Clock&) {
  wait_.forTime(duration);
  afterWait();
}

void CursesTerminal::pauseUntilTyped(Clock::Duration duration, Clock&) {
  // What was typed so far has been read ahead, so any input now is a new key; unless
  // the type-ahead buffer is full, when what waits behind it is no new key and would
  // end every wait at once.
  readAhead();
  if (keys_.size() >= kReadAheadLimit) {
    wait_.forTime(duration);
  } else {
    wait_.forInput(duration);
  }
  afterWait();
}

void CursesTerminal::afterWait() {
  if (!open_) return;
  if (stop_signal::take()) {
    suspend();
    return;
  }
  if (!continue_signal::take()) return;
  takeTerminalBack();
  redrawWhenItFits();
}

void CursesTerminal::suspend() {
  stopAndComeBack();
  redrawWhenItFits();
}

void CursesTerminal::stopAndComeBack() {
  // The shell gets the terminal as the program found it, as at the end.
  leaveScreen();
  stop_signal::stopHere();
  // The continue that ended the stop is dealt with here and now.
  continue_signal::take();
  takeTerminalBack();
}

void CursesTerminal::leaveScreen() {
  setInputModes(false);
  curses_.curs_set(1);
  curses_.endwin();
}

void CursesTerminal::setInputModes(bool on) {
  // The keypad's application mode (its Enter and operators are keys of their own, not
  // a line feed and characters that look like typed ones) and the paste marks. Written
  // past curses, whose output is all sent by now.
  std::string bytes;
  appendTerminfoString(curses_, bytes, on ? "smkx" : "rmkx");
  appendPasteMarks(curses_, bytes, on);
  writeAll(bytes);
}

void CursesTerminal::takeTerminalBack() {
  // While the program was stopped, the shell had the terminal and left its own modes
  // (a typed line waits for Enter, keys echo, Ctrl+C is a signal) and its lines on the
  // screen. Curses is left and taken up again, as it does after its own suspend: the
  // program's modes, the keypad's mode and its screen come back; the caller draws it
  // whole.
  curses_.endwin();
  curses_.wrefresh(curses_.window());
  setInputModes(true);
}

std::optional<int> CursesTerminal::endRequest() {
  // Every wait watches for both, so asking costs no system call.
  if (int signal = end_signals::caught(); signal != 0) return exit_status::forSignal(signal);
  // A terminal gone is a hang-up, whether its signal came or was ignored.
  if (wait_.inputGone()) return exit_status::forSignal(SIGHUP);
  return std::nullopt;
}

void CursesTerminal::bell() {
  if (open_) curses_.beep();
}

void CursesTerminal::close(const Screen& screen) {
  if (!open_) return;
  bool terminalStillThere = !wait_.inputGone() && end_signals::caught() != SIGHUP;
  if (terminalStillThere && output_.fits()) {
    // The last change (the compass's "THE END", a stop message) is seen where it was
    // made, before the program's screen goes.
    shown_ = screen;
    haveShown_ = true;
    output_.draw(shown_);
  }
  giveBack();
  if (terminalStillThere) writeDump(screen);
}

void CursesTerminal::giveBack() {
  end_signals::disarmCrashRestore();
  leaveScreen();
  // Keys typed or pasted and not taken would otherwise reach the shell as a command.
  tcflush(STDIN_FILENO, TCIFLUSH);
  open_ = false;
  wait_.release();
}

void CursesTerminal::writeDump(const Screen& screen) const {
  // The terminal is back on its main screen: leave the program's last screen below
  // the command line, in its colours, so that it can still be read.
  const int colourCount = output_.colourCount();
  std::string out;
  for (const DumpRow& row : screenDump(screen)) {
    for (const TextRun& run : row) {
      appendTerminfoString(curses_, out, "sgr0");
      if (colourCount > 0) {
        int foreground = terminalColour(run.attribute.foreground());
        int background = terminalColour(run.attribute.background());
        if (colourCount < 16 && foreground >= 8) appendTerminfoString(curses_, out, "bold");
        appendTerminfoString(curses_, out, "setaf", colourCount < 16 ? foreground & 7 : foreground);
        appendTerminfoString(curses_, out, "setab", background);
      }
      if (run.attribute.blinking()) appendTerminfoString(curses_, out, "blink");
      out += run.text;
    }
    appendTerminfoString(curses_, out, "sgr0");
    out += '\n';
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
}

}  // namespace beam
