#include "platform/curses/curses_terminal.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "console/cp437.h"
#include "console/pc_palette.h"
#include "console/program_exit.h"
#include "console/screen_dump.h"
#include "platform/curses/colour_pairs.h"
#include "platform/posix/end_signals.h"

namespace beam {
namespace {

// A lone Escape must arrive as a key at once, not after curses' default second.
constexpr int kEscapeDelayMs = 25;
// Keys read ahead at most at once, so that a flood of them cannot hold the program.
constexpr int kReadAheadLimit = 4096;

// A terminfo string capability, or null when the terminal has none.
const char* capability(const char* name) {
  char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return nullptr;
  return value;
}

// Appends a capability, its parameter filled in. Padding marks ("$<5>") are for
// terminals of another age and are dropped, as the text is written in one piece.
void appendCapability(std::string& out, const char* name, int parameter = 0) {
  const char* value = capability(name);
  if (value == nullptr) return;
  const char* filled = tiparm(value, parameter);
  if (filled == nullptr) return;
  std::string_view text = filled;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '$' && i + 1 < text.size() && text[i + 1] == '<') {
      std::size_t close = text.find('>', i);
      if (close != std::string_view::npos) {
        i = close;
        continue;
      }
    }
    out.push_back(text[i]);
  }
}

// A screen cell as curses draws it: its glyph in its pair of terminal colours. The
// palette's pair 0, white on black, is drawn in whiteOnBlackPair.
cchar_t cursesCell(const ScreenCell& cell, int colourCount, int whiteOnBlackPair) {
  CellColours colours =
      cellColours(cell.attribute.foreground(), cell.attribute.background(), colourCount);
  attr_t attributes = A_NORMAL;
  if (colours.bold) attributes |= A_BOLD;
  if (cell.attribute.blinking()) attributes |= A_BLINK;
  wchar_t glyph[2] = {static_cast<wchar_t>(cp437ToUnicode(cell.character)), L'\0'};
  cchar_t shown;
  int pair = colours.pair == 0 ? whiteOnBlackPair : colours.pair;
  setcchar(&shown, glyph, attributes, static_cast<short>(pair), nullptr);
  return shown;
}

// What poll(2) reports of a terminal that has gone away.
constexpr short kHangUpEvents = POLLHUP | POLLERR | POLLNVAL;

}  // namespace

CursesTerminal::CursesTerminal() {
  // The waits below wake on the end signals' descriptor.
  end_signals::install();
  // The modes the shell had, for a crash to put back; curses keeps its own copy.
  termios shellModes{};
  const bool haveShellModes = tcgetattr(STDOUT_FILENO, &shellModes) == 0;
  // The size is the terminal's own: LINES and COLUMNS left over in the environment
  // (from another window, or set by hand) would make the screen wrong or wait for ever.
  // They are dropped rather than turned off with use_env(FALSE), with which this curses
  // no longer follows the terminal when it is resized.
  ::unsetenv("LINES");
  ::unsetenv("COLUMNS");
  curses_ = newterm(nullptr, stdout, stdin);
  if (curses_ == nullptr) {
    throw TerminalUnavailable(std::string("cannot drive the terminal type \"") + terminalType() +
                              "\"");
  }
  open_ = true;
  // A screen is drawn by placing the cursor; a terminal that cannot would show nothing.
  if (capability("cup") == nullptr) {
    giveBack();
    delscreen(curses_);
    curses_ = nullptr;
    throw TerminalUnavailable(std::string("the terminal type \"") + terminalType() +
                              "\" cannot place the cursor");
  }
  // Raw: Ctrl+C and Ctrl+S are keys, not signals or flow control. No carriage return
  // translation, so Enter (13) and Ctrl+J (10) stay apart.
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  // Curses would look for typed keys between the rows it sends, in a system call each
  // time, and give up an update when one came: every key is read before the next frame
  // anyway, so the frame is sent whole, in one write.
  typeahead(-1);
  set_escdelay(kEscapeDelayMs);
  setUpColours();
  lookUpExtendedKeys();
  curs_set(0);
  sendFramesWhole();
  if (haveShellModes) armCrashRestore(shellModes);
  holdBackResizes();
}

CursesTerminal::~CursesTerminal() {
  if (open_) giveBack();
  if (curses_ != nullptr) delscreen(curses_);
}

const char* CursesTerminal::terminalType() {
  const char* name = std::getenv("TERM");
  return name != nullptr ? name : "";
}

