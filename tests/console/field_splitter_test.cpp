/*
 * Checks how a typed line is cut into number and text fields, using a table of lines with the
 * outcome and values expected. The splitter gets the line together with the kinds of field wanted,
 * and gives back an outcome and, if the line is accepted, one value for each kind in the same
 * order. A second test looks at the sign of zero, which the table's comparison cannot see.
 */
#include "console/field_splitter.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

namespace beam {
namespace {

constexpr FieldKind N = FieldKind::NumberField;
constexpr FieldKind T = FieldKind::TextField;

using Kinds = std::vector<FieldKind>;
using Values = std::vector<FieldValue>;

struct SplitCase {
  std::string line;
  // The number of fields must match exactly. An empty line still counts as one field, so it is
  // accepted for a single kind, as 0 or empty text, but refused for three.
  Kinds kinds;
  // Fields are judged from the left and the first failure decides: "ABC,1E39" is refused, while
  // "24,1E39,N" overflows. Within a field, overflow wins over a stray character after the number,
  // as in "1E39X".
  SplitOutcome outcome;
  // Compared exactly, with no tolerance, so a number must be the very float that the literal
  // gives.
  Values values;  // for accepted lines
};

constexpr auto Accepted = SplitOutcome::Accepted;
constexpr auto Refused = SplitOutcome::Refused;
// Numbers too large for a float, or hex and octal beyond 16 bits. A number too small is no
// overflow; it becomes 0.
constexpr auto Overflow = SplitOutcome::Overflow;

// Blanks inside a number are skipped, so "24 38" reads as 2438. For rounding, 16777217 lies
// halfway between the floats 16777216 and 16777218 and goes to the even one, but a single 1 far
// behind the point tips it up to 16777218, so no digit may be dropped early. Hex and octal values
// from 32768 up have 65536 taken off: &HFFFF is 65535 - 65536 = -1. In text, a quote counts only
// at the start of a field; there it protects commas and blanks, and after the closing quote only
// blanks may follow.
const SplitCase kCases[] = {
    // Fields, commas and blanks.
    {"24,38,N", {N, N, T}, Accepted, {24.0f, 38.0f, "N"}},
    {"  24 ,  38 ,  N  ", {N, N, T}, Accepted, {24.0f, 38.0f, "N"}},
    {"\t24\n,38,N", {N, N, T}, Accepted, {24.0f, 38.0f, "N"}},
    {"24,38,", {N, N, T}, Accepted, {24.0f, 38.0f, ""}},
    {"24,,N", {N, N, T}, Accepted, {24.0f, 0.0f, "N"}},
    {"N,24", {T, N}, Accepted, {"N", 24.0f}},
    {"24,38", {N, N, T}, Refused, {}},
    {"24,38,N,X", {N, N, T}, Refused, {}},
    {"", {N, N, T}, Refused, {}},
    {"", {N}, Accepted, {0.0f}},
    {"", {T}, Accepted, {""}},
    {"   ", {N}, Accepted, {0.0f}},
    {"24 38,N", {N, T}, Accepted, {2438.0f, "N"}},
    // Not a number.
    {"ABC,38,N", {N, N, T}, Refused, {}},
    {"24x,38,N", {N, N, T}, Refused, {}},
    {"1+2", {N}, Refused, {}},
    {"1.2.3", {N}, Refused, {}},
    {"E5", {N}, Refused, {}},
    {"%", {N}, Refused, {}},
    {"1E5!", {N}, Refused, {}},
    {"25%E2", {N}, Refused, {}},
    {"-&H10", {N}, Refused, {}},
    {"&8", {N}, Refused, {}},
    {"&HG", {N}, Refused, {}},
    // Decimal numbers, blanks between any of their characters.
    {"2 4,3 8,N", {N, N, T}, Accepted, {24.0f, 38.0f, "N"}},
    {"24.5", {N}, Accepted, {24.5f}},
    {".5", {N}, Accepted, {0.5f}},
    {"24.", {N}, Accepted, {24.0f}},
    {"-30", {N}, Accepted, {-30.0f}},
    {"+7", {N}, Accepted, {7.0f}},
    {"- 1 0 . 2 5", {N}, Accepted, {-10.25f}},
    {"0.1", {N}, Accepted, {0.1f}},
    {"1.5E3", {N}, Accepted, {1500.0f}},
    {"1.5e-3", {N}, Accepted, {0.0015f}},
    {"2D2", {N}, Accepted, {200.0f}},
    {"2 e + 2", {N}, Accepted, {200.0f}},
    {"1E", {N}, Accepted, {1.0f}},
    {"1E-", {N}, Accepted, {1.0f}},
    {"25!", {N}, Accepted, {25.0f}},
    {"25#", {N}, Accepted, {25.0f}},
    {"25.5%", {N}, Accepted, {25.5f}},
    {"-", {N}, Accepted, {0.0f}},
    {".", {N}, Accepted, {0.0f}},
    {"-.", {N}, Accepted, {0.0f}},
    {"007", {N}, Accepted, {7.0f}},
    // The nearest float: ties to even, and every digit counts.
    {"16777217", {N}, Accepted, {16777216.0f}},
    {"16777219", {N}, Accepted, {16777220.0f}},
    {"16777217.000000000000000000000000001", {N}, Accepted, {16777218.0f}},
    {std::string(70, '0') + "1", {N}, Accepted, {1.0f}},
    {"1." + std::string(70, '0'), {N}, Accepted, {1.0f}},
    // Scale limits.
    {"1E38", {N}, Accepted, {1e38f}},
    {"0.001E41", {N}, Accepted, {1e38f}},
    {"3.4028235E38", {N}, Accepted, {FLT_MAX}},
    {"1E-40", {N}, Accepted, {1e-40f}},
    {"1E-56", {N}, Accepted, {0.0f}},
    {"-1E-99999", {N}, Accepted, {0.0f}},
    {"1E39", {N}, Overflow, {}},
    {"-1E39", {N}, Overflow, {}},
    {"3.5E38", {N}, Overflow, {}},
    {"1E99999999999", {N}, Overflow, {}},
    {std::string(40, '9'), {N}, Overflow, {}},
    {"1E39X", {N}, Overflow, {}},
    {"24,1E39,N", {N, N, T}, Overflow, {}},
    {"ABC,1E39", {N, N}, Refused, {}},
    // Hexadecimal and octal, 16 bits read as two's complement.
    {"&H10", {N}, Accepted, {16.0f}},
    {"&17", {N}, Accepted, {15.0f}},
    {"&o17", {N}, Accepted, {15.0f}},
    {"& h f f", {N}, Accepted, {255.0f}},
    {"&HFFFF", {N}, Accepted, {-1.0f}},
    {"&H8000", {N}, Accepted, {-32768.0f}},
    {"&H00000007FFF", {N}, Accepted, {32767.0f}},
    {"&O177777", {N}, Accepted, {-1.0f}},
    {"&", {N}, Accepted, {0.0f}},
    {"&H", {N}, Accepted, {0.0f}},
    {"&H10000", {N}, Overflow, {}},
    {"&O200000", {N}, Overflow, {}},
    // Text fields.
    {"  cape may  ", {T}, Accepted, {"cape may"}},
    {"CAPE MAY, NJ", {T}, Refused, {}},
    {"\"CAPE MAY, NJ\"", {T}, Accepted, {"CAPE MAY, NJ"}},
    {"  \"  X \"  ", {T}, Accepted, {"  X "}},
    {"\"OPEN, QUOTE", {T}, Accepted, {"OPEN, QUOTE"}},
    {"\"AB\" C", {T}, Refused, {}},
    {"\"AB\",7", {T, N}, Accepted, {"AB", 7.0f}},
    {"AB\"C", {T}, Accepted, {"AB\"C"}},
    {"\x82t\xE9", {T}, Accepted, {"\x82t\xE9"}},
};

TEST(FieldSplitterTest, SplitsLinesIntoTheirFields) {
  for (const SplitCase& c : kCases) {
    SplitResult result = splitFields(c.line, c.kinds);
    EXPECT_EQ(result.outcome, c.outcome) << "line \"" << c.line << "\"";
    if (c.outcome == Accepted) {
      EXPECT_EQ(result.values, c.values) << "line \"" << c.line << "\"";
    } else {
      // A line that fails must give no values, not even those of the good fields before the
      // failure.
      EXPECT_TRUE(result.values.empty()) << "line \"" << c.line << "\"";
    }
  }
}

TEST(FieldSplitterTest, ZeroIsNeverNegative) {
  // The last line is not written as zero but is too small for a float, so its sign must be dropped
  // after the conversion too.
  for (const char* line : {"-", "-0", "-.", "-0.000", "-1E-60"}) {
    SplitResult result = splitFields(line, Kinds{N});
    // An assertion that ends the test is needed here, because values is empty for a line that is
    // not accepted and values[0] would be out of range.
    ASSERT_EQ(result.outcome, Accepted) << line;
    // Since -0.0 == 0.0 holds for floats, only the sign bit can tell them apart.
    EXPECT_FALSE(std::signbit(std::get<float>(result.values[0]))) << line;
  }
}

}  // namespace
}  // namespace beam
