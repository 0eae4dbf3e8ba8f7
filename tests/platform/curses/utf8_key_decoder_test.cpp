/*
 * Feeds bytes one at a time to a decoder that appends the characters it makes out to a vector, and
 * compares these with the expected keys. A well-formed UTF-8 sequence must come out as one
 * character, and a byte that is part of none as the character of its own value, so that no
 * keystroke is lost. The table sends whole bursts through decodeKeyBytes, while the last test
 * calls take and flush itself to see what is held back between bytes.
 */
#include "platform/curses/utf8_key_decoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace beam {
namespace {

// A whole burst, as if the input paused after it.
std::vector<char32_t> decodeKeyBytes(std::string_view bytes) {
  Utf8KeyDecoder decoder;
  std::vector<char32_t> out;
  for (char byte : bytes)
    decoder.take(static_cast<std::uint8_t>(byte), out);
  // Without this a sequence cut off by the end would stay in the decoder: "N\xf0\x9f\x93" would
  // give N alone.
  decoder.flush(out);
  return out;
}

struct DecoderCase {
  const char* name;
  // The sv literals carry their length, so the zero byte in "A\0B" counts and the burst has three
  // bytes.
  std::string_view bytes;
  std::u32string keys;
};

class Utf8KeyDecoderTest : public ::testing::TestWithParam<DecoderCase> {};

TEST_P(Utf8KeyDecoderTest, TakesEveryByteAsACharacter) {
  const DecoderCase& c = GetParam();
  std::vector<char32_t> decoded = decodeKeyBytes(c.bytes);
  EXPECT_EQ(std::u32string(decoded.begin(), decoded.end()), c.keys);
}

using namespace std::string_view_literals;

// In "\xe2\xc3\xa9" the second byte breaks the sequence E2 began but starts one itself: E2 comes
// out as U+00E2, then C3 A9 as (0x03 << 6) | 0x29 = U+00E9.
INSTANTIATE_TEST_SUITE_P(
    Bursts, Utf8KeyDecoderTest,
    ::testing::Values(DecoderCase{"Ascii", "CQ DX\r"sv, U"CQ DX\r"},
                      DecoderCase{"Nul", "A\0B"sv, {U'A', 0, U'B'}},
                      DecoderCase{"TwoBytes", "\xc3\xa9"sv, U"\u00e9"},
                      DecoderCase{"ThreeBytes", "\xe2\x95\x90"sv, U"\u2550"},
                      DecoderCase{"FourBytes", "\xf0\x9f\x93\xbb"sv, U"\U0001F4FB"},
                      // The bursts that lost keys: a lone continuation byte, a Latin-1 é before
                      // Enter and before a letter.
                      DecoderCase{"LoneContinuation", "C\x80XYZ"sv, U"C\u0080XYZ"},
                      DecoderCase{"Latin1BeforeEnter", "AB\xe9\r"sv, U"AB\u00e9\r"},
                      DecoderCase{"Latin1BeforeLetter", "\xe9N"sv, U"\u00e9N"},
                      DecoderCase{"Latin1Run", "\xe9\xe8\xe0"sv, U"\u00e9\u00e8\u00e0"},
                      // A sequence broken off: each of its bytes is taken, then what follows.
                      DecoderCase{"BrokenThree", "\xe2\x95N"sv, U"\u00e2\u0095N"},
                      DecoderCase{"BrokenByLead", "\xe2\xc3\xa9"sv, U"\u00e2\u00e9"},
                      DecoderCase{"CutAtTheEnd", "N\xf0\x9f\x93"sv, U"N\u00f0\u009f\u0093"},
                      // Never valid, or an overlong form, a surrogate, past U+10FFFF.
                      DecoderCase{"NeverLeads", "\xc0\xc1\xf5\xff"sv, U"\u00c0\u00c1\u00f5\u00ff"},
                      DecoderCase{"OverlongSlash", "\xc0\xaf"sv, U"\u00c0\u00af"},
                      DecoderCase{"OverlongThree", "\xe0\x80\xaf"sv, U"\u00e0\u0080\u00af"},
                      DecoderCase{"Surrogate", "\xed\xa0\x80"sv, U"\u00ed\u00a0\u0080"},
                      DecoderCase{"PastUnicode", "\xf4\x90\x80\x80"sv, U"\u00f4\u0090\u0080\u0080"},
                      DecoderCase{"LastCodePoint", "\xf4\x8f\xbf\xbf"sv, U"\U0010FFFF"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Utf8KeyDecoder, HoldsABegunCharacterUntilItsRestOrAPause) {
  Utf8KeyDecoder decoder;
  std::vector<char32_t> out;
  decoder.take(0xC3, out);
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(decoder.pending());
  decoder.take(0xA9, out);
  EXPECT_EQ(out, std::vector<char32_t>{U'\u00e9'});
  EXPECT_FALSE(decoder.pending());

  // The decoder only appends, so the character of the first half must go before the next
  // comparison.
  out.clear();
  decoder.take(0xE2, out);
  decoder.take(0x95, out);
  decoder.flush(out);  // the input paused
  EXPECT_EQ(out, (std::vector<char32_t>{U'\u00e2', U'\u0095'}));
  EXPECT_FALSE(decoder.pending());
}

}  // namespace
}  // namespace beam
