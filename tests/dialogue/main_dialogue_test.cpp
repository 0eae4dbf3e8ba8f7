/*
 * Scripts key presses into the whole program running without a terminal, then checks the screen,
 * the bell count, the printer port's bytes and the exit status. Keys wait in a queue of batches,
 * and the terminal's idle callback releases one batch each time the program waits. When the queue
 * runs dry at a question, play() returns no status and the screen stays as that question left it,
 * which is how the tests look at a dialogue midway. A script that ends with E at the closing
 * prompt returns the orderly status instead.
 */
#include "dialogue/main_dialogue.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/pc_palette.h"
#include "process/exit_status.h"
#include "report/listing_pace.h"
#include "support/headless_program.h"
#include "support/title_panel.h"

namespace beam {
namespace {

// Indexed from 0, while screen rows count from 1, so row r is compared with kPanel[r - 1].
const auto& kPanel = testing::kBuiltInTitlePanel;

// The one place the tests spell the closing prompt out; the others use the constant.
constexpr std::string_view kPrompt =
    "PRESS `A' FOR ANOTHER RUN OR `E' TO END OR `C' TO END WITH COMPASS";

// The whole program, headless. Keys are handed over one at a time, each only once the
// program waits for a key, so the listing's pause-key poll never swallows one meant for
// a later question.
struct Program : testing::HeadlessProgram {
  // Each handed over at one wait: a single key, or keys typed ahead together.
  std::deque<std::vector<PcKey>> typed;

  // The callback captures this, so a Program has to stay where it was constructed. With nothing
  // queued it returns without giving a key.
  Program() {
    terminal.onIdle([this] {
      if (typed.empty()) return;
      if (typed.front().size() == 1) {
        terminal.press(typed.front().front());
      } else {
        terminal.typeAhead(typed.front());
      }
      // Popped only after the hand-over, which still reads the front batch.
      typed.pop_front();
    });
  }

