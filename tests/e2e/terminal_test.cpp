// The real binary on a real terminal: its arguments, its refusal to run without a
// terminal, how it leaves the terminal on every kind of end, and what it does when the
// terminal changes size under it.
#include <signal.h>
#include <sys/resource.h>
#include <sys/types.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/process.h"
#include "support/temporary_directory.h"
#include "support/terminal_text.h"
#include "support/title_questions.h"
#include "support/tmux_session.h"

namespace beam::testing {
namespace {

using namespace std::chrono_literals;

const std::string kBinary = BEAM_BINARY;

std::string program() {
  return "exec " + shellQuoted(kBinary);
}

int lineCount(const std::string& text) {
  int lines = 0;
  for (char c : text)
    lines += c == '\n';
  return lines;
}

// The first question waits with its marker: the panel is drawn and the program idles.
bool atHomeQuestion(const std::vector<std::string>& rows) {
  return rows.size() >= 15 && contains(rows[14], "Change Home Location (Y/N) ▄");
}

// Running, sleeping or stopped; a process that is gone or only a zombie has ended.
bool processAlive(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string pidField, name, state;
  if (!(stat >> pidField >> name >> state)) return false;
  return state != "Z" && state != "X";
}

bool endsWithin(int pid, std::chrono::milliseconds deadline) {
  auto end = std::chrono::steady_clock::now() + deadline;
  while (processAlive(pid)) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

struct ArgumentCase {
  std::vector<std::string> arguments;
  int status;
  std::string output;  // expected within standard output
  std::string error;   // expected within standard error; empty for no error text
};

TEST(TerminalArgumentsTest, OptionsAnswerWithoutATerminalAndOthersAreRefused) {
  const ArgumentCase cases[] = {
      {{"--help"}, 0, "Usage: beam-headings", ""}, {{"--version"}, 0, "beam-headings 1.0.0\n", ""},
      {{"--frobnicate"}, 2, "", "'--frobnicate'"}, {{"run"}, 2, "", "'run'"},
      {{"--help", "extra"}, 2, "", "'extra'"},
  };
  for (const ArgumentCase& c : cases) {
    std::vector<std::string> command = {kBinary};
    command.insert(command.end(), c.arguments.begin(), c.arguments.end());
    ProcessResult result = runProcess(command);
    SCOPED_TRACE(c.arguments.front());
    EXPECT_EQ(result.status, c.status);
    EXPECT_TRUE(contains(result.output, c.output)) << result.output;
    if (c.error.empty()) {
      EXPECT_EQ(result.errors, "");
    } else {
      EXPECT_TRUE(result.output.empty()) << result.output;
      EXPECT_EQ(lineCount(result.errors), 1) << result.errors;
      EXPECT_TRUE(contains(result.errors, c.error)) << result.errors;
    }
  }
  // The usage names the keys a user needs.
  std::string usage = runProcess({kBinary, "--help"}).output;
  for (std::string_view key : {"Y/N", "P/D", "I/U/B", "A/E/C", "Ctrl+C", "--version"})
    EXPECT_TRUE(contains(usage, key)) << key;
  // Ctrl+C stops the program only in a typed line; a listing is left by closing the
  // terminal.
  EXPECT_TRUE(contains(usage, "Ctrl+C      stops the program while a line is typed")) << usage;
  EXPECT_TRUE(contains(usage, "close the terminal")) << usage;
}

// A terminal type curses cannot drive, or one that cannot place the cursor, is a fault
// of the environment like a missing terminal: one line saying so, and status 2.
TEST(TerminalArgumentsTest, TerminalTypeThatCannotRunTheProgramIsOneLineAndStatus2) {
  for (std::string type : {"dumb", "no-such-terminal"}) {
    SCOPED_TRACE(type);
    TemporaryDirectory directory;
    std::string err = shellQuoted((directory.path() / "err").string());
    TmuxSession session("exec env TERM=" + type + " " + shellQuoted(kBinary) + " 2> " + err);
    EXPECT_EQ(session.waitForExit(), 2);
    const std::string errors = directory.read("err");
    EXPECT_EQ(lineCount(errors), 1) << errors;
    EXPECT_TRUE(contains(errors, "\"" + type + "\"")) << errors;
  }
}

// The terminal's library is opened when the terminal is taken over: one that cannot be
// loaded, or that is not the library it should be, is the same fault, said in one line.
TEST(TerminalArgumentsTest, TerminalLibraryThatCannotBeUsedIsOneLineAndStatus2) {
  struct Case {
    const char* name;
    std::string contents;  // of the file found under the library's name
    std::string_view why;
  };
  // A shared library this test loads too, which has none of curses' functions.
  const std::optional<std::string> otherLibrary = loadedLibraryBytes("/libm.so");
  ASSERT_TRUE(otherLibrary);
  const Case cases[] = {
      {"not a library", "not a shared object\n", "cannot load the terminal library: "},
      {"another library", *otherLibrary,
       "cannot use the terminal library: libncursesw.so.6 has no newterm"},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    TemporaryDirectory directory;
    std::ofstream(directory.path() / "libncursesw.so.6", std::ios::binary) << each.contents;
    std::string err = shellQuoted((directory.path() / "err").string());
    TmuxSession session("exec env LD_LIBRARY_PATH=" + shellQuoted(directory.path().string()) + " " +
                        shellQuoted(kBinary) + " 2> " + err);
    EXPECT_EQ(session.waitForExit(), 2);
    const std::string errors = directory.read("err");
    EXPECT_EQ(lineCount(errors), 1) << errors;
    EXPECT_TRUE(contains(errors, each.why)) << errors;
  }
}

TEST(TerminalArgumentsTest, NoTerminalTypeSaysWhatToSet) {
  TemporaryDirectory directory;
  std::string err = shellQuoted((directory.path() / "err").string());
  TmuxSession session("exec env -u TERM " + shellQuoted(kBinary) + " 2> " + err);
  EXPECT_EQ(session.waitForExit(), 2);
  const std::string errors = directory.read("err");
  EXPECT_EQ(lineCount(errors), 1) << errors;
  EXPECT_TRUE(contains(errors, "TERM is not set")) << errors;
  EXPECT_TRUE(contains(errors, "TERM=xterm-256color")) << errors;
}

TEST(TerminalArgumentsTest, StandardInputNotATerminalIsOneLineAndStatus2) {
  ProcessResult result = runProcess({kBinary});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(lineCount(result.errors), 1) << result.errors;
  EXPECT_TRUE(contains(result.errors, "terminal")) << result.errors;
  EXPECT_EQ(result.output, "");
}

TEST(TerminalArgumentsTest, StandardOutputNotATerminalIsOneLineAndStatus2) {
  TemporaryDirectory directory;
  std::string out = shellQuoted((directory.path() / "out").string());
  std::string err = shellQuoted((directory.path() / "err").string());
  TmuxSession session(program() + " > " + out + " 2> " + err);
  EXPECT_EQ(session.waitForExit(), 2);
  EXPECT_EQ(directory.read("out"), "");
  EXPECT_EQ(lineCount(directory.read("err")), 1) << directory.read("err");
}

// The signals that report a fault of the program: it dies of them, core dump included,
// after giving the terminal back.
bool isCrashSignal(int signal) {
  for (int crash : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
    if (signal == crash) return true;
  return false;
}

// Any signal that would end the program, arriving at a question, ends it at once and
// gives the shell a terminal in the state it had: same modes, cursor shown, keypad in
// its normal mode, the main screen in use.
class TerminalSignalTest : public ::testing::TestWithParam<int> {};

TEST_P(TerminalSignalTest, EndsAtAQuestionWithTheTerminalRestored) {
  const int signal = GetParam();
  TemporaryDirectory directory;
  std::string pidFile = shellQuoted((directory.path() / "pid").string());
  TmuxSession shell = TmuxSession::shell();
  ASSERT_TRUE(shell.waitForText("$"));
  // The modes are compared by a plain sh: an interactive shell would put them right
  // itself once its job has died of a signal. In a directory of its own, where a core
  // dump may land.
  std::string start = "echo $$ > " + pidFile + "; exec " + shellQuoted(kBinary);
  std::string check =
      "sh -c " + shellQuoted(start) + std::string(kShowStatus) + std::string(kShowModesBack);
  shell.typeLine("cd " + shellQuoted(directory.path().string()) +
                 "; ulimit -c unlimited 2>/dev/null; S=$(stty -g) sh -c " + shellQuoted(check));
  ASSERT_TRUE(shell.waitFor(atHomeQuestion)) << shell.screenText();
  int pid = std::stoi(directory.read("pid"));

  ASSERT_EQ(::kill(pid, signal), 0);
  EXPECT_TRUE(endsWithin(pid, 3s));
  EXPECT_TRUE(shell.waitForText(exitedWith(128 + signal))) << shell.screenText();
  EXPECT_TRUE(shell.waitForText(kModesBack)) << shell.screenText();
  EXPECT_EQ(shell.format("#{cursor_flag} #{alternate_on} #{keypad_cursor_flag} #{keypad_flag}"),
            "1 0 0 0");
  if (isCrashSignal(signal)) {
    // The shell names the signal the program died of, and the dump it left.
    rlimit core{};
    bool dumps = ::getrlimit(RLIMIT_CORE, &core) == 0 && core.rlim_max != 0;
    std::string death = std::string(::strsignal(signal)) + (dumps ? " (core dumped)" : "");
    EXPECT_TRUE(shell.waitForText(death)) << shell.screenText();
  }

  // The shell takes commands again, echoed as typed.
  shell.typeLine("echo $((6 * 7))");
  EXPECT_TRUE(shell.waitForText("echo $((6 * 7))")) << shell.screenText();
  EXPECT_TRUE(shell.waitForText("42")) << shell.screenText();
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminalSignalTest,
                         ::testing::Values(SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2,
                                           SIGPIPE, SIGALRM, SIGRTMIN + 1, SIGSEGV, SIGBUS, SIGFPE,
                                           SIGILL, SIGABRT),
                         [](const auto& info) {
                           const char* name = ::sigabbrev_np(info.param);
                           return name != nullptr ? std::string(name)
                                                  : "RT" + std::to_string(info.param);
                         });

// A shell whose terminal closes passes the hang-up on to the program, and as the shell
// goes the terminal sends the program another: it still ends in order, with the status
// of a hang-up, not killed by the second one.
TEST(TerminalLifeTest, HangUpFromTheShellEndsWithTheStatusOfAHangUp) {
  TemporaryDirectory directory;
  std::string statusFile = (directory.path() / "status").string();
  // Reports the raw wait status: exit status 129 is 33024, death by SIGHUP is 1.
  const std::string waiter =
      "$SIG{HUP} = sub {}; my $f = shift; system @ARGV; open my $o, '>', $f; print $o $?";
  TmuxSession shell = TmuxSession::shell();
  ASSERT_TRUE(shell.waitForText("$"));
  shell.typeLine("perl -e " + shellQuoted(waiter) + " " + shellQuoted(statusFile) + " " +
                 shellQuoted(kBinary));
  ASSERT_TRUE(shell.waitFor(atHomeQuestion)) << shell.screenText();
  shell.kill();
  auto end = std::chrono::steady_clock::now() + 5s;
  while (directory.read("status").empty() && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(20ms);
  EXPECT_EQ(directory.read("status"), std::to_string(129 << 8));
}

TEST(TerminalLifeTest, TerminalThatGoesAwayEndsTheProgram) {
  // With the hang-up signal ignored the program has only its input to notice it by.
  for (std::string prefix : {"", "trap '' HUP; "}) {
    SCOPED_TRACE(prefix);
    TmuxSession session(prefix + program());
    ASSERT_TRUE(session.waitFor(atHomeQuestion)) << session.screenText();
    int pid = session.panePid();
    ASSERT_GT(pid, 0);
    session.kill();
    EXPECT_TRUE(endsWithin(pid, 3s)) << "the program outlived its terminal";
  }
}

TEST(TerminalLifeTest, FatalStopMessageStaysOnTheTerminalAfterExit) {
  // Ctrl+C while a line is typed is the break stop: it must arrive as a key, not as a
  // signal, and its message must still be readable once the program has gone.
  TmuxSession shell = TmuxSession::shell();
  ASSERT_TRUE(shell.waitForText("$"));
  shell.typeLine(startShowingStatus(kBinary));
  ASSERT_TRUE(reachCallSign(shell, "ndi"));
  shell.type("W1AW");
  // Typed with the line, Ctrl+C would overtake it.
  ASSERT_TRUE(shell.waitForText("CALL SIGN ? W1AW")) << shell.screenText();
  shell.sendKeys({"C-c"});
  ASSERT_TRUE(shell.waitForText(exitedWith(130))) << shell.screenText();
  EXPECT_TRUE(shell.waitForText("*Break*"));
  EXPECT_TRUE(shell.waitForText("PLEASE ENTER HOME CALL SIGN ? W1AW"));
  EXPECT_EQ(shell.format("#{cursor_flag} #{alternate_on}"), "1 0");
}

// What the program writes last, just before it ends, reaches the terminal while the
// program's screen is still shown, not only the copy left below the command line.
TEST(TerminalLifeTest, LastChangeIsDrawnBeforeTheTerminalIsGivenBack) {
  TmuxOptions recorded;
  recorded.record = true;
  TmuxSession session(program(), recorded);
  ASSERT_TRUE(reachCallSign(session, "ndi"));
  session.type("W1AW");
  ASSERT_TRUE(session.waitForText("CALL SIGN ? W1AW")) << session.screenText();
  session.sendKeys({"C-c"});
  ASSERT_EQ(session.waitForExit(), 130);
  const std::string bytes = session.recording();
  // Leaving the alternate screen, the program's own, ends what a watcher saw of it.
  const std::size_t left = bytes.rfind("\x1b[?1049l");
  ASSERT_NE(left, std::string::npos);
  EXPECT_NE(bytes.rfind("*Break*", left), std::string::npos);
}

TEST(TerminalLifeTest, SizeIsTheTerminalsWhateverLinesAndColumnsSay) {
  const std::vector<std::vector<std::string>> environments = {{"LINES=24"},
                                                              {"LINES=60", "COLUMNS=200"}};
  for (const std::vector<std::string>& environment : environments) {
    SCOPED_TRACE(environment.front());
    TmuxOptions options;
    options.environment = environment;
    TmuxSession session(program(), options);
    EXPECT_TRUE(session.waitFor(atHomeQuestion)) << session.screenText();
    EXPECT_EQ(session.row(1),
              "       ╔═══════════════════════════════════════════════════════════════╗");
    // And it follows the terminal when that changes.
    session.resize(70, 20);
    EXPECT_TRUE(session.waitForText("This one is 70 by 20")) << session.screenText();
  }
}

TEST(TerminalLifeTest, TooSmallTerminalWaitsAndKeepsTheProgramWhereItWas) {
  TmuxSession session(program());
  ASSERT_TRUE(session.waitFor(atHomeQuestion)) << session.screenText();

  session.resize(70, 20);
  ASSERT_TRUE(session.waitForText("at least 80 columns by 25 rows")) << session.screenText();
  EXPECT_TRUE(session.waitForText("This one is 70 by 20")) << session.screenText();
  // A key typed at a screen nobody can see answers nothing.
  session.type("y");
  // Narrower than the message, it breaks between words.
  session.resize(60, 20);
  EXPECT_TRUE(session.waitFor([](const std::vector<std::string>& shown) {
    return shown.size() > 1 && shown[1] == "rows.";
  })) << session.screenText();

  session.resize(80, 25);
  ASSERT_TRUE(session.waitFor(atHomeQuestion)) << session.screenText();
  std::vector<std::string> rows = session.capture();
  EXPECT_EQ(rows[0], "       ╔═══════════════════════════════════════════════════════════════╗");
  EXPECT_EQ(rows[16], "       ║     Output to Printer or Display (P/D)                        ║");

  session.type("n");
  EXPECT_TRUE(session.waitFor([](const std::vector<std::string>& shown) {
    return contains(shown[16], "(P/D) ▄");
  })) << session.screenText();
}

TEST(TerminalLifeTest, LargerTerminalShowsTheBorderColourAroundTheScreen) {
  TmuxOptions large;
  large.columns = 90;
  large.rows = 27;
  TmuxSession session(program(), large);
  ASSERT_TRUE(session.waitFor(atHomeQuestion)) << session.screenText();
  std::vector<std::string> rows = session.captureWithColours();
  ASSERT_GE(rows.size(), 27u);
  // Dark grey, the border colour of the title panel, is the terminal's bright black.
  EXPECT_TRUE(contains(rows[0], "\x1b[90m\x1b[100m")) << rows[0];
  EXPECT_TRUE(contains(rows[26], "\x1b[100m") || rows[26].empty()) << rows[26];
}

// Editing keys decoded from the terminal's sequences into the PC keys the editor knows.
TEST(TerminalKeysTest, EditingKeysReachTheLineEditor) {
  TmuxSession session(program());
  ASSERT_TRUE(reachCallSign(session, "ndi"));
  const std::string prompt = "--->  PLEASE ENTER HOME CALL SIGN ? ";

  struct Step {
    std::vector<std::string_view> keys;  // tmux key names; a text to type when alone
    bool typed;
    std::string line;  // the typed line after the step
  };
  const Step steps[] = {
      {{"W1AW"}, true, "W1AW"},
      {{"Left", "Left", "IC"}, false, "W1AW"},
      {{"X"}, true, "W1XAW"},                            // inserted
      {{"Home", "C-Left", "F1", "Up"}, false, "W1XAW"},  // error tones only
      {{"End", "BSpace"}, false, "W1XA"},
      {{"Left", "DC"}, false, "W1X"},
      {{"é"}, true, "W1Xé"},
      {{"€"}, true, "W1Xé"},  // no code page 437 character: refused with a tone
      {{"Escape"}, false, ""},
      {{"K1ABC"}, true, "K1ABC"},
      {{"Left", "Left", "C-End"}, false, "K1A"},
  };
  for (const Step& step : steps) {
    if (step.typed) {
      session.type(step.keys.front());
    } else {
      for (std::string_view key : step.keys)
        session.sendKeys({key});
    }
    std::string expected = prompt + step.line;
    while (!expected.empty() && expected.back() == ' ')
      expected.pop_back();
    EXPECT_TRUE(session.waitFor([&](const std::vector<std::string>& rows) {
      return rows.size() > 11 && rows[11].size() >= 18 && rows[11].substr(18) == expected;
    })) << "after "
        << step.keys.front() << "\n"
        << session.screenText();
  }
}

// Ctrl+C typed behind keys the line editor refuses stops the program at once: the keys
// before it are not taken, each with its error tone, so nothing typed after them reaches
// the line either.
TEST(TerminalKeysTest, CtrlCTypedAheadOfRefusedKeysStopsBeforeThem) {
  TmuxSession shell = TmuxSession::shell();
  ASSERT_TRUE(shell.waitForText("$"));
  shell.typeLine(startShowingStatus(kBinary));
  ASSERT_TRUE(reachCallSign(shell, "ndi"));
  std::vector<std::string> keys(50, "F1");
  keys.insert(keys.end(), {"D", "E", "F", "C-c"});
  shell.sendKeys(keys);
  // Long enough for the refused keys' tones, had they been sounded.
  ASSERT_TRUE(shell.waitForText(exitedWith(130), 20s)) << shell.screenText();
  EXPECT_TRUE(shell.waitForText("*Break*")) << shell.screenText();
  const std::string screen = shell.screenText();
  EXPECT_TRUE(contains(screen, "PLEASE ENTER HOME CALL SIGN ?")) << screen;
  EXPECT_FALSE(contains(screen, "CALL SIGN ? DEF")) << screen;
}

TEST(TerminalHarnessTest, ReplayKeepsRowsThatScrolledOffTheAlternateScreen) {
  TmuxOptions recorded;
  recorded.record = true;
  TmuxSession session("tput smcup; seq 1 60; sleep 0.2; tput rmcup", recorded);
  ASSERT_EQ(session.waitForExit(), 0);
  EXPECT_FALSE(contains(session.screenText(), "60"));  // gone with the alternate screen
  std::vector<std::string> history = session.replayedHistory();
  std::string joined = "\n";
  for (const std::string& line : history)
    joined += line + "\n";
  EXPECT_TRUE(contains(joined, "\n1\n2\n3\n")) << joined;
  EXPECT_TRUE(contains(joined, "\n59\n60\n")) << joined;
}

}  // namespace
}  // namespace beam::testing