void CursesTerminal::sendFramesWhole() {
  // Until curses has once been left and taken up again, it sends what it has gathered
  // at every cursor move, as if its screen were not yet set up: a listed row then goes
  // out in eight writes instead of one. Leaving it and coming back before anything is
  // drawn costs nothing a user can see.
  refresh();
  def_prog_mode();
  endwin();
  refresh();
}

void CursesTerminal::holdBackResizes() {
  // Curses notes a resize in its own handler and reports it at the next key read. A
  // resize that came between that read and a wait would go unseen until a key came,
  // so it is held back outside the waits, which let it through.
  sigset_t resize;
  sigemptyset(&resize);
  sigaddset(&resize, SIGWINCH);
  sigprocmask(SIG_BLOCK, &resize, &maskBefore_);
  waitMask_ = maskBefore_;
  sigdelset(&waitMask_, SIGWINCH);
  resizesHeldBack_ = true;
}

void CursesTerminal::armCrashRestore(const termios& shellModes) {
  // What endwin() would send, written by a crash handler that may not call curses:
  // plain colours, the cursor shown, the keypad's normal mode, the main screen.
  std::string bytes;
  for (const char* name : {"sgr0", "op", "cnorm", "rmkx", "rmcup"})
    appendCapability(bytes, name);
  end_signals::armCrashRestore(STDOUT_FILENO, bytes, shellModes);
}

void CursesTerminal::setUpColours() {
  if (!has_colors() || start_color() != OK) return;
  if (COLORS >= 16 && COLOR_PAIRS >= 256) {
    colourCount_ = 16;
  } else if (COLORS >= 8 && COLOR_PAIRS >= 64) {
    colourCount_ = 8;
  } else {
    return;
  }
  const int combinations = colourCount_ * colourCount_;
  if (COLOR_PAIRS > combinations) {
    // White on black gets a pair of its own and pair 0 stays the terminal's own
    // colours, which curses goes back to after every frame: so it need not spell out
    // white on black each time.
    use_default_colors();
    init_pair(static_cast<short>(combinations), COLOR_WHITE, COLOR_BLACK);
    whiteOnBlackPair_ = combinations;
  } else {
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
  }
  for (int pair = 1; pair < combinations; ++pair) {
    PairColours colours = pairColours(pair, colourCount_);
    init_pair(static_cast<short>(pair), static_cast<short>(colours.foreground),
              static_cast<short>(colours.background));
  }
}

void CursesTerminal::lookUpExtendedKeys() {
  // Control with the cursor keys has no standard key code; terminfo names them.
  const std::pair<const char*, PcKey> names[] = {
      {"kLFT5", pc_key::kCtrlLeft}, {"kRIT5", pc_key::kCtrlRight},    {"kHOM5", pc_key::kCtrlHome},
      {"kEND5", pc_key::kCtrlEnd},  {"kNXT5", pc_key::kCtrlPageDown},
  };
  for (const auto& [name, key] : names) {
    const char* sequence = capability(name);
    if (sequence == nullptr) continue;
    int code = key_defined(sequence);
    if (code > 0) extendedKeys_.emplace_back(code, key);
  }
}

PcKey CursesTerminal::pcKeyFor(int keyCode) const {
  switch (keyCode) {
    case KEY_BACKSPACE:
      return pc_key::kBackspace;
    case KEY_ENTER:
      return pc_key::kEnter;
    case KEY_LEFT:
    case KEY_SLEFT:
      return pc_key::kLeft;
    case KEY_RIGHT:
    case KEY_SRIGHT:
      return pc_key::kRight;
    case KEY_UP:
      return pc_key::kUp;
    case KEY_DOWN:
      return pc_key::kDown;
    case KEY_HOME:
    case KEY_SHOME:
    case KEY_FIND:
      return pc_key::kHome;
    case KEY_END:
    case KEY_SEND:
    case KEY_SELECT:
      return pc_key::kEnd;
    case KEY_IC:
    case KEY_SIC:
      return pc_key::kInsert;
    case KEY_DC:
    case KEY_SDC:
      return pc_key::kDelete;
    case KEY_PPAGE:
      return pc_key::kPageUp;
    case KEY_NPAGE:
      return pc_key::kPageDown;
    case KEY_BTAB:
      return pc_key::kBackTab;
    default:
      break;
  }
  if (keyCode >= KEY_F(1) && keyCode <= KEY_F(10)) {
    return pc_key::functionKey(keyCode - KEY_F(1) + 1);
  }
  for (const auto& [code, key] : extendedKeys_) {
    if (code == keyCode) return key;
  }
  return pc_key::kUnknown;
}

