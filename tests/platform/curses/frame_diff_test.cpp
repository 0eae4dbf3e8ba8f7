/*
 * Checks that the difference between two screen frames is a scroll amount, the runs of cells left
 * to draw and a cursor placement. Small builders make frames by value, so a table of cases can
 * nest them and list the expected runs by hand. A randomised test then replays each difference on
 * a copy of the previous frame and compares the result with the next one. Both approaches need a
 * frame's scroll count to agree with how far its rows have moved, because the amount to scroll is
 * judged from that count.
 */
#include "platform/curses/frame_diff.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace beam {

// GoogleTest finds this by argument-dependent lookup, which does not look into the unnamed
// namespace, so it has to stand out here in beam.
void PrintTo(const ChangedRun& run, std::ostream* out) {
  *out << "{row " << run.row << ", column " << run.column << ", length " << run.length << "}";
}

namespace {

constexpr TextAttribute kGrey{7};
constexpr TextAttribute kYellowOnBlue{0x1E};
constexpr TextAttribute kWhiteOnBlue{0x17};

// Works on its own copy and returns it, so calls can be nested and the caller's frame stays as it
// was. Text does not wrap: it must fit between the column and the row's end.
Screen with(Screen screen, int row, int column, std::string_view text,
            TextAttribute attribute = kGrey) {
  for (char c : text)
    screen.at(row, column++) = ScreenCell{static_cast<std::uint8_t>(c), attribute};
  return screen;
}

// A listing as it stands after `scrolls` scrolls: rows 1 to 24 hold "ROWfirst" onwards,
// so that each row differs from its neighbours.
Screen listed(int first, std::uint32_t scrolls, TextAttribute attribute = kGrey) {
  // The first number has to move with the scroll count: from listed(1, 0), three scrolls give
  // listed(4, 3), whose row 24 reads ROW27. Row 25 is left as a new Screen has it.
  Screen screen;
  for (int row = 1; row <= Screen::kScrollRows; ++row)
    screen = with(screen, row, 1, "ROW" + std::to_string(first + row - 1), attribute);
  screen.scrolls = scrolls;
  return screen;
}

// Overwrites the row's text as well as its colour, so text meant to show on it must be written
// afterwards.
Screen withRow(Screen screen, int row, TextAttribute attribute) {
  for (int column = 1; column <= Screen::kColumns; ++column)
    screen.at(row, column) = ScreenCell{32, attribute};
  return screen;
}

// Whole rows are expected as one run each; neighbouring rows are not joined.
std::vector<ChangedRun> wholeRows(int first, int last) {
  std::vector<ChangedRun> runs;
  for (int row = first; row <= last; ++row)
    runs.push_back(ChangedRun{row, 1, Screen::kColumns});
  return runs;
}

struct FrameCase {
  const char* name;
  Screen last;
  Screen next;
  int scroll;
  // Compared as a vector, so order counts: by row, then by column.
  std::vector<ChangedRun> runs;
};

TEST(FrameDiffTest, ScrollsAsTheModelDidAndDrawsOnlyTheCellsThatDiffer) {
  const Screen listing = listed(1, 0);
  const Screen withKeyLine = with(listing, 25, 1, "KEY-LINE");
  // Runs are counted after the scroll. With one row listed, ROW2 to ROW24 are already in place and
  // only the five characters of ROW25 remain. A scroll of 24 or more keeps none of the region, so
  // 0 is expected with the 24 rows drawn whole, and row 25 only if it changed. The wrapping case
  // relies on unsigned subtraction: 1 - 0xFFFFFFFF is 2.
  const FrameCase cases[] = {
      {"the same frame", listing, listing, 0, {}},
      {"one cell", listing, with(listing, 10, 40, "X"), 0, {{10, 40, 1}}},
      {"the first and the last column",
       listing,
       with(with(listing, 5, 1, "A"), 5, 80, "Z"),
       0,
       {{5, 1, 1}, {5, 80, 1}}},
      {"changes one cell apart",
       listing,
       with(listing, 3, 10, "AB C"),
       0,
       {{3, 10, 2}, {3, 13, 1}}},
      {"a change of colour alone",
       listing,
       with(listing, 7, 1, "ROW7", kYellowOnBlue),
       0,
       {{7, 1, 4}}},
      {"the bottom row", listing, withKeyLine, 0, {{25, 1, 8}}},
      {"a whole row", listing, withRow(listing, 12, kWhiteOnBlue), 0, {{12, 1, 80}}},
      {"one row listed", listing, listed(2, 1), 1, {{24, 1, 5}}},
      {"three rows listed at once", listing, listed(4, 3), 3, {{22, 1, 5}, {23, 1, 5}, {24, 1, 5}}},
      {"a change above the rows scrolled in",
       listing,
       with(listed(2, 1), 1, 10, "X"),
       1,
       {{1, 10, 1}, {24, 1, 5}}},
      {"the bottom row stays where it is while the rest scrolls",
       withKeyLine,
       with(with(listed(2, 1), 25, 1, "KEY-LINE"), 25, 4, "_"),
       1,
       {{24, 1, 5}, {25, 4, 1}}},
      // The blank a row scrolls in with is that of the row written after the scroll.
      {"a row scrolled in in colour",
       listing,
       with(withRow(listed(2, 1), 24, kWhiteOnBlue), 24, 1, "ROW25", kWhiteOnBlue),
       1,
       {{24, 1, 5}}},
      {"a row scrolled in in another colour than its blanks",
       listing,
       with(listed(2, 1), 24, 80, " ", kWhiteOnBlue),
       1,
       {{24, 1, 79}}},
      {"the scroll count wrapping round",
       listed(1, 0xFFFFFFFF),
       listed(3, 1),
       2,
       {{23, 1, 5}, {24, 1, 5}}},
      {"a scroll of the whole region", listing, listed(25, 24), 0, wholeRows(1, 24)},
      {"more than the region", withKeyLine, with(listed(1001, 1000), 25, 1, "KEY-LINE"), 0,
       wholeRows(1, 24)},
  };
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(c.name);
    const FrameDiff diff = diffFrames(c.last, c.next);
    EXPECT_EQ(diff.scroll, c.scroll);
    EXPECT_EQ(diff.runs, c.runs);
  }
}

