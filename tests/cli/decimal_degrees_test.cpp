#include "cli/decimal_degrees.h"

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace beam {
namespace {

// The four places as the standard library rounds the quotient itself.
std::string libraryText(double signedMinutes) {
  const double value = signedMinutes / 60;
  std::array<char, 32> text{};
  auto written =
      std::to_chars(text.begin(), text.end(), std::fabs(value), std::chars_format::fixed, 4);
  std::string digits(text.data(), written.ptr);
  const bool zero = digits.find_first_not_of("0.") == std::string::npos;
  return (value < 0 && !zero ? "-" : "") + digits;
}

double readBack(const std::string& text) {
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// Every whole minute of latitude and longitude, and minutes with fractions (a typed
// home), as the library would give them; the number is the text's, with no -0.
TEST(DecimalDegrees, GivesTheLibrarysFourPlacesAndTheNumberTheyReadAs) {
  for (int minutes = -180 * 60; minutes <= 180 * 60; ++minutes) {
    const DecimalDegrees degrees = decimalDegreesOf(minutes);
    ASSERT_EQ(degrees.text, libraryText(minutes)) << minutes;
    ASSERT_EQ(degrees.value, readBack(degrees.text)) << minutes;
  }
  for (double minutes : {2842.2, -4384.2, 0.001, -0.001, -0.0, 45.75, 1e12, -1e12}) {
    const DecimalDegrees degrees = decimalDegreesOf(minutes);
    EXPECT_EQ(degrees.text, libraryText(minutes)) << minutes;
    EXPECT_EQ(degrees.value, readBack(degrees.text)) << minutes;
  }
  EXPECT_EQ(decimalDegreesOf(-1).text, "-0.0167");
  EXPECT_EQ(decimalDegreesOf(-0.001).text, "0.0000");
  EXPECT_FALSE(std::signbit(decimalDegreesOf(-0.0).value));
  EXPECT_FALSE(std::signbit(decimalDegreesOf(-0.001).value));
}

}  // namespace
}  // namespace beam
