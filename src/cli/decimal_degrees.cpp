#include "cli/decimal_degrees.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace beam {
namespace {

// Whole minutes, as every catalogue position has, give their four places exactly in
// whole numbers: minutes / 60 in ten-thousandths is minutes * 500 / 3, whose fraction
// is a third or two, never a half, and so rounds as the binary quotient would.
constexpr double kWholeMinutesUpTo = 1e9;

DecimalDegrees fromWholeMinutes(double signedMinutes) {
  const bool negative = signedMinutes < 0;
  const auto times500 = static_cast<std::int64_t>(std::fabs(signedMinutes)) * 500;
  const std::int64_t tenThousandths = times500 / 3 + (times500 % 3 == 2 ? 1 : 0);
  // Written into a buffer and taken at once: this is done twice for every row.
  std::array<char, 32> text{};
  char* end = text.data();
  if (negative && tenThousandths != 0) *end++ = '-';
  end = std::to_chars(end, text.data() + text.size(), tenThousandths / 10000).ptr;
  const auto places = static_cast<int>(tenThousandths % 10000);
  *end++ = '.';
  *end++ = static_cast<char>('0' + places / 1000);
  *end++ = static_cast<char>('0' + places / 100 % 10);
  *end++ = static_cast<char>('0' + places / 10 % 10);
  *end++ = static_cast<char>('0' + places % 10);
  DecimalDegrees degrees;
  degrees.text.assign(text.data(), static_cast<std::size_t>(end - text.data()));
  // Correctly rounded, as reading the text would be; a zero is never negative.
  const double value = static_cast<double>(tenThousandths) / 10000;
  degrees.value = negative && tenThousandths != 0 ? -value : value;
  return degrees;
}

}  // namespace

DecimalDegrees decimalDegreesOf(double signedMinutes) {
  if (std::fabs(signedMinutes) <= kWholeMinutesUpTo && std::floor(signedMinutes) == signedMinutes) {
    return fromWholeMinutes(signedMinutes);
  }
  const double value = signedMinutes / 60;
  std::array<char, 32> text{};
  auto written =
      std::to_chars(text.begin(), text.end(), std::fabs(value), std::chars_format::fixed, 4);
  std::string_view digits(text.data(), written.ptr - text.data());
  DecimalDegrees degrees;
  if (value < 0 && digits.find_first_not_of("0.") != std::string_view::npos) degrees.text += '-';
  degrees.text += digits;
  std::from_chars(degrees.text.data(), degrees.text.data() + degrees.text.size(), degrees.value);
  return degrees;
}

}  // namespace beam
