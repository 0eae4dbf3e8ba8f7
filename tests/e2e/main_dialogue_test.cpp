// What a person sees of the main dialogue on a real terminal: the title panel in its
// colours, the answer markers, the beeps, the closing prompt and the three ways out.
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "console/pc_palette.h"
#include "dialogue/main_dialogue.h"
#include "support/temporary_directory.h"
#include "support/terminal_text.h"
#include "support/title_panel.h"
#include "support/title_questions.h"
#include "support/tmux_session.h"

namespace beam::testing {
namespace {

using namespace std::chrono_literals;

const std::string kBinary = BEAM_BINARY;
const std::string kClosingPrompt{MainDialogue::kClosingPrompt};
// A U.S. run for the District of Columbia alone: its pauses and a handful of rows.
constexpr std::chrono::milliseconds kShortRunDeadline = 20s;

// Terminal colour numbers of the PC colours on the panel.
const int kLightCyan = terminalColour(pc_colour::kLightCyan);
const int kLightBlue = terminalColour(pc_colour::kLightBlue);
const int kLightGreen = terminalColour(pc_colour::kLightGreen);
const int kBlue = terminalColour(pc_colour::kBlue);
const int kBlack = terminalColour(pc_colour::kBlack);

// The whole screen at the home question: the panel and three empty rows below it.
const std::vector<std::string> kTitlePanel = [] {
  std::vector<std::string> rows(kBuiltInTitlePanel.begin(), kBuiltInTitlePanel.end());
  rows.resize(25);
  return rows;
}();

// The glyph at row r, column c (from 1) is the marker.
TmuxSession::Condition markerAt(int r, int c) {
  return [r, c](const std::vector<std::string>& rows) {
    return static_cast<int>(rows.size()) >= r && glyphAt(rows[r - 1], c) == "▄";
  };
}

int countOf(const std::vector<std::string>& rows, const std::string& text) {
  int count = 0;
  for (const std::string& row : rows)
    count += row == text;
  return count;
}

const StyledCell& cellAt(const std::vector<std::vector<StyledCell>>& cells, int r, int c) {
  static const StyledCell kNone{};
  if (r > static_cast<int>(cells.size()) || c > static_cast<int>(cells[r - 1].size())) {
    return kNone;
  }
  return cells[r - 1][c - 1];
}

// The foreground colour of every non-blank cell from column `from` to `to` of a row.
std::vector<int> foregroundsOf(const TmuxSession& session, int r, int from, int to) {
  std::vector<std::vector<StyledCell>> cells = session.captureStyled();
  std::vector<int> colours;
  for (int c = from; c <= to; ++c) {
    const StyledCell& cell = cellAt(cells, r, c);
    if (cell.glyph != " " && !cell.glyph.empty()) colours.push_back(cell.foreground);
  }
  return colours;
}

bool allAre(const std::vector<int>& colours, int colour) {
  if (colours.empty()) return false;
  for (int c : colours) {
    if (c != colour) return false;
  }
  return true;
}

struct MainDialogueTest : ::testing::Test {
  // Waits for the title panel's first question.
  void awaitPanel(TmuxSession& session) {
    ASSERT_TRUE(session.waitFor(markerAt(15, 41))) << session.screenText();
  }