  void keys(std::initializer_list<PcKey> list) {
    for (PcKey k : list)
      typed.push_back({k});
  }
  // One wait for each character and one more for Enter: "W1AW" takes five. The cast keeps a byte
  // above 127 from going negative where char is signed.
  void line(std::string_view text) {
    for (char c : text)
      typed.push_back({characterKey(static_cast<std::uint8_t>(c))});
    typed.push_back({pc_key::kEnter});
  }
  // Keys that reach the program together, as a paste does.
  void typeAhead(std::vector<PcKey> keys) { typed.push_back(std::move(keys)); }
  std::string row(int r) const { return console.screen().rowText(r); }
  const ScreenCell& cell(int r, int c) const { return console.screen().at(r, c); }
  // Counts overlapping matches too, because the search resumes one byte after the last hit: "aa"
  // is found twice in "aaa".
  int count(std::string_view needle) const {
    int n = 0;
    for (std::size_t at = port.bytes().find(needle); at != std::string::npos;
         at = port.bytes().find(needle, at + 1)) {
      ++n;
    }
    return n;
  }
};

// Googletest builds a new fixture for each test, so each starts with its own program and an empty
// queue.
struct MainDialogueTest : ::testing::Test, Program {};

TEST_F(MainDialogueTest, TitlePanelShowsTheBuiltInHomeInItsColours) {
  EXPECT_EQ(play(), std::nullopt);
  for (int r = 1; r <= 22; ++r)
    EXPECT_EQ(row(r), kPanel[r - 1]) << "row " << r;
  EXPECT_EQ(row(23), "");
  EXPECT_EQ(cell(1, 8).attribute.foreground(), pc_colour::kLightCyan);
  EXPECT_EQ(cell(9, 14).attribute.foreground(), pc_colour::kLightCyan);
  // The value's columns: '=' stands in column 37, and with two-digit degrees and minutes the value
  // runs from the sign's place in column 39 to the hemisphere letter in column 64.
  for (int c = 39; c <= 64; ++c)
    EXPECT_EQ(cell(9, c).attribute.foreground(), pc_colour::kLightBlue) << c;
  EXPECT_EQ(cell(12, 25).attribute.foreground(), pc_colour::kLightBlue);
  EXPECT_EQ(cell(15, 41).attribute.foreground(), pc_colour::kLightCyan) << "the marker";
  EXPECT_EQ(cell(15, 41).attribute.background(), 0);
  EXPECT_EQ(console.screen().border, 8);
  EXPECT_EQ(terminal.bells(), 1);
  EXPECT_EQ(terminal.shown().rowText(15), kPanel[14]) << "shown while it waits";
}

TEST_F(MainDialogueTest, AnyKeyButYGoesOnWithABeepAndWrongScopeKeysBeepAgain) {
  // F1 passes the panel's question and x the device question, which leaves q and Right as the two
  // wrong scope keys: 3 + 2 beeps.
  keys({pc_key::kF1, characterKey('x'), characterKey('q'), pc_key::kRight});
  EXPECT_EQ(play(), std::nullopt);
  // Code 220 is the lower half block that stands after a question. The blank in column 64 shows
  // that the wrong scope keys moved nothing along.
  EXPECT_EQ(cell(17, 49).character, 220);
  EXPECT_EQ(cell(19, 63).character, 220);
  EXPECT_EQ(cell(19, 64).character, ' ');
  // Panel, device question, scope question, then one beep for each wrong scope key.
  EXPECT_EQ(terminal.bells(), 5);
}

// The count must not be negative: the cast would turn it into an enormous size.
std::vector<PcKey> repeated(PcKey key, int count) {
  return std::vector<PcKey>(static_cast<std::size_t>(count), key);
}

// Works on its own copy. The two marks make even an empty paste a batch of two, so it goes through
// typeAhead() and not press().
std::vector<PcKey> marked(std::vector<PcKey> pasted) {
  pasted.insert(pasted.begin(), pc_key::kPasteStart);
  pasted.push_back(pc_key::kPasteEnd);
  return pasted;
}

// Wrong answers typed ahead together (a paste without marks) go with one beep; a marked
// paste is one wrong answer, whatever it holds. The answer typed after them is taken.
TEST_F(MainDialogueTest, WrongScopeKeysTypedAheadBeepOnceTogether) {
  keys({characterKey('n'), characterKey('d')});
  typeAhead(repeated(characterKey('x'), 5000));
  std::vector<PcKey> paste = repeated(characterKey('y'), 300);
  paste[10] = characterKey('I');
  typeAhead(marked(paste));
  EXPECT_EQ(play(), std::nullopt);
  EXPECT_EQ(cell(19, 63).character, 220) << "still at the scope question";
  // Panel, device question, scope question, then one beep for each run.
  EXPECT_EQ(terminal.bells(), 3 + 2);
  EXPECT_EQ(terminal.keysLeft(), 0u);
}

TEST_F(MainDialogueTest, ClosingPromptRepeatsOnceForWrongKeysTypedAheadTogether) {
  keys({characterKey('n'), characterKey('d'), characterKey('i')});
  line("W1AW");
  std::vector<PcKey> keys = repeated(characterKey('x'), 100);
  // The e must survive the dropping of the x run. If the whole batch were discarded, play() would
  // run out of keys and return no status.
  keys.push_back(characterKey('e'));
  keys.push_back(characterKey('a'));
  typeAhead(keys);
  EXPECT_EQ(play(), exit_status::kOrderly);
  // Finds the lowest row with text; the prompt on the screen stops the walk before row 0.
  int bottom = 24;
  while (row(bottom).empty())
    --bottom;
  EXPECT_EQ(row(bottom), kPrompt);
  EXPECT_EQ(row(bottom - 2), kPrompt);
  EXPECT_NE(row(bottom - 4), kPrompt);
  // Four beeps come before the closing prompt, then one for each of its two showings.
  EXPECT_EQ(terminal.bells(), 4 + 2);
}

TEST_F(MainDialogueTest, ClosingPromptRepeatsBelowAnEmptyRowForEachWrongKey) {
  keys({characterKey('n'), characterKey('d'), characterKey('i')});
  line("W1AW");
  keys({characterKey('x'), pc_key::kEnter, pc_key::kF1, characterKey('e')});
  EXPECT_EQ(play(), exit_status::kOrderly);
  int bottom = 24;
  while (row(bottom).empty())
    --bottom;
  // Three wrong keys and the first showing make four prompts, two rows apart: bottom, bottom - 2,
  // bottom - 4 and bottom - 6.
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(row(bottom - 2 * k), kPrompt) << k;
    EXPECT_EQ(row(bottom - 2 * k - 1), "") << k;
    EXPECT_EQ(cell(bottom - 2 * k, 1).attribute.foreground(), pc_colour::kLightBlue);
  }
  EXPECT_NE(row(bottom - 8), kPrompt);
  EXPECT_EQ(terminal.bells(), 4 + 4);
  EXPECT_TRUE(port.bytes().empty()) << "a display run sends nothing to the printer";
}

TEST_F(MainDialogueTest, PrinterRunFramesTheReportAndTheDeviceSurvivesTheNextRun) {
  keys({characterKey('N'), characterKey('P'), characterKey('I')});
  line("W1AW");
  // Enter at the second device question picks no device, so a second report at the port means the
  // printer was kept.
  keys({characterKey('A'), characterKey('N'), pc_key::kEnter, characterKey('I')});
  line("W1AW");
  keys({characterKey('E')});
  EXPECT_EQ(play(), exit_status::kOrderly);
  EXPECT_EQ(port.bytes().substr(0, 5), "\x8F\r\n\x9B\x8E");
  EXPECT_EQ(count("\x8F\r\n"), 2) << "one start line per printer run";
  EXPECT_EQ(port.reportsEnded(), 2);
}

// The listing asks the state between its stand-by panel and the U.S. header, and lists
// the state the menu was answered.
TEST_F(MainDialogueTest, UnitedStatesRunShowsThePanelThenTheStateMenuThenTheChosenState) {
  std::vector<std::pair<Clock::Duration, Screen>> shown;
  // Stores a copy of each presented screen with the clock's time, so order and pauses can be
  // checked after the run.
  watched.onPresent([&](const Screen& s) { shown.emplace_back(clock.now(), s); });
  keys({characterKey('n'), characterKey('d'), characterKey('u')});
  line("W3DC");
  line("9");
  keys({characterKey('e')});
  EXPECT_EQ(play(), exit_status::kOrderly);

  // Gives the index of the first frame with the text in that row, or shown.size() if there is
  // none.
  auto firstShowing = [&](int r, std::string_view text) {
    for (std::size_t i = 0; i < shown.size(); ++i) {
      if (shown[i].second.rowText(r).find(text) != std::string::npos) return i;
    }
    return shown.size();
  };
  const std::size_t panel = firstShowing(12, "Stand by ...");
  const std::size_t menu = firstShowing(1, "WHICH STATE WOULD YOU LIKE ?");
  const std::size_t header = firstShowing(3, "LISTING FOR UNITED STATES LOCATIONS:");
  // The chain ends below shown.size(), so it also proves that all three were found before they are
  // used as indexes.
  ASSERT_LT(panel, menu);
  ASSERT_LT(menu, header);
  ASSERT_LT(header, shown.size());
  EXPECT_EQ(shown[menu].first - shown[panel].first, 2000 * ListingPace::kPauseStep);
  EXPECT_EQ(shown[header].first - shown[menu].first, 1000 * ListingPace::kPauseStep);

  int listed = 0;
  for (int r = 1; r <= Screen::kRows; ++r)
    listed += row(r).starts_with("W,K,N-3  DIST. OF COLUMBIA   WASHINGTON");
  EXPECT_EQ(listed, 1) << ::testing::PrintToString(console.screen());
}

TEST_F(MainDialogueTest, NewHomeLastsOneRunAndThePanelIsRedrawnLightGreen) {
  keys({characterKey('y')});
  line("10,20,S");
  line("-30,40.5,w");
  line("SOMEWHERE");
  EXPECT_EQ(play(), std::nullopt);
  auto startsWith = [&](int r, std::string_view text) {
    // The view points into a temporary string, which lives until the comparison in this same
    // expression is done.
    return std::string_view(row(r)).substr(0, text.size()) == text;
  };
  EXPECT_TRUE(startsWith(9, "       ║     CURRENT HOME LATITUDE  =  10  Degrees, 20 Minutes S "))
      << row(9);
  // A minus sign takes the place of the blank before a positive number, and the hemisphere letter
  // stays in the case it was typed.
  EXPECT_TRUE(startsWith(10, "       ║     CURRENT HOME LONGITUDE = -30  Degrees, 40.5 Minutes w "))
      << row(10);
  EXPECT_TRUE(startsWith(12, "       ║     LOCATION = SOMEWHERE ")) << row(12);
  EXPECT_EQ(cell(1, 8).attribute.foreground(), pc_colour::kLightGreen);
  EXPECT_EQ(cell(9, 40).attribute.foreground(), pc_colour::kLightBlue);
  EXPECT_EQ(cell(15, 41).attribute.foreground(), pc_colour::kLightCyan);

  // A second program, since the first has stopped at a question with its script used up. Here the
  // new home is used for one full run, and A then brings the panel back.
  Program again;
  again.keys({characterKey('y')});
  again.line("10,20,S");
  again.line("30,40,W");
  again.line("X");
  again.keys({characterKey('n'), characterKey('d'), characterKey('i')});
  again.line("K1");
  again.keys({characterKey('a')});
  EXPECT_EQ(again.play(), std::nullopt);
  EXPECT_EQ(again.row(9), kPanel[8]) << "the next run starts from the built-in home";
  EXPECT_EQ(again.row(12), kPanel[11]);
}

TEST_F(MainDialogueTest, LongPlaceNameIsWrittenFromTheStartOfTheNextRow) {
  keys({characterKey('Y')});
  line("1,2,N");
  line("3,4,E");
  // The name starts in column 25, which leaves 80 - 24 = 56 columns. With 57 it moves to row 13,
  // where it ends short of the border in column 72.
  line(std::string(57, 'Z'));
  EXPECT_EQ(play(), std::nullopt);
  EXPECT_EQ(row(12), "       ║     LOCATION =                                                ║");
  EXPECT_EQ(row(13), std::string(57, 'Z') + "              ║");

  Program again;
  again.keys({characterKey('Y')});
  again.line("1,2,N");
  again.line("3,4,E");
  again.line(std::string(56, 'Q'));
  EXPECT_EQ(again.play(), std::nullopt);
  EXPECT_EQ(again.row(12), "       ║     LOCATION = " + std::string(56, 'Q'))
      << "56 characters still fit, covering the border";
}

}  // namespace
}  // namespace beam
