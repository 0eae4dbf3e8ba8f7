/*
 * Drives LineInput::readFields from a scripted terminal and checks both the values it returns and
 * the rows it leaves on the screen. Keys are queued before the call, because readFields returns
 * only once a line fits the wanted field kinds. A refused line is followed by its message, and the
 * prompt then comes again below that.
 */
#include "console/line_input.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "support/console_fixture.h"

namespace beam {
namespace {

using testing::ConsoleFixture;

constexpr std::array kNumber = {FieldKind::NumberField};
constexpr std::array kText = {FieldKind::TextField};
constexpr std::array kPosition = {FieldKind::NumberField, FieldKind::NumberField,
                                  FieldKind::TextField};

struct LineInputTest : ConsoleFixture {
  LineInput input{console};

  void SetUp() override { console.resetDisplay(); }
};

TEST_F(LineInputTest, PromptQuestionMarkTypedTextThenALineEnd) {
  console.moveCursor(6);
  terminal.type(" 24 , 38 , s \r");
  std::vector<FieldValue> values = input.readFields("LATITUDE", kPosition);
  EXPECT_EQ(values, (std::vector<FieldValue>{24.0f, 38.0f, "s"}));
  EXPECT_EQ(row(6), "LATITUDE?  24 , 38 , s");
  EXPECT_EQ(console.cursorRow(), 7);
  EXPECT_EQ(console.cursorColumn(), 1);
}

TEST_F(LineInputTest, AnEmptyPromptShowsJustTheQuestionMark) {
  console.moveCursor(23, 5);
  terminal.type("7\r");
  EXPECT_EQ(input.readFields("", kNumber), (std::vector<FieldValue>{7.0f}));
  EXPECT_EQ(row(23), "    ? 7");
  EXPECT_EQ(cell(23, 7).character, '7');
}

TEST_F(LineInputTest, ARefusedLineIsAskedAgainAtColumn1BelowTheMessage) {
  console.moveCursor(12, 19);
  // The bare comma splits the first answer into two fields where one is wanted. Quotes keep the
  // second answer together and are not part of the value.
  terminal.type("CAPE MAY, NJ\r\"CAPE MAY, NJ\"\r");
  EXPECT_EQ(input.readFields("NAME ", kText), (std::vector<FieldValue>{"CAPE MAY, NJ"}));
  EXPECT_EQ(row(12), std::string(18, ' ') + "NAME ? CAPE MAY, NJ");
  EXPECT_EQ(row(13), "?Redo from start");
  EXPECT_EQ(row(14), "NAME ? \"CAPE MAY, NJ\"");
  EXPECT_EQ(console.cursorRow(), 15);
  EXPECT_EQ(console.cursorColumn(), 1);
}

TEST_F(LineInputTest, RefusalRepeatsUntilTheLineFits) {
  // Two fields, four fields and an empty line are refused in turn. The last line fits, since the
  // trailing comma gives an empty third field, which a text field accepts.
  terminal.type("24,38\r24,38,N,X\r\r24,38,\r");
  EXPECT_EQ(input.readFields("", kPosition), (std::vector<FieldValue>{24.0f, 38.0f, ""}));
  for (int r : {2, 4, 6})
    EXPECT_EQ(row(r), "?Redo from start") << "row " << r;
  EXPECT_EQ(row(7), "? 24,38,");
}

TEST_F(LineInputTest, OverflowComesBeforeTheRefusal) {
  // 1E39 is beyond single precision, which ends near 3.4E38. &H10 is hexadecimal for 16.
  terminal.type("1E39\r&H10\r");
  EXPECT_EQ(input.readFields("", kNumber), (std::vector<FieldValue>{16.0f}));
  EXPECT_EQ(row(1), "? 1E39");
  EXPECT_EQ(row(2), "Overflow");
  EXPECT_EQ(row(3), "?Redo from start");
  EXPECT_EQ(row(4), "? &H10");
}

TEST_F(LineInputTest, AMessageGoesBelowTheWholeLineWhereverTheCursorWas) {
  console.moveCursor(5, 70);
  terminal.type("ABCDEFGHIJKLMNO");  // nine on row 5, six on row 6
  // The "? " takes columns 70 and 71. Twelve left arrows bring the cursor back to the D on row 5,
  // so a message placed below the cursor's row would overwrite row 6.
  for (int i = 0; i < 12; ++i)
    terminal.pressScan(75);
  terminal.type("\r9\r");
  EXPECT_EQ(input.readFields("", kNumber), (std::vector<FieldValue>{9.0f}));
  EXPECT_EQ(row(6), "JKLMNO");
  EXPECT_EQ(row(7), "?Redo from start");
  EXPECT_EQ(row(8), "? 9");
}

TEST_F(LineInputTest, APromptReachingColumn80WrapsWithoutALineEnd) {
  console.moveCursor(3, 75);
  terminal.type("1\r");
  input.readFields("ABCDEFGH", kNumber);
  EXPECT_EQ(row(3), std::string(74, ' ') + "ABCDEF");
  EXPECT_EQ(row(4), "GH? 1");
}

TEST_F(LineInputTest, TheBreakStopEndsTheInput) {
  terminal.type("24\x03");
  EXPECT_EQ(exitStatusOf([&] { input.readFields("", kNumber); }), exit_status::kBreakStop);
  EXPECT_EQ(row(1), "? 24");
  EXPECT_EQ(row(2), "*Break*");
}

}  // namespace
}  // namespace beam
