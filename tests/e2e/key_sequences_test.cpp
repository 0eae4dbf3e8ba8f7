// Keys as a terminal sends them, under the two terminal types users meet in tmux: the
// editing keys and the keypad as escape sequences, pastes marked and unmarked, the bell
// of a refused key, keys held during the listing, keys typed after the end, Ctrl+Z.
#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/temporary_directory.h"
#include "support/terminal_text.h"
#include "support/title_questions.h"
#include "support/tmux_session.h"

namespace beam::testing {
namespace {

using namespace std::chrono_literals;

const std::string kBinary = BEAM_BINARY;
const std::string kCallSignPrompt = "--->  PLEASE ENTER HOME CALL SIGN ? ";
const std::string kHeader = "ANTENNA BEAM HEADINGS AND DISTANCE FOR : ";
const std::string kScopeQuestion = "Listing for International, U.S., or Both (I/U/B) \u2584";
const std::string kClosingPrompt =
    "PRESS `A' FOR ANOTHER RUN OR `E' TO END OR `C' TO END WITH COMPASS";

std::string programUnder(const std::string& type) {
  return "env TERM=" + type + " " + shellQuoted(kBinary);
}

// The clock ticks of processor time the process has used so far.
long cpuTicks(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The fields after the command's name, which is in parentheses: utime is the 12th.
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  long ticks = 0;
  for (int i = 1; i <= 13 && fields >> field; ++i) {
    if (i == 12 || i == 13) ticks += std::stol(field);
  }
  return ticks;
}

// Whether the process uses (almost) no processor time over a second.
bool idles(int pid) {
  const long before = cpuTicks(pid);
  std::this_thread::sleep_for(1s);
  // A tick or two for the waits' own wake-ups at most; a spinning loop takes a hundred.
  return cpuTicks(pid) - before <= 5;
}

class KeySequencesTest : public ::testing::TestWithParam<std::string> {
 protected:
  TmuxSession session{"exec " + programUnder(GetParam())};

