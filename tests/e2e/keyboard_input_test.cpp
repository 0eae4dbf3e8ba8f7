// Keys in a real terminal that must never be lost or misread: bytes that are not UTF-8,
// a stop from outside and the shell's fg, a paste far longer than a line.
#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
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
// Row 25 while the listing runs.
const std::string kPauseHint = "Press `P' to PAUSE : Any key to continue";
const std::string kHomeQuestion = "Change Home Location (Y/N) \u2584";
const std::string kOutputQuestion = "Output to Printer or Display (P/D) \u2584";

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

// Stopped from outside in an interactive shell, which takes the terminal and leaves its
// own modes on it, then brought back with fg: the program's modes and its whole screen
// come back, so a single key answers again without Enter.
TEST(KeyboardStopTest, ContinuedAfterAnOutsideStopTakesTheTerminalBack) {
  TemporaryDirectory directory;
  std::string pidFile = shellQuoted((directory.path() / "pid").string());
  TmuxSession shell = TmuxSession::shell();
  ASSERT_TRUE(shell.waitForText("$"));
  shell.typeLine("sh -c " + shellQuoted("echo $$ > " + pidFile + "; exec " + shellQuoted(kBinary)));
  ASSERT_TRUE(shell.waitForText(kHomeQuestion)) << shell.screenText();
  const std::vector<std::string> panel = shell.capture();
  int pid = std::stoi(directory.read("pid"));

  ASSERT_EQ(::kill(pid, SIGSTOP), 0);
  ASSERT_TRUE(shell.waitForText("Stopped")) << shell.screenText();
  shell.typeLine("fg");
  EXPECT_TRUE(shell.waitFor([&](const auto& rows) { return rows == panel; })) << shell.screenText();
  shell.type("N");
  EXPECT_TRUE(shell.waitForText(kOutputQuestion)) << shell.screenText();
  EXPECT_FALSE(contains(shell.screenText(), "Stopped")) << shell.screenText();
}

}  // namespace
}  // namespace beam::testing
