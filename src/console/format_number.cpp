#include "console/format_number.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace beam {
namespace {

// Below 10^7 a whole number has at most seven digits, so it is its own seven
// significant digits and always takes the fixed form: the sign position and the digits.
constexpr float kShortFormLimit = 10'000'000.0f;

std::string wholeNumberText(std::int32_t whole) {
  char text[8];
  char* end = text + sizeof text;
  char* first = end;
  std::uint32_t magnitude = static_cast<std::uint32_t>(whole < 0 ? -whole : whole);
  do {
    *--first = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  *--first = whole < 0 ? '-' : ' ';
  return std::string(first, end);
}

}  // namespace

std::string formatNumber(float value) {
  // Headings, distances, degrees and minutes: nearly every number the program prints.
  if (value > -kShortFormLimit && value < kShortFormLimit) {
    const auto whole = static_cast<std::int32_t>(value);
    if (static_cast<float>(whole) == value) return wholeNumberText(whole);
  }
  return formatNumberGeneral(value);
}

std::string formatNumberGeneral(float value) {
  if (value == 0) return " 0";
  std::string text = value < 0 ? "-" : " ";
  // Nothing the program prints can be these; they still get a readable form.
  if (std::isnan(value)) return " NAN";
  if (std::isinf(value)) return text + "INF";

  // Every float has a finite decimal expansion of at most 112 significant digits, so
  // printing 120 of them gives the exact value to round at the eighth digit.
  char exact[160];
  std::snprintf(exact, sizeof exact, "%.120e", std::fabs(static_cast<double>(value)));
  std::string digits;
  digits.push_back(exact[0]);
  digits.append(exact + 2, exact + 9);  // digits 2 to 8, after the decimal point
  int exponent = std::atoi(std::strchr(exact, 'e') + 1);

  // Seven significant digits, half up at the eighth; the carry may add a digit.
  long kept = std::stol(digits.substr(0, 7));
  if (digits[7] >= '5') ++kept;
  if (kept == 10'000'000) {
    kept = 1'000'000;
    ++exponent;
  }
  int lastPower = exponent - 6;  // the power of ten of the seventh digit
  while (kept % 10 == 0) {
    kept /= 10;
    ++lastPower;
  }
  std::string d = std::to_string(kept);
  int before = lastPower + static_cast<int>(d.size());  // digits before the point

  if (lastPower >= -7 && before <= 7) {
    if (before <= 0) {
      text += '.' + std::string(-before, '0') + d;
    } else if (static_cast<int>(d.size()) <= before) {
      text += d + std::string(before - d.size(), '0');
    } else {
      text += d.substr(0, before) + '.' + d.substr(before);
    }
  } else {
    text += d.substr(0, 1);
    if (d.size() > 1) text += '.' + d.substr(1);
    int power = before - 1;
    char tail[16];
    std::snprintf(tail, sizeof tail, "E%c%02d", power < 0 ? '-' : '+', std::abs(power));
    text += tail;
  }
  return text;
}

}  // namespace beam