bool CursesTerminal::fits() const {
  return LINES >= Screen::kRows && COLS >= Screen::kColumns;
}

void CursesTerminal::present(const Screen& screen) {
  shown_ = screen;
  haveShown_ = true;
  if (!open_) return;
  if (!fits()) {
    waitUntilItFits();
    return;
  }
  draw();
}

void CursesTerminal::draw() {
  if (!haveShown_) return;
  // Curses is handed only what changed since the frame drawn last: it compares every
  // cell it is given, so handing it the whole screen for each listed row would cost
  // far more than the row.
  std::array<bool, Screen::kRows> whole{};
  whole.fill(!drawnValid_);
  if (drawnValid_) followScrolls(whole);
  for (int row = 1; row <= Screen::kRows; ++row)
    drawChanges(row, whole[row - 1]);
  drawn_ = shown_;
  drawnValid_ = true;
  drawBorder();
  if (shown_.cursorVisible) {
    curs_set(shown_.cursorShape == CursorShape::HalfBlock ? 2 : 1);
  } else {
    curs_set(0);
  }
  // A hidden cursor may stay wherever the update leaves it: no move back at every frame.
  leaveok(stdscr, shown_.cursorVisible ? FALSE : TRUE);
  move(shown_.cursorRow - 1, shown_.cursorColumn - 1);
  // Curses clears and scrolls with the window's background: given the colours of the
  // blanks that scroll in, it need not change colours for them.
  setBackground(scrolledInBlank());
  refresh();
  // Outside the refresh the background is plain again: curses would give it to every
  // cell drawn in the default colours.
  setBackground(std::nullopt);
}

ScreenCell CursesTerminal::scrolledInBlank() const {
  // The bottom scrolling row's last cell: a row that has just scrolled in is blank in
  // the colours it was written with.
  return ScreenCell{32, shown_.at(Screen::kScrollRows, Screen::kColumns).attribute};
}

void CursesTerminal::setBackground(std::optional<ScreenCell> blank) {
  cchar_t background = blank ? cursesCell(*blank, colourCount_, whiteOnBlackPair_)
                             : cursesCell(ScreenCell{32, TextAttribute{0}}, 0, 0);
#if defined(NCURSES_EXT_COLORS)
  // Curses records a line it has scrolled in as its own blank, which holds the pair in
  // the attribute's colour bits alone and leaves ext_color 0. A background from
  // setcchar holds it in ext_color as well: the same blank, but compared byte for byte
  // it differs, and curses would erase the scrolled-in line again at every frame. No
  // call makes a cell without ext_color, so the field (there only in curses built with
  // extended colours) is cleared, where the colour bits hold the pair on their own.
  if (blank) {
    attr_t attributes = A_NORMAL;
    short pair = 0;
    wchar_t glyph[CCHARW_MAX + 1] = {};
    if (getcchar(&background, glyph, &attributes, &pair, nullptr) == OK &&
        PAIR_NUMBER(COLOR_PAIR(pair)) == pair)
      background.ext_color = 0;
  }
#endif
  wbkgrndset(stdscr, &background);
}

void CursesTerminal::followScrolls(std::array<bool, Screen::kRows>& whole) {
  const std::uint32_t count = shown_.scrolls - drawn_.scrolls;
  if (count == 0) return;
  if (count >= static_cast<std::uint32_t>(Screen::kScrollRows)) {
    std::fill(whole.begin(), whole.begin() + Screen::kScrollRows, true);
    return;
  }
  // Scrolled as the model scrolled, curses sends the terminal a scroll and the new
  // rows, not a repaint. The rows scrolled in are blank in the window's background.
  const int n = static_cast<int>(count);
  const ScreenCell blank = scrolledInBlank();
  setBackground(blank);
  wsetscrreg(stdscr, 0, Screen::kScrollRows - 1);
  scrollok(stdscr, TRUE);
  wscrl(stdscr, n);
  scrollok(stdscr, FALSE);
  wsetscrreg(stdscr, 0, LINES - 1);
  setBackground(std::nullopt);
  auto first = drawn_.cells.begin();
  std::copy(first + n * Screen::kColumns, first + Screen::kScrollRows * Screen::kColumns, first);
  std::fill(&drawn_.at(Screen::kScrollRows - n + 1, 1),
            &drawn_.at(Screen::kScrollRows, Screen::kColumns) + 1, blank);
  for (int row = Screen::kScrollRows - n + 1; row <= Screen::kScrollRows; ++row)
    drawBorderRow(row);
}

