// Keys in a real terminal that must never be lost or misread: bytes that are not UTF-8,
// escape sequences, a stop and the shell's fg, pastes, keys held or typed ahead.
#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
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
// Row 25 while the listing runs.
const std::string kPauseHint = "Press `P' to PAUSE : Any key to continue";
const std::string kHomeQuestion = "Change Home Location (Y/N) \u2584";
const std::string kOutputQuestion = "Output to Printer or Display (P/D) \u2584";
const std::string kScopeQuestion = "Listing for International, U.S., or Both (I/U/B) \u2584";
const std::string kClosingPrompt =
    "PRESS `A' FOR ANOTHER RUN OR `E' TO END OR `C' TO END WITH COMPASS";

TmuxSession program() {
  return TmuxSession("exec " + shellQuoted(kBinary));
}

// The rows run together: a typed line that wraps reads as one text.
std::string runTogether(const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& row : rows)
    text += row;
  return text;
}

TEST(KeyboardBytesTest, AByteThatIsNotUtf8LosesNoKeyAfterIt) {
  TmuxSession session = program();
  ASSERT_TRUE(reachCallSign(session, "NDI"));
  // A C1 byte alone: refused with the error tone, the 36 letters behind it taken.
  const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJ";
  session.sendBytes("C\x80" + letters);
  EXPECT_TRUE(session.waitFor([&](const auto& rows) {
    return contains(runTogether(rows), kCallSignPrompt + "C" + letters);
  })) << session.screenText();
  session.sendKeys({"Escape"});
  EXPECT_TRUE(session.waitFor([&](const auto& rows) {
    return runTogether(rows).ends_with("CALL SIGN ?");
  })) << session.screenText();

  // A Latin-1 é, shown as the character it is, and the Enter behind it taken.
  session.sendBytes("AB\xe9\r");
  EXPECT_TRUE(session.waitForText(kHeader + "AB\u00e9")) << session.screenText();
}

TEST(KeyboardBytesTest, AByteThatIsNotUtf8BeforeAnAnswerKeepsTheAnswer) {
  TmuxSession session = program();
  ASSERT_TRUE(session.waitForText(kHomeQuestion)) << session.screenText();
  // The é is no answer to the question; the N behind it is.
  session.sendBytes("\xe9N");
  EXPECT_TRUE(session.waitForText(kOutputQuestion)) << session.screenText();
}

TEST(KeyboardBytesTest, ACharacterSplitAcrossWritesIsStillOneCharacter) {
  TmuxSession session = program();
  ASSERT_TRUE(reachCallSign(session, "NDI"));
  session.sendBytes("K\xc3");
  // However long the rest takes, as long as nothing else comes between.
  std::this_thread::sleep_for(100ms);
  session.sendBytes("\xa9Z\r");
  EXPECT_TRUE(session.waitForText(kHeader + "K\u00e9Z")) << session.screenText();
}

// A paste far longer than the call sign can hold: the characters past its 255 go with
// one error tone (or a few, as the paste comes in), and its Enter acts at once, not after
// a tone for each of them.
class KeyboardPasteTest : public ::testing::TestWithParam<int> {};

TEST_P(KeyboardPasteTest, APasteIntoAFullLineIsTakenAtOnce) {
  TmuxSession session = program();
  ASSERT_TRUE(reachCallSign(session, "NDI"));
  std::string text;
  for (int i = 0; i < GetParam(); ++i)
    text += static_cast<char>('A' + i % 26);
  session.paste(text + "\n");
  // A tone for each would take a minute for 600 characters, hours for 100,000.
  EXPECT_TRUE(session.waitForText(kPauseHint, 10s)) << session.screenText();
}

INSTANTIATE_TEST_SUITE_P(Lengths, KeyboardPasteTest, ::testing::Values(600, 100'000));

// Stopped in an interactive shell, which takes the terminal and leaves its own modes on
// it, then brought back with fg: the program's modes and its whole screen come back, so
// a single key answers again without Enter. Stopped from outside (SIGSTOP, SIGTSTP) or
// by Ctrl+Z, which the program turns into a stop of its own.
enum class StopBy { Sigstop, Sigtstp, CtrlZ };

class KeyboardStopTest : public ::testing::TestWithParam<StopBy> {};

TEST_P(KeyboardStopTest, ContinuedAfterAStopTakesTheTerminalBack) {
  TemporaryDirectory directory;
  std::string pidFile = shellQuoted((directory.path() / "pid").string());
  TmuxSession shell = TmuxSession::shell();
  ASSERT_TRUE(shell.waitForText("$"));
  shell.typeLine("sh -c " + shellQuoted("echo $$ > " + pidFile + "; exec " + shellQuoted(kBinary)));
  ASSERT_TRUE(shell.waitForText(kHomeQuestion)) << shell.screenText();
  const std::vector<std::string> panel = shell.capture();
  int pid = std::stoi(directory.read("pid"));

  switch (GetParam()) {
    case StopBy::Sigstop:
      ASSERT_EQ(::kill(pid, SIGSTOP), 0);
      break;
    case StopBy::Sigtstp:
      ASSERT_EQ(::kill(pid, SIGTSTP), 0);
      break;
    case StopBy::CtrlZ:
      shell.sendKeys({"C-z"});
      break;
  }
  ASSERT_TRUE(shell.waitForText("Stopped")) << shell.screenText();
  shell.typeLine("fg");
  EXPECT_TRUE(shell.waitFor([&](const auto& rows) { return rows == panel; })) << shell.screenText();
  shell.type("N");
  EXPECT_TRUE(shell.waitForText(kOutputQuestion)) << shell.screenText();
  EXPECT_FALSE(contains(shell.screenText(), "Stopped")) << shell.screenText();
}

INSTANTIATE_TEST_SUITE_P(Stops, KeyboardStopTest,
                         ::testing::Values(StopBy::Sigstop, StopBy::Sigtstp, StopBy::CtrlZ),
                         [](const auto& info) {
                           switch (info.param) {
                             case StopBy::Sigstop:
                               return "Sigstop";
                             case StopBy::Sigtstp:
                               return "Sigtstp";
                             case StopBy::CtrlZ:
                               break;
                           }
                           return "CtrlZ";
                         });

// Keys as a terminal sends them, under the two terminal types users meet in tmux: the
// editing keys and the keypad as escape sequences, pastes marked and unmarked, the bell
// of a refused key, keys held during the listing, keys typed after the end, stops.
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

}  // namespace
}  // namespace beam::testing
