/*
 * Drives a terminal program for a test by running the tmux command line once for each request and
 * reading its printed answer. The constructor starts a detached server under a unique name and
 * keeps the id of its pane, which the key, capture and format calls then address. Screen reads go
 * through captureRows(), and the waits repeat a read until it satisfies them or a deadline passes.
 * When recording is on, a pipe copies the pane's output to a file in the session's temporary
 * directory. Reading that recording back, as bytes or as a replay, first closes the pipe, so
 * output sent later is not in it.
 */
#include "support/tmux_session.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "support/text_lines.h"

namespace beam::testing {
namespace {

using Clock = std::chrono::steady_clock;

// The rest between two looks in the waiting loops, which keeps them from spinning on a new tmux
// process or file check at once.
constexpr std::chrono::milliseconds kPollInterval{20};
constexpr std::string_view kReplayEnd = "--replay-end--";

// tmux ends its answers with a line feed, which must go before an answer serves as a pane id, a
// number or a part of another command.
std::string trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
    text.pop_back();
  return text;
}

// The process id keeps test programs running side by side apart, and the counter does the same for
// sessions within one process; it is atomic so that threads may start sessions together. The name
// serves both as tmux socket name and as directory name, so a clash would mix two sessions.
std::string uniqueName() {
  static std::atomic<int> counter{0};
  return "beam-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

// Applies one SGR sequence's parameters ("1;38;5;12") to the style in force.
void applyRendition(std::string_view parameters, StyledCell& style) {
  // "1;38;5;12" becomes 1, 38, 5, 12. A parameter left empty counts as 0, so ";1" becomes 0, 1.
  std::vector<int> codes;
  int value = 0;
  bool any = false;
  for (char c : parameters) {
    if (c >= '0' && c <= '9') {
      value = value * 10 + (c - '0');
      any = true;
    } else {
      codes.push_back(any ? value : 0);
      value = 0;
      any = false;
    }
  }
  // The last parameter has no separator after it and is added here. For a bare "ESC[m" this gives
  // the single code 0, a reset.
  codes.push_back(any ? value : 0);
  for (std::size_t i = 0; i < codes.size(); ++i) {
    int code = codes[i];
    if (code == 0) {
      style = StyledCell{};
    } else if (code == 1) {
      style.bold = true;
    } else if (code == 5) {
      style.blinking = true;
    } else if (code == 22) {
      style.bold = false;
    } else if (code == 25) {
      style.blinking = false;
    } else if (code >= 30 && code <= 37) {
      style.foreground = code - 30;
    } else if (code == 39) {
      style.foreground = -1;
    } else if (code >= 40 && code <= 47) {
      style.background = code - 40;
    } else if (code == 49) {
      style.background = -1;
    } else if (code >= 90 && code <= 97) {
      // Bright colours follow the eight normal ones: 94 gives 12, and as a background 104 gives 12
      // too.
      style.foreground = code - 90 + 8;
    } else if (code >= 100 && code <= 107) {
      style.background = code - 100 + 8;
    } else if ((code == 38 || code == 48) && i + 2 < codes.size() && codes[i + 1] == 5) {
      (code == 38 ? style.foreground : style.background) = codes[i + 2];
      // Skips the 5 and the colour number, which would otherwise be read as codes of their own: in
      // "38;5;12" the 5 would turn blinking on.
      i += 2;
    }
  }
}

}  // namespace

// Nothing is special to the shell inside single quotes except the quote itself, so each one closes
// the quoting, adds an escaped quote and opens it again: it's becomes 'it'\''s'. An empty text
// gives '', still one argument.
std::string shellQuoted(std::string_view text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

// Sets the server up, creates the pane and attaches the recorder in one tmux call, then throws
// std::runtime_error if the call fails or prints no pane id.
TmuxSession::TmuxSession(std::string_view commandLine, TmuxOptions options)
    : options_(std::move(options)), server_(uniqueName()) {
  directory_ = std::filesystem::temp_directory_path() / server_;
  // A home of the session's own: the user's settings (a default printer in lpoptions)
  // stay out of the program's way, and nothing the program writes reaches the real home.
  std::filesystem::create_directories(directory_ / "home");

  std::string size = std::to_string(options_.columns) + "x" + std::to_string(options_.rows);
  // Each ";" is an argument of its own and separates tmux commands. The alert-bell hook adds one
  // to the user option @bells at each ring; bells() reads that count back, so the option has to
  // start as a number.
  std::vector<std::string> arguments = {
      // Everything set before the session exists, so that even a command that ends at
      // once leaves its pane, its status and its bell behind.
      "set-option",
      "-g",
      "remain-on-exit",
      "on",
      ";",
      "set-option",
      "-g",
      "default-terminal",
      "tmux-256color",
      ";",
      "set-option",
      "-g",
      "default-shell",
      "/bin/sh",
      ";",
      "set-option",
      "-g",
      "default-size",
      size,
      ";",
      "set-option",
      "-g",
      "history-limit",
      "50000",
      ";",
      "set-option",
      "-g",
      "status",
      "off",
      ";",
      "set-option",
      "-g",
      "@bells",
      "0",
      ";",
      "set-hook",
      "-g",
      "alert-bell",
      "set-option -gF @bells '#{e|+:#{@bells},1}'",
      ";",
      "new-session",
      "-d",
      "-s",
      "beam",
      "-x",
      std::to_string(options_.columns),
      "-y",
      std::to_string(options_.rows),
      "-P",
      "-F",
      "#{pane_id}",
      "-e",
      "LANG=C.UTF-8",
      "-e",
      "LC_ALL=C.UTF-8"};
  for (const std::string& variable : options_.environment) {
    arguments.push_back("-e");
    arguments.push_back(variable);
  }
  // Passed as a single argument, so that tmux gives it to the default shell set above instead of
  // running it as a program with arguments.
  arguments.emplace_back(commandLine);
  if (options_.record) {
    // In the same command list as the pane's creation: tmux reads nothing from the pane
    // before the pipe is in place, so not a byte is missed.
    std::string recording = shellQuoted((directory_ / "recording").string());
    // This file is made only after cat has met the end of the pipe and finished writing;
    // stopRecording() takes its presence as proof that the recording is complete.
    std::string done = shellQuoted((directory_ / "recording.done").string());
    arguments.insert(arguments.end(), {";", "pipe-pane", "-o", "-t", "beam",
                                       "cat >> " + recording + "; touch " + done});
  }
  // With -P and -F the new session prints its pane id, the output expected here.
  ProcessResult started = tmuxResult(arguments);
  serverStarted_ = true;
  pane_ = trimmed(started.output);
  if (started.status != 0 || pane_.empty()) {
    throw std::runtime_error("tmux could not start the session: " + started.errors);
  }
}

// The class cannot be copied, so the session has to be returned as a temporary that is built
// directly in the caller's object. The exec makes bash itself the pane's process.
TmuxSession TmuxSession::shell(TmuxOptions options) {
  return TmuxSession("exec env PS1='$ ' HISTFILE=/dev/null bash --norc --noprofile -i",
                     std::move(options));
}

// The server goes first, since the programs in its pane have their home inside the directory. The
// error code keeps a failed removal from throwing out of the destructor.
TmuxSession::~TmuxSession() {
  if (serverStarted_) tmuxResult({"kill-server"});
  std::error_code ignored;
  std::filesystem::remove_all(directory_, ignored);
}

// The socket name keeps this server apart from any other tmux on the machine, and the empty
// configuration file keeps the user's tmux settings from changing what tests see.
ProcessResult TmuxSession::tmuxResult(const std::vector<std::string>& arguments) const {
  std::vector<std::string> command = {"tmux", "-u", "-L", server_, "-f", "/dev/null"};
  command.insert(command.end(), arguments.begin(), arguments.end());
  // The server, and with it every pane, has the program's environment; the options'
  // variables come on top, for the session.
  return runProcess(command, {}, programEnvironment(directory_ / "home"));
}

// Drops the exit status and error text: a caller notices a failed command only by what its output
// lacks.
std::string TmuxSession::tmux(const std::vector<std::string>& arguments) const {
  return tmuxResult(arguments).output;
}

void TmuxSession::sendKeys(std::initializer_list<std::string_view> keys) {
  std::vector<std::string> arguments = {"send-keys", "-t", pane_};
  arguments.insert(arguments.end(), keys.begin(), keys.end());
  tmux(arguments);
}

void TmuxSession::sendKeys(const std::vector<std::string>& keys) {
  std::vector<std::string> arguments = {"send-keys", "-t", pane_};
  arguments.insert(arguments.end(), keys.begin(), keys.end());
  tmux(arguments);
}

void TmuxSession::sendBytes(std::string_view bytes) {
  std::vector<std::string> arguments = {"send-keys", "-t", pane_, "-H"};
  for (char byte : bytes) {
    char hex[3];
    // Without the cast a byte such as 0xE2 could be a negative char, widen to ffffffe2 and be cut
    // to "ff" by the three-character buffer.
    std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(byte));
    arguments.emplace_back(hex);
  }
  tmux(arguments);
}

void TmuxSession::paste(std::string_view text) {
  pasteBuffer(text, false);
}

void TmuxSession::pasteMarked(std::string_view text) {
  pasteBuffer(text, true);
}

void TmuxSession::pasteBuffer(std::string_view text, bool marked) {
  const std::filesystem::path file = directory_ / "paste";
  // The stream is a temporary, closed at the end of this statement, so the whole text is in the
  // file before tmux loads it. Going through a file also avoids the length limit on command
  // arguments.
  std::ofstream(file, std::ios::binary) << text;
  tmux({"load-buffer", "-b", "paste", file.string()});
  std::vector<std::string> arguments = {"paste-buffer", "-d", "-b", "paste", "-t", pane_};
  if (marked) arguments.emplace_back("-p");
  tmux(arguments);
}

void TmuxSession::type(std::string_view text) {
  // With -l the text is not looked up as key names, so "Enter" types five letters; "--" lets the
  // text begin with a dash.
  tmux({"send-keys", "-t", pane_, "-l", "--", std::string(text)});
}

void TmuxSession::typeLine(std::string_view text) {
  type(text);
  sendKeys({"Enter"});
}

// The target is a parameter because replayedHistory() reads a second pane, not the session's own.
std::vector<std::string> TmuxSession::captureRows(const std::vector<std::string>& flags,
                                                  const std::string& target) const {
  std::vector<std::string> arguments = {"capture-pane", "-p", "-t", target};
  arguments.insert(arguments.end(), flags.begin(), flags.end());
  std::vector<std::string> rows = splitLines(tmux(arguments));
  for (std::string& row : rows) {
    while (!row.empty() && row.back() == ' ')
      row.pop_back();
  }
  return rows;
}

std::vector<std::string> TmuxSession::capture() const {
  return captureRows({}, pane_);
}

// Gives an empty string for a row outside the captured ones. Each call captures afresh, so two
// calls may show different moments of a changing screen.
std::string TmuxSession::row(int r) const {
  std::vector<std::string> rows = capture();
  return r >= 1 && r <= static_cast<int>(rows.size()) ? rows[r - 1] : std::string();
}

std::vector<std::string> TmuxSession::captureWithColours() const {
  return captureRows({"-e"}, pane_);
}

std::vector<std::vector<StyledCell>> TmuxSession::captureStyled() const {
  // Renditions carry on from one row to the next, as on the terminal itself.
  std::vector<std::vector<StyledCell>> rows;
  StyledCell style;
  for (const std::string& line : captureWithColours()) {
    std::vector<StyledCell>& cells = rows.emplace_back();
    for (std::size_t i = 0; i < line.size();) {
      if (line[i] == '\x1b' && i + 1 < line.size() && line[i + 1] == '[') {
        // Finds the letter that ends the escape sequence. Only "m" changes the style; other
        // sequences are skipped and make no cell, and one without an end drops the rest of the
        // row.
        std::size_t end = line.find_first_of("ABCDEFGHJKSTfmnsu", i + 2);
        if (end == std::string::npos) break;
        if (line[end] == 'm')
          applyRendition(std::string_view(line).substr(i + 2, end - i - 2), style);
        i = end + 1;
        continue;
      }
      auto lead = static_cast<unsigned char>(line[i]);
      // The first byte of a UTF-8 character tells its length: "═" begins with 0xE2, so it takes 3
      // bytes. Each character makes one cell, so cell index and column agree only while glyphs are
      // one column wide.
      std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
      StyledCell cell = style;
      cell.glyph = line.substr(i, length);
      cells.push_back(cell);
      i += length;
    }
  }
  return rows;
}

std::vector<std::string> TmuxSession::captureHistory() const {
  return captureRows({"-S", "-"}, pane_);
}

std::string TmuxSession::screenText() const {
  std::string text;
  for (const std::string& row : capture())
    text += row + "\n";
  return text;
}

// The condition is tested before the clock, so it gets at least one look even with a deadline of
// zero, and one more after the last sleep.
bool TmuxSession::waitFor(const Condition& condition, std::chrono::milliseconds deadline) const {
  Clock::time_point end = Clock::now() + deadline;
  for (;;) {
    if (condition(capture())) return true;
    if (Clock::now() >= end) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
}

// The text has to lie within one row; text that wraps onto the next row is not found.
bool TmuxSession::waitForText(std::string_view text, std::chrono::milliseconds deadline) const {
  return waitFor(
      [text](const std::vector<std::string>& rows) {
        for (const std::string& row : rows) {
          if (row.find(text) != std::string::npos) return true;
        }
        return false;
      },
      deadline);
}

std::optional<int> TmuxSession::waitForExit(std::chrono::milliseconds deadline) const {
  Clock::time_point end = Clock::now() + deadline;
  Clock::time_point deadSince{};
  for (;;) {
    // The added "x" keeps an empty status from letting the signal slide into its place when the
    // fields are split at blanks. A command ended by signal 9 reads "1 x 9x": the status becomes
    // empty, the signal 9, and the result 137.
    std::istringstream fields(format("#{pane_dead} #{pane_dead_status}x #{pane_dead_signal}x"));
    std::string dead, status, signal;
    fields >> dead >> status >> signal;
    status.pop_back();
    if (!signal.empty()) signal.pop_back();
    if (dead == "1") {
      if (!status.empty()) return std::stoi(status);
      if (!signal.empty()) return 128 + std::stoi(signal);
      // Seen dead but not yet reaped: tmux collects its children when one ends, and has
      // been seen to miss one. Another child ending makes it look again.
      if (deadSince == Clock::time_point{}) deadSince = Clock::now();
      if (Clock::now() - deadSince > std::chrono::milliseconds(200)) {
        tmux({"run-shell", "true"});
        // Starts the 200 ms again, so the nudge is repeated at that pace until a status appears or
        // the deadline passes.
        deadSince = Clock::now();
      }
    }
    if (Clock::now() >= end) return std::nullopt;
    std::this_thread::sleep_for(kPollInterval);
  }
}

std::string TmuxSession::format(std::string_view text) const {
  return trimmed(tmux({"display-message", "-p", "-t", pane_, std::string(text)}));
}

int TmuxSession::panePid() const {
  std::string pid = format("#{pane_pid}");
  return pid.empty() ? -1 : std::stoi(pid);
}

// Counts from the start of the session; an unreadable count is taken as 0.
int TmuxSession::bells() const {
  std::string count = trimmed(tmux({"show-options", "-gv", "@bells"}));
  return count.empty() ? 0 : std::stoi(count);
}

// The count is a total, not a number of new rings: after two rings, waiting for the next one means
// asking for 3.
bool TmuxSession::waitForBells(int count, std::chrono::milliseconds deadline) const {
  Clock::time_point end = Clock::now() + deadline;
  while (bells() < count) {
    if (Clock::now() >= end) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
  return true;
}

void TmuxSession::resize(int columns, int rows) {
  tmux({"resize-window", "-t", "beam", "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

void TmuxSession::kill() {
  tmux({"kill-pane", "-t", pane_});
}

void TmuxSession::stopRecording() {
  // Closing the pipe lets the recorder write out what it holds and say it is done. A
  // dead pane keeps its pipe open; all it sent has been read by then, so the recording
  // is complete once it stops growing.
  tmux({"pipe-pane", "-t", pane_});
  std::filesystem::path file = directory_ / "recording";
  std::filesystem::path done = directory_ / "recording.done";
  Clock::time_point end = Clock::now() + kDeadline;
  std::uintmax_t lastSize = 0;
  int steadyPolls = 0;
  while (!std::filesystem::exists(done) && Clock::now() < end) {
    std::error_code error;
    std::uintmax_t size = std::filesystem::file_size(file, error);
    // Counts polls in a row that find the size unchanged; growth or a failed read starts the count
    // again.
    steadyPolls = !error && size == lastSize ? steadyPolls + 1 : 0;
    lastSize = error ? 0 : size;
    // Five steady polls alone could be a pause in a living program, so the pane must be dead as
    // well. Testing the count first saves a tmux call on most polls. If the deadline passes
    // instead, the callers go on with whatever has been written.
    if (steadyPolls >= 5 && format("#{pane_dead}") == "1") break;
    std::this_thread::sleep_for(kPollInterval);
  }
}

std::string TmuxSession::recording() {
  if (!options_.record) return {};
  stopRecording();
  std::ifstream in(directory_ / "recording", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Leaves the pipe open, unlike recording(), so it can be polled while output still arrives; 0 also
// stands for a file that does not exist yet.
std::uintmax_t TmuxSession::recordedSize() const {
  std::error_code error;
  std::uintmax_t size = std::filesystem::file_size(directory_ / "recording", error);
  return error ? 0 : size;
}

std::vector<std::string> TmuxSession::replayedHistory() {
  if (!options_.record) return {};
  stopRecording();
  Clock::time_point end = Clock::now() + kDeadline;

  std::string recording = shellQuoted((directory_ / "recording").string());
  // Taken from the session's pane as it is now, so after resize() the replay uses the new size.
  std::string size = format("#{pane_width}x#{pane_height}");
  // The line feed puts the marker at the start of a row, where the search below expects it. The
  // marker is an argument to "%s" because printf could take its leading dashes for an option. The
  // sleep keeps the player alive without printing more.
  std::string player = "cat " + recording + "; printf '\\n%s' " +
                       shellQuoted(std::string(kReplayEnd)) + "; exec sleep 1000000";
  // The size and the option are set in the same command list as the new pane, before
  // the player has written a byte.
  std::string replay = trimmed(tmux(
      {"set-option", "-g",     "default-size", size,    ";",  "new-window",  "-d",
       "-n",         "replay", "-t",           "beam:", "-P", "-F",          "#{pane_id}",
       player,       ";",      "set-option",   "-w",    "-t", "beam:replay", "alternate-screen",
       "off"}));
  std::vector<std::string> lines;
  while (Clock::now() < end) {
    lines = captureRows({"-S", "-"}, replay);
    bool finished = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // A recording that ends on a fixed bottom row leaves the marker written over it.
      if (lines[i].starts_with(kReplayEnd)) {
        // Cuts off the marker and all rows below it, leaving only what the recording drew above.
        lines.resize(i);
        finished = true;
        break;
      }
    }
    if (finished) {
      // Removes the blank rows at the end, whether they come from the recording or from the line
      // feed before the marker.
      while (!lines.empty() && lines.back().empty())
        lines.pop_back();
      return lines;
    }
    std::this_thread::sleep_for(kPollInterval);
  }
  // The marker did not show in time. The result is empty, just as it is for a session that does
  // not record.
  return {};
}

}  // namespace beam::testing