void CursesTerminal::drawChanges(int row, bool whole) {
  const ScreenCell* now = &shown_.at(row, 1);
  const ScreenCell* before = &drawn_.at(row, 1);
  int first = 0;
  int last = Screen::kColumns - 1;
  if (!whole) {
    while (first < Screen::kColumns && now[first] == before[first])
      ++first;
    if (first == Screen::kColumns) return;
    while (now[last] == before[last])
      --last;
  }
  // Only the runs that changed are handed over. A cell handed over again, though
  // unchanged, would replace a blank that a scroll brought in, which curses knows to be
  // on the screen already, with a copy that it does not take for the same: it would
  // send the blanks between a row's items instead of moving the cursor past them.
  std::array<cchar_t, Screen::kColumns> cells;
  int column = first;
  while (column <= last) {
    while (!whole && now[column] == before[column])
      ++column;
    const int start = column;
    while (column <= last && (whole || !(now[column] == before[column]))) {
      cells[column - start] = cursesCell(now[column], colourCount_, whiteOnBlackPair_);
      ++column;
    }
    // Copied in as they are: no wrapping, and the cursor stays, even at the bottom right.
    mvadd_wchnstr(row - 1, start, cells.data(), column - start);
  }
}

void CursesTerminal::drawBorder() {
  if (borderDrawn_ == shown_.border) return;
  borderDrawn_ = shown_.border;
  for (int row = 1; row <= LINES; ++row)
    drawBorderRow(row);
}

void CursesTerminal::drawBorderRow(int row) {
  // Beyond column 80 of the screen's rows, and the whole of the rows below it.
  if (borderDrawn_ < 0) return;
  CellColours colours = cellColours(borderDrawn_, borderDrawn_, colourCount_);
  cchar_t blank;
  wchar_t space[2] = {L' ', L'\0'};
  setcchar(&blank, space, A_NORMAL, static_cast<short>(colours.pair), nullptr);
  for (int column = row <= Screen::kRows ? Screen::kColumns : 0; column < COLS; ++column)
    mvadd_wch(row - 1, column, &blank);
}

void CursesTerminal::redrawAll() {
  erase();
  clearok(curscr, TRUE);
  borderDrawn_ = -1;
  drawnValid_ = false;
  draw();
}

void CursesTerminal::waitUntilItFits() {
  while (!fits()) {
    showSizeMessage();
    if (endRequest()) return;
    waitFor(std::nullopt, POLLIN);
    // Keys typed at a screen nobody can see are not taken as answers.
    wint_t ignored = 0;
    for (int read = 0; read < 256 && get_wch(&ignored) != ERR; ++read) {
    }
  }
  redrawAll();
}

void CursesTerminal::showSizeMessage() {
  // Light grey on black, like the screen it stands for.
  setBackground(ScreenCell{32, TextAttribute{pc_colour::kLightGrey}});
  erase();
  curs_set(0);
  attr_set(A_NORMAL, static_cast<short>(whiteOnBlackPair_), nullptr);
  mvprintw(0, 0, "This program needs a terminal of at least %d columns by %d rows.",
           Screen::kColumns, Screen::kRows);
  mvprintw(2, 0, "This one is %d by %d: please make it larger.", COLS, LINES);
  refresh();
  setBackground(std::nullopt);
  borderDrawn_ = -1;
  drawnValid_ = false;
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
  for (int read = 0; read < kReadAheadLimit && fetchKey(); ++read) {
  }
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
    wint_t code = 0;
    int kind = get_wch(&code);
    if (kind == ERR) return false;
    if (kind == KEY_CODE_YES) {
      if (code == KEY_RESIZE) {
        if (fits()) {
          redrawAll();
        } else {
          waitUntilItFits();
        }
        continue;
      }
      keys_.push_back(pcKeyFor(static_cast<int>(code)));
      return true;
    }
    keys_.push_back(pcKeyForCharacter(static_cast<char32_t>(code)));
    if (keys_.back() == pc_key::kCtrlC) breakTyped_ = true;
    return true;
  }
  return false;
}