  int countOnScreen(std::string_view text) const {
    int count = 0;
    for (const std::string& row : session.capture())
      count += contains(row, text) ? 1 : 0;
    return count;
  }
};

// Home and End in their CSI ~ forms under xterm-256color, Shift and Ctrl with the arrows
// under screen: each a key, none of them text. Home and Ctrl+Left only ring the bell.
TEST_P(KeySequencesTest, EditingKeysActAsKeys) {
  ASSERT_TRUE(reachCallSign(session, "NDI"));
  const int bellsBefore = session.bells();
  session.type("ABD");
  session.sendKeys({"S-Left"});
  session.type("C");
  session.sendKeys({"Home"});
  EXPECT_TRUE(session.waitForBells(bellsBefore + 1)) << session.bells();
  session.sendKeys({"C-Left"});
  EXPECT_TRUE(session.waitForBells(bellsBefore + 2)) << session.bells();
  session.sendKeys({"End"});
  session.type("E");
  EXPECT_TRUE(session.waitForText(kCallSignPrompt + "ABCE")) << session.screenText();
  session.sendKeys({"Enter"});
  EXPECT_TRUE(session.waitForText(kHeader + "ABCE")) << session.screenText();
}

// Sequences that are no key vanish whole, however they look; so does the end of a paste
// that never began, left by a program that turned the marks on.
TEST_P(KeySequencesTest, SequencesThatAreNoKeyVanishWhole) {
  ASSERT_TRUE(reachCallSign(session, "NDI"));
  session.sendBytes("AB\x1b[99~\x1b[1;2;3m\x1bOz\x1b[M !!\x1b[<0;10;5M\x1b[I\x1b[201~C");
  // A decomposed accent is the character the table has; Alt and a letter only rings.
  session.sendBytes("e\xcc\x81");
  const int bellsBefore = session.bells();
  session.sendBytes("\x1bx");
  EXPECT_TRUE(session.waitForBells(bellsBefore + 1));
  session.sendKeys({"Enter"});
  EXPECT_TRUE(session.waitForText(kHeader + "ABC\u00e9")) << session.screenText();
}

// Characters the program's character set lacks, typed ahead together: one bell, and
// the keys behind them taken at once rather than a silent tone for each.
TEST_P(KeySequencesTest, CharactersTheTableLacksCostOneBell) {
  ASSERT_TRUE(reachCallSign(session, "NDI"));
  const int bellsBefore = session.bells();
  std::string text;
  for (int i = 0; i < 100; ++i)
    text += "\u6771";
  session.sendBytes(text + "Z\r");
  EXPECT_TRUE(session.waitForText(kHeader + "Z")) << session.screenText();
  EXPECT_TRUE(session.waitForBells(bellsBefore + 1));
}

// A paste whose end mark never comes ends once the input goes quiet: keys typed after
// it edit the line again.
TEST_P(KeySequencesTest, APasteWithoutItsEndEndsWhenTheInputGoesQuiet) {
  ASSERT_TRUE(reachCallSign(session, "NDI"));
  session.sendBytes("\x1b[200~AB\r");
  EXPECT_TRUE(session.waitForText(kCallSignPrompt + "AB")) << session.screenText();
  std::this_thread::sleep_for(1500ms);
  session.sendBytes("C\r");
  EXPECT_TRUE(session.waitForText(kHeader + "ABC")) << session.screenText();
}

// The keypad in application mode: its digits are digits and its Enter takes the line.
TEST_P(KeySequencesTest, TheKeypadTypesWhatItShows) {
  ASSERT_TRUE(reachCallSign(session, "NDI"));
  session.type("W");
  session.sendKeys({"KP1", "KP5", "KP2", "KPEnter"});
  EXPECT_TRUE(session.waitForText(kHeader + "W152")) << session.screenText();
}

// 100 KB at the scope question, marked as a paste and not: over at once with one bell
// each, the program idle after it, and the answer typed next taken.
TEST_P(KeySequencesTest, APasteAtAQuestionIsOneWrongAnswer) {
  ASSERT_TRUE(session.waitForText("(Y/N) \u2584")) << session.screenText();
  session.type("ND");
  ASSERT_TRUE(session.waitForText(kScopeQuestion)) << session.screenText();
  const int bellsBefore = session.bells();
  const std::string text(100'000, 'x');
  session.pasteMarked(text);
  EXPECT_TRUE(session.waitForBells(bellsBefore + 1));
  EXPECT_TRUE(idles(session.panePid()));
  EXPECT_EQ(session.bells(), bellsBefore + 1);

  session.paste(text);
  EXPECT_TRUE(session.waitForBells(bellsBefore + 2));
  EXPECT_TRUE(idles(session.panePid()));
  // Unmarked, the paste may reach the program in a few pieces: a bell for each at most.
  EXPECT_LE(session.bells(), bellsBefore + 5);
  session.type("I");
  EXPECT_TRUE(session.waitForText("PLEASE ENTER HOME CALL SIGN ?")) << session.screenText();
}

// The error tone of a refused key is a bell: Up does nothing in a line.
TEST_P(KeySequencesTest, ARefusedKeyRingsTheBell) {
  ASSERT_TRUE(reachCallSign(session, "NDI"));
  const int bellsBefore = session.bells();
  session.sendKeys({"Up"});
  EXPECT_TRUE(session.waitForBells(bellsBefore + 1));
}

// A key held while the listing scrolls is taken there: the closing prompt comes once,
// with its one bell, and waits.
TEST_P(KeySequencesTest, KeysHeldDuringTheListingAreTakenThere) {
  ASSERT_TRUE(reachCallSign(session, "NDI"));
  session.typeLine("W1AW");
  ASSERT_TRUE(session.waitForText(kHeader + "W1AW")) << session.screenText();
  // Far more than the listing has rows, as a key held down gives them.
  for (int burst = 0; burst < 20 && !contains(session.screenText(), kClosingPrompt); ++burst) {
    session.sendKeys(std::vector<std::string>(100, "x"));
    std::this_thread::sleep_for(100ms);
  }
  ASSERT_TRUE(session.waitForText(kClosingPrompt, 30s)) << session.screenText();
  const int bellsAtThePrompt = session.bells();
  EXPECT_TRUE(idles(session.panePid()));
  EXPECT_EQ(countOnScreen(kClosingPrompt), 1) << session.screenText();
  EXPECT_EQ(session.bells(), bellsAtThePrompt);
  session.type("E");
  EXPECT_EQ(session.waitForExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Terminals, KeySequencesTest, ::testing::Values("xterm-256color", "screen"),
                         [](const auto& info) {
                           std::string name = info.param;
                           std::erase(name, '-');
                           return name;
                         });

// The paste marks are asked for while the program runs and turned off when it ends,
// by the break stop (as by any end through the console) or by a termination signal.
TEST(PasteMarksTest, AreOffOnEveryWayOut) {
  for (bool bySignal : {false, true}) {
    SCOPED_TRACE(bySignal ? "SIGTERM" : "Ctrl+C");
    TmuxOptions options;
    options.record = true;
    TmuxSession session("exec " + programUnder("xterm-256color"), options);
    ASSERT_TRUE(reachCallSign(session, "NDI"));
    if (bySignal) {
      ASSERT_EQ(::kill(session.panePid(), SIGTERM), 0);
    } else {
      session.sendKeys({"C-c"});
    }
    ASSERT_TRUE(session.waitForExit());
    const std::string bytes = session.recording();
    const std::size_t on = bytes.find("\x1b[?2004h");
    ASSERT_NE(on, std::string::npos);
    const std::size_t off = bytes.rfind("\x1b[?2004l");
    ASSERT_NE(off, std::string::npos);
    EXPECT_GT(off, bytes.rfind("\x1b[?2004h"));
  }
}

// Keys typed behind the last answer go with the program: none reaches the shell.
TEST(KeysAtTheEndTest, TypeAheadAfterTheLastAnswerDoesNotReachTheShell) {
  TmuxSession shell = TmuxSession::shell();
  ASSERT_TRUE(shell.waitForText("$"));
  shell.typeLine(programUnder("xterm-256color"));
  ASSERT_TRUE(reachCallSign(shell, "NDI"));
  shell.typeLine("W1AW");
  ASSERT_TRUE(shell.waitForText(kClosingPrompt, 30s)) << shell.screenText();
  shell.sendBytes("eecho LEAKED\r");
  // The shell's prompt again, below the program's last screen, and nothing after it.
  ASSERT_TRUE(shell.waitFor([](const auto& rows) { return !rows.empty() && rows.back() == "$"; }))
      << shell.screenText();
  std::this_thread::sleep_for(300ms);
  EXPECT_FALSE(contains(shell.captureHistory(), "LEAKED")) << shell.screenText();
}

// Ctrl+Z in a typed line, or SIGTSTP from outside: the shell gets the terminal, fg
// brings the whole screen back, and the line goes on where it was.
class StopTest : public ::testing::TestWithParam<bool> {};

TEST_P(StopTest, TheShellGetsTheTerminalAndFgBringsTheScreenBack) {
  const bool fromOutside = GetParam();
  TemporaryDirectory directory;
  const std::string pidFile = shellQuoted((directory.path() / "pid").string());
  TmuxSession shell = TmuxSession::shell();
  ASSERT_TRUE(shell.waitForText("$"));
  shell.typeLine("sh -c " +
                 shellQuoted("echo $$ > " + pidFile + "; exec " + programUnder("screen")));
  ASSERT_TRUE(reachCallSign(shell, "NDI"));
  shell.type("AB");
  ASSERT_TRUE(shell.waitForText(kCallSignPrompt + "AB")) << shell.screenText();
  const std::vector<std::string> screen = shell.capture();
  if (fromOutside) {
    ASSERT_EQ(::kill(std::stoi(directory.read("pid")), SIGTSTP), 0);
  } else {
    shell.sendKeys({"C-z"});
  }
  ASSERT_TRUE(shell.waitForText("Stopped")) << shell.screenText();
  shell.typeLine("fg");
  EXPECT_TRUE(shell.waitFor([&](const auto& rows) { return rows == screen; }))
      << shell.screenText();
  shell.type("C");
  shell.sendKeys({"Enter"});
  EXPECT_TRUE(shell.waitForText(kHeader + "ABC")) << shell.screenText();
}

INSTANTIATE_TEST_SUITE_P(Stops, StopTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "SigTstp" : "CtrlZ"; });

}  // namespace
}  // namespace beam::testing
