/*
 * Runs composeCharacters over short texts, in place, and compares what is left: a letter and its
 * combining mark become one character where Unicode has one, and the other characters stay as they
 * were.
 */
#include "platform/utf8proc/composed_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace beam {
namespace {

struct ComposeCase {
  const char* name;
  std::u32string typed;
  std::u32string composed;
};

class ComposedTextTest : public ::testing::TestWithParam<ComposeCase> {};

TEST_P(ComposedTextTest, ComposesWhatUnicodeComposes) {
  std::vector<char32_t> characters(GetParam().typed.begin(), GetParam().typed.end());
  composeCharacters(characters);
  EXPECT_EQ(std::u32string(characters.begin(), characters.end()), GetParam().composed);
}

// In TwoMarks the e takes the first acute and becomes U+00E9. Nothing composed holds a second
// acute, so that mark stays: three characters go in and two come out.
INSTANTIATE_TEST_SUITE_P(
    Texts, ComposedTextTest,
    ::testing::Values(ComposeCase{"AcuteAfterE", U"CAF\u0065\u0301", U"CAF\u00e9"},
                      ComposeCase{"RingAfterA", U"A\u030aB", U"\u00c5B"},
                      ComposeCase{"TwoMarks", U"e\u0301\u0301", U"\u00e9\u0301"},
                      ComposeCase{"NoComposedForm", U"x\u0301", U"x\u0301"},
                      ComposeCase{"AlreadyComposed", U"\u00e9\u00fc", U"\u00e9\u00fc"},
                      ComposeCase{"Controls", U"\r\x1b\x03", U"\r\x1b\x03"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace beam
