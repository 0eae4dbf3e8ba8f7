/*
 * Runs wrapAtWords over a table of texts and widths and compares the whole list of lines, so a
 * missing, extra or empty line fails as surely as a wrong break.
 */
#include "platform/curses/word_wrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace beam {
namespace {

struct WrapCase {
  // Becomes part of the test's name, so it must be unique in the table and hold only letters,
  // digits and underscores.
  const char* name;
  const char* text;
  int width;
  std::vector<std::string> lines;
};

class WordWrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WordWrapTest, BreaksBetweenWords) {
  EXPECT_EQ(wrapAtWords(GetParam().text, GetParam().width), GetParam().lines);
}

// In WordLongerThanALine, eight letters at width 4 fill two lines exactly, leaving k its own.
INSTANTIATE_TEST_SUITE_P(
    Texts, WordWrapTest,
    ::testing::Values(
        // The size message in a terminal of 60 columns: "rows." goes whole to line two.
        WrapCase{"SizeMessage",
                 "This program needs a terminal of at least 80 columns by 25 rows.",
                 60,
                 {"This program needs a terminal of at least 80 columns by 25", "rows."}},
        WrapCase{"Fits", "This one is 70 by 20.", 80, {"This one is 70 by 20."}},
        WrapCase{"ExactlyTheWidth", "abc def", 7, {"abc def"}},
        WrapCase{"WordLongerThanALine", "ab cdefghij k", 4, {"ab", "cdef", "ghij", "k"}},
        WrapCase{"RunsOfBlanks", "a  b", 1, {"a", "b"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace beam