  // From the home question to the closing prompt of a Display run for one state.
  void runShortListing(TmuxSession& session) {
    session.type("nd");
    ASSERT_TRUE(session.waitFor(markerAt(19, 63))) << session.screenText();
    session.type("u");
    ASSERT_TRUE(session.waitForText("PLEASE ENTER HOME CALL SIGN ?")) << session.screenText();
    session.typeLine("W3DC");
    ASSERT_TRUE(session.waitForText("52 = ALL STATES", kShortRunDeadline)) << session.screenText();
    session.typeLine("9");
    ASSERT_TRUE(session.waitForText(kClosingPrompt, kShortRunDeadline)) << session.screenText();
  }
};

TEST_F(MainDialogueTest, TitlePanelQuestionsMarkersAndBeeps) {
  TmuxSession session("exec " + shellQuoted(kBinary));
  awaitPanel(session);
  EXPECT_EQ(session.capture(), kTitlePanel);

  // Panel light cyan on black, the home position's values light blue.
  std::vector<std::vector<StyledCell>> cells = session.captureStyled();
  EXPECT_EQ(cellAt(cells, 1, 8).glyph, "╔");
  EXPECT_EQ(cellAt(cells, 1, 8).foreground, kLightCyan);
  EXPECT_EQ(cellAt(cells, 1, 8).background, kBlack);
  EXPECT_TRUE(allAre(foregroundsOf(session, 9, 8, 37), kLightCyan));
  EXPECT_TRUE(allAre(foregroundsOf(session, 9, 39, 64), kLightBlue));
  EXPECT_TRUE(allAre(foregroundsOf(session, 10, 39, 64), kLightBlue));
  EXPECT_TRUE(allAre(foregroundsOf(session, 12, 25, 43), kLightBlue));
  EXPECT_TRUE(allAre(foregroundsOf(session, 15, 41, 41), kLightCyan));
  EXPECT_TRUE(allAre(foregroundsOf(session, 22, 8, 72), kLightCyan));

  // A beep comes with the panel and before each further question.
  ASSERT_TRUE(session.waitForBells(1));
  int bells = session.bells();
  session.type("n");
  ASSERT_TRUE(session.waitFor(markerAt(17, 49))) << session.screenText();
  EXPECT_TRUE(session.waitForBells(bells + 1));
  session.type("d");
  ASSERT_TRUE(session.waitFor(markerAt(19, 63))) << session.screenText();
  EXPECT_TRUE(session.waitForBells(bells + 2));

  // A wrong key at the scope question, with a character or without, beeps and waits.
  session.type("x");
  EXPECT_TRUE(session.waitForBells(bells + 3));
  session.sendKeys({"F1"});
  EXPECT_TRUE(session.waitForBells(bells + 4));
  std::vector<std::string> rows = session.capture();
  EXPECT_EQ(rows[18], "       ║     Listing for International, U.S., or Both (I/U/B) ▄        ║");
  EXPECT_EQ(rows[14], kTitlePanel[14]);
  EXPECT_EQ(rows[16], "       ║     Output to Printer or Display (P/D) ▄                      ║");

  session.type("i");
  ASSERT_TRUE(session.waitForText("PLEASE ENTER HOME CALL SIGN ?")) << session.screenText();
  EXPECT_EQ(session.row(12), "                  --->  PLEASE ENTER HOME CALL SIGN ?");
  EXPECT_TRUE(allAre(foregroundsOf(session, 12, 19, 53), kBlue));
}

TEST_F(MainDialogueTest, AnotherRunStartsAgainFromTheBuiltInHomePosition) {
  TmuxSession session("exec " + shellQuoted(kBinary));
  awaitPanel(session);

  session.type("y");
  ASSERT_TRUE(session.waitForText("PLEASE ENTER NEW HOME LATITUDE")) << session.screenText();
  session.typeLine("40,47,N");
  ASSERT_TRUE(session.waitForText("PLEASE ENTER NEW HOME LONGITUDE")) << session.screenText();
  session.typeLine("73,58,W");
  ASSERT_TRUE(session.waitForText("PLEASE ENTER THE NAME OF THIS LOCATION"))
      << session.screenText();
  session.typeLine("NEW YORK");
  awaitPanel(session);
  EXPECT_EQ(session.row(9),
            "       ║     CURRENT HOME LATITUDE  =  40  Degrees, 47 Minutes N       ║");
  EXPECT_EQ(session.row(12),
            "       ║     LOCATION = NEW YORK                                       ║");
  // Drawn again after the entry: the panel light green, the values light blue.
  EXPECT_TRUE(allAre(foregroundsOf(session, 9, 8, 37), kLightGreen));
  EXPECT_TRUE(allAre(foregroundsOf(session, 9, 39, 64), kLightBlue));

  runShortListing(session);
  if (HasFatalFailure()) return;

  // A wrong key at the closing prompt: an empty line, the prompt again, a beep.
  int bells = session.bells();
  session.type("x");
  EXPECT_TRUE(session.waitFor([](const std::vector<std::string>& rows) {
    return countOf(rows, kClosingPrompt) == 2;
  })) << session.screenText();
  EXPECT_TRUE(session.waitForBells(bells + 1));

  session.type("a");
  awaitPanel(session);
  EXPECT_EQ(session.capture(), kTitlePanel);
  EXPECT_TRUE(allAre(foregroundsOf(session, 9, 8, 37), kLightCyan));
}

TEST_F(MainDialogueTest, EndLeavesTheLastScreenAndARestoredTerminal) {
  TmuxSession shell = TmuxSession::shell();
  ASSERT_TRUE(shell.waitForText("$"));
  shell.typeLine(startShowingStatus(kBinary, true));
  awaitPanel(shell);
  runShortListing(shell);
  if (HasFatalFailure()) return;

  shell.type("e");
  ASSERT_TRUE(shell.waitForText(exitedWith(0))) << shell.screenText();
  EXPECT_TRUE(shell.waitForText(kModesBack)) << shell.screenText();
  EXPECT_EQ(shell.format("#{cursor_flag} #{alternate_on}"), "1 0");
  // The listing and its closing prompt stay readable above the shell's prompt.
  std::string screen = shell.screenText();
  EXPECT_TRUE(contains(screen, kClosingPrompt)) << screen;
  EXPECT_TRUE(contains(screen, "DIST. OF COLUMBIA")) << screen;
}

TEST_F(MainDialogueTest, FatalStopMessageIsStillOnTheTerminalAfterExit) {
  // A spooler socket where nothing listens: the printer is unavailable.
  const TemporaryDirectory nowhere("beam-no-spooler");
  TmuxOptions options;
  options.environment = {"CUPS_SERVER=" + nowhere.socket().string()};
  TmuxSession shell = TmuxSession::shell(options);
  ASSERT_TRUE(shell.waitForText("$"));
  shell.typeLine(startShowingStatus(kBinary));
  ASSERT_TRUE(reachCallSign(shell, "npi"));
  shell.typeLine("HZ1AB");
  ASSERT_TRUE(shell.waitForText(exitedWith(1))) << shell.screenText();
  std::vector<std::string> rows = shell.capture();
  bool shown = false;
  for (const std::string& row : rows)
    shown = shown || (row.starts_with("Device Unavailable at address ") && row.size() == 39);
  EXPECT_TRUE(shown) << shell.screenText();
  EXPECT_EQ(shell.format("#{cursor_flag} #{alternate_on}"), "1 0");
}

}  // namespace
}  // namespace beam::testing
