#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/process.h"

namespace beam::testing {

// The text quoted for /bin/sh, whatever it holds.
std::string shellQuoted(std::string_view text);

// Put after a command in a shell line: once it ends, "EXITED:" and its status.
inline constexpr std::string_view kShowStatus = "; echo EXITED:$?";
// Put after kShowStatus where the shell saved its terminal modes in S (S=$(stty -g)):
// "TTY:SAME" once the modes are back as they were.
inline constexpr std::string_view kShowModesBack = "; [ \"$(stty -g)\" = \"$S\" ] && echo TTY:SAME";
inline constexpr std::string_view kModesBack = "TTY:SAME";

// The line that starts the program from a shell and shows its status when it ends; with
// `compareModes`, also whether it left the terminal's modes as it found them.
inline std::string startShowingStatus(std::string_view program, bool compareModes = false) {
  std::string line = compareModes ? "S=$(stty -g); " : "";
  line += shellQuoted(program);
  line += kShowStatus;
  if (compareModes) line += kShowModesBack;
  return line;
}

// What kShowStatus prints for the status.
inline std::string exitedWith(int status) {
  return "EXITED:" + std::to_string(status);
}

// One cell of the terminal as captured: its glyph and how it is drawn. Colours are the
// terminal's numbers (0-7 normal, 8-15 bright: black, red, green, yellow, blue, magenta,
// cyan, white), -1 for the terminal's default.
struct StyledCell {
  std::string glyph;
  int foreground = -1;
  int background = -1;
  bool bold = false;
  bool blinking = false;
};

struct TmuxOptions {
  int columns = 80;
  int rows = 25;
  // "NAME=value" pairs for the pane, beside a UTF-8 locale.
  std::vector<std::string> environment;
  // Record everything the pane is sent, from its first byte, for replayedHistory().
  bool record = false;
};

// One command in a real terminal: a detached tmux session on a server of its own, its
// pane kept open after the command ends so that its last screen and exit status can
// still be read. Everything is torn down by the destructor.
class TmuxSession {
 public:
  // Deadline for waits when a test gives none. Waits poll and return as soon as they
  // can, so a generous deadline costs nothing when all is well.
  static constexpr std::chrono::milliseconds kDeadline{5000};

  // Runs the command line through /bin/sh. Prefix it with "exec" where the pane's
  // process must be the program itself.
  explicit TmuxSession(std::string_view commandLine, TmuxOptions options = {});
  // An interactive bash with the prompt "$ " and no start-up files, to run programs
  // from and to look at what stays on the terminal after they end.
  static TmuxSession shell(TmuxOptions options = {});
  ~TmuxSession();

  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Keys by their tmux names: "Enter", "Escape", "Left", "BSpace", "IC", "DC", "F1",
  // "C-c", "C-Left", one key each.
  void sendKeys(std::initializer_list<std::string_view> keys);
  // As many keys as the list holds, in one command: they reach the program together.
  void sendKeys(const std::vector<std::string>& keys);
  // Bytes as they stand, in one command, whether they are UTF-8 or not.
  void sendBytes(std::string_view bytes);
  // Text pasted as a terminal pastes it, however long: written to the pane as fast as
  // the program takes it, each line end as Enter.
  void paste(std::string_view text);
  // The same, marked as a paste (bracketed) where the program asked for the marks.
  void pasteMarked(std::string_view text);
  // Text typed as it stands, one key per character.
  void type(std::string_view text);
  // The text, then Enter: a command line for the shell.
  void typeLine(std::string_view text);

  // The rows as shown, top to bottom, without trailing blanks.
  std::vector<std::string> capture() const;
  // Row r (from 1) as shown.
  std::string row(int r) const;
  // The rows with their colours and attributes as escape sequences.
  std::vector<std::string> captureWithColours() const;
  // The rows cell by cell with their colours; row r, column c is [r - 1][c - 1]. A row
  // holds only the cells up to its last one that shows anything.
  std::vector<std::vector<StyledCell>> captureStyled() const;
  // The pane's whole history and its visible rows.
  std::vector<std::string> captureHistory() const;
  // The screen as one text, rows joined by line ends, for messages.
  std::string screenText() const;

  using Condition = std::function<bool(const std::vector<std::string>& rows)>;
  // Polls the screen until the condition holds; false when the deadline passes first.
  bool waitFor(const Condition& condition, std::chrono::milliseconds deadline = kDeadline) const;
  bool waitForText(std::string_view text, std::chrono::milliseconds deadline = kDeadline) const;
  // The command's exit status (128 + signal number when a signal ended it), or nothing
  // if it is still running when the deadline passes.
  std::optional<int> waitForExit(std::chrono::milliseconds deadline = kDeadline) const;

  // A tmux format evaluated for the pane, such as "#{cursor_flag}".
  std::string format(std::string_view text) const;
  // The pane's process: the command when it was started with exec, else the shell.
  int panePid() const;
  // The rings of the terminal bell heard so far.
  int bells() const;
  // Waits until at least this many rings have been heard.
  bool waitForBells(int count, std::chrono::milliseconds deadline = kDeadline) const;

  void resize(int columns, int rows);
  // Destroys the pane and with it the terminal under the command (it hangs up).
  void kill();

  // Plays what was recorded (TmuxOptions::record) into a fresh pane of the same size
  // that keeps no alternate screen, and returns that pane's history and rows: so rows
  // that scrolled off a full-screen program's screen can be read.
  std::vector<std::string> replayedHistory();
  // The bytes the pane was sent (TmuxOptions::record), once the command has ended.
  std::string recording();
  // How many bytes of it have been recorded so far, while the command runs.
  std::uintmax_t recordedSize() const;

 private:
  std::string tmux(const std::vector<std::string>& arguments) const;
  void pasteBuffer(std::string_view text, bool marked);
  void stopRecording();
  ProcessResult tmuxResult(const std::vector<std::string>& arguments) const;
  std::vector<std::string> captureRows(const std::vector<std::string>& flags,
                                       const std::string& target) const;

  TmuxOptions options_;
  std::string server_;
  std::string pane_;
  std::filesystem::path directory_;
  bool serverStarted_ = false;
};

}  // namespace beam::testing
