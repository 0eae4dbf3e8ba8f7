// A run ended with C at the closing prompt: the compass is drawn and stays on the
// terminal after the program has gone, with the shell's prompt under it.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "dialogue/main_dialogue.h"
#include "support/title_questions.h"
#include "support/tmux_session.h"

namespace beam::testing {
namespace {

using namespace std::chrono_literals;

const std::string kClosingPrompt{MainDialogue::kClosingPrompt};

// A U.S. listing of the District of Columbia alone: its pauses and a handful of rows.
constexpr std::chrono::milliseconds kListingDeadline{20s};

bool startsWith(const std::string& text, std::string_view start) {
  return text.compare(0, start.size(), start) == 0;
}

// The last row of the history that begins with the text, or the history's size.
std::size_t lastRowStarting(const std::vector<std::string>& rows, std::string_view start) {
  for (std::size_t i = rows.size(); i-- > 0;) {
    if (startsWith(rows[i], start)) return i;
  }
  return rows.size();
}

TEST(CompassEndTest, PictureStaysOnTheTerminalAfterTheProgramEnds) {
  TmuxSession shell = TmuxSession::shell();
  ASSERT_TRUE(shell.waitForText("$"));
  shell.typeLine(startShowingStatus(BEAM_BINARY));
  ASSERT_TRUE(reachCallSign(shell, "NDU"));
  shell.typeLine("VU2ABC");
  ASSERT_TRUE(shell.waitForText("52 = ALL STATES", kListingDeadline)) << shell.screenText();
  shell.typeLine("9");
  ASSERT_TRUE(shell.waitForText(kClosingPrompt, kListingDeadline)) << shell.screenText();

  shell.type("C");
  ASSERT_TRUE(shell.waitForText(exitedWith(0))) << shell.screenText();
  ASSERT_TRUE(shell.waitFor([](const std::vector<std::string>& rows) {
    return !rows.empty() && rows.back() == "$";
  })) << shell.screenText();

  std::vector<std::string> rows = shell.captureHistory();
  std::size_t top = lastRowStarting(rows, "COMPASS");
  ASSERT_LT(top + 23, rows.size()) << shell.screenText();
  auto picture = [&](int r) { return rows[top + r - 1]; };
  EXPECT_EQ(picture(1), "COMPASS" + std::string(65, ' ') + "VU2ABC");
  EXPECT_EQ(picture(2), std::string(39, ' ') + "N = 0/360 Degrees");
  EXPECT_EQ(picture(4),
            R"(      NW = 315 Degrees \               |               / NE = 45 Degrees)");
  EXPECT_EQ(picture(12),
            "W = 270 Degrees -----------------------█------------------------ E = 90 Degrees");
  EXPECT_EQ(picture(20),
            R"(      SW = 225 Degrees /               |               \ SE = 135 Degrees)");
  EXPECT_EQ(picture(22), "THE END" + std::string(32, ' ') + "S = 180 Degrees");
  // Nothing of the program after its picture: the shell takes over right below it.
  EXPECT_EQ(picture(23), exitedWith(0));
  EXPECT_EQ(picture(24), "$");

  // The terminal is given back: cursor shown, the main screen in use.
  EXPECT_EQ(shell.format("#{cursor_flag} #{alternate_on}"), "1 0");
  // Dark grey, the centre block's colour, is the terminal's bright black.
  bool centreInDarkGrey = false;
  for (const std::string& row : shell.captureWithColours())
    centreInDarkGrey = centreInDarkGrey || row.find("\x1b[90m█") != std::string::npos;
  EXPECT_TRUE(centreInDarkGrey) << shell.screenText();
}

// The finished picture, "THE END" included, is drawn on the program's own screen before
// the terminal is given back: someone watching sees it whole, not only the copy below
// the command line.
TEST(CompassEndTest, TheEndIsDrawnBeforeTheTerminalIsGivenBack) {
  TmuxOptions recorded;
  recorded.record = true;
  TmuxSession session("exec " + shellQuoted(BEAM_BINARY), recorded);
  // A U.S. run for the District of Columbia alone reaches the closing prompt soon.
  ASSERT_TRUE(reachCallSign(session, "NDU"));
  session.typeLine("W3DC");
  ASSERT_TRUE(session.waitForText("52 = ALL STATES", kListingDeadline)) << session.screenText();
  session.typeLine("9");
  ASSERT_TRUE(session.waitForText(kClosingPrompt, kListingDeadline)) << session.screenText();
  session.type("C");
  ASSERT_EQ(session.waitForExit(), 0);
  const std::string bytes = session.recording();
  const std::size_t left = bytes.rfind("\x1b[?1049l");
  ASSERT_NE(left, std::string::npos);
  EXPECT_NE(bytes.rfind("THE END", left), std::string::npos);
}

}  // namespace
}  // namespace beam::testing