TEST(FrameDiffTest, WithNothingDrawnBeforeEveryRowIsDrawnWhole) {
  // The count of 7 must not turn into a scroll, since there is no earlier frame to scroll.
  EXPECT_EQ(diffFrames(listed(1, 7)).scroll, 0);
  EXPECT_EQ(diffFrames(listed(1, 7)).runs, wholeRows(1, Screen::kRows));
}

TEST(FrameDiffTest, CursorIsPlacedAsTheNextFrameHasIt) {
  Screen next = listed(1, 0);
  next.cursorRow = 25;
  next.cursorColumn = 80;
  next.cursorVisible = true;
  next.cursorShape = CursorShape::HalfBlock;
  const CursorPlacement expected{25, 80, true, CursorShape::HalfBlock};
  EXPECT_EQ(diffFrames(next).cursor, expected);
  EXPECT_EQ(diffFrames(listed(1, 0), next).cursor, expected);
}

// What a terminal holds after it has scrolled and drawn the runs.
Screen applied(Screen shown, const FrameDiff& diff, const Screen& next) {
  // Going down the rows lets the copy be made in place, as each source row lies below and is not
  // yet overwritten. With a scroll of 3, row 21 takes row 24, and rows 22 to 24 become blanks. Row
  // 25 never moves.
  for (int row = 1; row <= Screen::kScrollRows; ++row) {
    for (int column = 1; column <= Screen::kColumns; ++column) {
      const int from = row + diff.scroll;
      shown.at(row, column) =
          from <= Screen::kScrollRows ? shown.at(from, column) : scrolledInBlank(next);
    }
  }
  // Runs come after the scroll because their positions are those of the scrolled screen.
  for (const ChangedRun& run : diff.runs) {
    for (int column = run.column; column < run.column + run.length; ++column)
      shown.at(run.row, column) = next.at(run.row, column);
  }
  return shown;
}

// Frames of a listing's kind, made up: rows scrolled in (blank in one colour or
// another), short texts written anywhere, now and then a jump of many rows.
TEST(FrameDiffTest, AppliedTheDiffMakesTheNextFrameChangingOnlyWhatChanged) {
  // The fixed seed repeats the same frames on each run, so a reported step can be reproduced.
  std::mt19937 random(21);
  auto pick = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  Screen last;
  Screen next;
  for (int step = 0; step < 500; ++step) {
    if (pick(0, 2) == 0) {
      // About one scroll in ten may jump up to 30 rows, which reaches past the 24-row region.
      const int rows = pick(0, 9) == 0 ? pick(1, 30) : pick(1, 3);
      const TextAttribute blank{static_cast<std::uint8_t>(pick(0, 1) ? 7 : pick(0, 255))};
      for (int row = 1; row <= Screen::kScrollRows; ++row) {
        for (int column = 1; column <= Screen::kColumns; ++column) {
          const int from = row + rows;
          next.at(row, column) =
              from <= Screen::kScrollRows ? next.at(from, column) : ScreenCell{32, blank};
        }
      }
      next.scrolls += static_cast<std::uint32_t>(rows);
    }
    for (int edit = pick(0, 4); edit > 0; --edit) {
      const int row = pick(1, Screen::kRows);
      const TextAttribute attribute{static_cast<std::uint8_t>(pick(0, 3) ? 7 : pick(0, 255))};
      // Edits stop at the right edge: twelve cells from column 75 end at 80.
      for (int column = pick(1, Screen::kColumns), end = column + pick(1, 12);
           column < end && column <= Screen::kColumns; ++column)
        next.at(row, column) = ScreenCell{static_cast<std::uint8_t>(pick(32, 40)), attribute};
    }

    const FrameDiff diff = diffFrames(last, next);
    ASSERT_EQ(applied(last, diff, next).cells, next.cells) << "step " << step;
    // Short of a whole region's scroll, no cell is handed over that the scroll left right.
    if (next.scrolls - last.scrolls < static_cast<std::uint32_t>(Screen::kScrollRows)) {
      // An empty run list leaves the scroll's effect alone to compare with. As each cell of a run
      // must differ, a run may not bridge even one matching cell.
      const Screen scrolled = applied(last, FrameDiff{diff.scroll, {}, {}}, next);
      for (const ChangedRun& run : diff.runs) {
        for (int column = run.column; column < run.column + run.length; ++column)
          ASSERT_NE(scrolled.at(run.row, column), next.at(run.row, column))
              << "step " << step << ", row " << run.row << ", column " << column;
      }
    }
    last = next;
  }
}

}  // namespace
}  // namespace beam
