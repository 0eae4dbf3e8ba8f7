#include "console/cp437.h"

#include <gtest/gtest.h>

#include <string>

namespace beam {
namespace {

// Every code's glyph leads back to a code that shows it: its own for every code beyond
// ASCII, whose glyphs the code page holds once each.
TEST(Cp437, EveryGlyphLeadsBackToItsCode) {
  for (int code = 1; code <= 255; ++code) {
    SCOPED_TRACE(code);
    const char32_t glyph = cp437ToUnicode(static_cast<unsigned char>(code));
    const std::optional<unsigned char> back = unicodeToCp437(glyph);
    ASSERT_TRUE(back);
    EXPECT_EQ(cp437ToUnicode(*back), glyph);
    if (code >= 0x80) {
      EXPECT_EQ(*back, code);
    }
  }
}

TEST(Cp437, TextTakesTheCodePagesGlyphsAndMarksTheRest) {
  struct Case {
    std::string utf8;
    std::string codes;
  };
  const Case cases[] = {
      {"W1AW", "W1AW"},
      {"\u00C9T\u00C9", "\x90T\x90"},          // É, a letter of the code page
      {"\u2554\u2550\u2557", "\xC9\xCD\xBB"},  // box drawing
      {"\u00A0", "\xFF"},                      // the no-break space, the last code
      {"\u20AC1", "?1"},                       // the euro sign, which it lacks
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.utf8);
    EXPECT_EQ(utf8ToCp437(each.utf8), each.codes);
    if (each.codes.find('?') == std::string::npos) {
      EXPECT_EQ(cp437ToUtf8(each.codes), each.utf8);
    }
  }
  EXPECT_FALSE(unicodeToCp437(U'\u20AC'));
}

}  // namespace
}  // namespace beam