void CursesTerminal::waitForKey(std::chrono::milliseconds timeout) {
  if (!keys_.empty() || !open_) return;
  // Curses may already hold bytes it read ahead, which poll(2) cannot see.
  if (fetchKey()) return;
  if (endRequest()) return;
  waitFor(timeout == kNoTimeOut ? std::nullopt : std::optional<Clock::Duration>(timeout), POLLIN);
}

void CursesTerminal::pause(Clock::Duration duration, Clock&) {
  // Typed keys wait; only an end (a signal, or the terminal gone) cuts the pause short.
  waitFor(duration, 0);
}

void CursesTerminal::pauseUntilTyped(Clock::Duration duration, Clock&) {
  // What was typed so far has been read ahead, so any input now is a new key.
  readAhead();
  waitFor(duration, POLLIN);
}

void CursesTerminal::waitFor(std::optional<Clock::Duration> timeout, short inputEvents) {
  // The terminal is watched for a hang-up even when keys are not waited for.
  const bool watchInput = open_ && !inputGone_;
  pollfd watched[] = {{watchInput ? STDIN_FILENO : -1, inputEvents, 0},
                      {end_signals::wakeDescriptor(), POLLIN, 0}};
  timespec limit{};
  if (timeout) {
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(*timeout);
    limit.tv_sec = static_cast<time_t>(seconds.count());
    limit.tv_nsec = static_cast<long>((*timeout - seconds).count());
  }
  // A resize is let through only here, so that one coming just before the wait still
  // ends it; outside it waits, blocked, for the next wait.
  int ready = ::ppoll(watched, 2, timeout ? &limit : nullptr, &waitMask_);
  if (ready <= 0) return;  // time-out, or a signal (a resize) cut it short
  const pollfd& input = watched[0];
  noticeHangUp(input.revents);
  if (!inputGone_ && (input.revents & POLLIN) != 0) {
    // Readable with nothing to read is the end of the input.
    int waiting = 0;
    if (ioctl(STDIN_FILENO, FIONREAD, &waiting) == 0 && waiting == 0) inputGone_ = true;
  }
}

void CursesTerminal::noticeHangUp(short events) {
  if ((events & kHangUpEvents) != 0) inputGone_ = true;
}

std::optional<int> CursesTerminal::endRequest() {
  // Every wait watches for both, so asking costs no system call.
  if (int signal = end_signals::caught(); signal != 0) return exit_status::forSignal(signal);
  // A terminal gone is a hang-up, whether its signal came or was ignored.
  if (inputGone_) return exit_status::forSignal(SIGHUP);
  return std::nullopt;
}

void CursesTerminal::bell() {
  if (open_) beep();
}

void CursesTerminal::close(const Screen& screen) {
  if (!open_) return;
  bool terminalStillThere = !inputGone_ && end_signals::caught() != SIGHUP;
  if (terminalStillThere && fits()) {
    // The last change (the compass's "THE END", a stop message) is seen where it was
    // made, before the program's screen goes.
    shown_ = screen;
    haveShown_ = true;
    draw();
  }
  giveBack();
  if (terminalStillThere) writeDump(screen);
}

void CursesTerminal::giveBack() {
  end_signals::disarmCrashRestore();
  curs_set(1);
  endwin();
  open_ = false;
  if (resizesHeldBack_) sigprocmask(SIG_SETMASK, &maskBefore_, nullptr);
  resizesHeldBack_ = false;
}

void CursesTerminal::writeDump(const Screen& screen) const {
  // The terminal is back on its main screen: leave the program's last screen below
  // the command line, in its colours, so that it can still be read.
  std::string out;
  for (const DumpRow& row : screenDump(screen)) {
    for (const TextRun& run : row) {
      appendCapability(out, "sgr0");
      if (colourCount_ > 0) {
        int foreground = terminalColour(run.attribute.foreground());
        int background = terminalColour(run.attribute.background());
        if (colourCount_ < 16 && foreground >= 8) appendCapability(out, "bold");
        appendCapability(out, "setaf", colourCount_ < 16 ? foreground & 7 : foreground);
        appendCapability(out, "setab", background);
      }
      if (run.attribute.blinking()) appendCapability(out, "blink");
      out += run.text;
    }
    appendCapability(out, "sgr0");
    out += '\n';
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
}

}  // namespace beam
