#include "console/format_number.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>

namespace beam {
namespace {

struct FormatCase {
  float value;
  const char* printed;  // without the trailing blank of a number item
};

TEST(FormatNumberTest, PrintsEveryExampleOfTheTable) {
  const FormatCase cases[] = {
      {0.0f, " 0"},
      {-0.0f, " 0"},
      {5.0f, " 5"},
      {24.0f, " 24"},
      {38.0f, " 38"},
      {180.0f, " 180"},
      {359.0f, " 359"},
      {1234.0f, " 1234"},
      {12345.0f, " 12345"},
      {-2.0f, "-2"},
      {0.5f, " .5"},
      {-0.5f, "-.5"},
      {24.5f, " 24.5"},
      {0.05f, " .05"},
      {0.0001234f, " .0001234"},
      {1.0f / 3.0f, " .3333333"},
      {3.1415927f, " 3.141593"},
      {1234567.0f, " 1234567"},
      {1234567.5f, " 1234568"},
      {12345678.0f, " 1.234568E+07"},
      {10000000.0f, " 1E+07"},
      {0.00001234f, " 1.234E-05"},
      {0.0000001f, " .0000001"},
      {0.00000015f, " 1.5E-07"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatNumber(c.value), c.printed) << "value " << c.value;
  }
}

TEST(FormatNumberTest, CarryAndExtremes) {
  const FormatCase cases[] = {
      {9999999.5f, " 1E+07"},  // the carry adds a leading digit
      {100.0f, " 100"},        // trailing zeros of a whole number stay
      {-12429.0f, "-12429"},
      {3.4028235e38f, " 3.402823E+38"},
      {1.17549435e-38f, " 1.175494E-38"},
      {1.4e-45f, " 1.401298E-45"},  // the smallest denormal
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatNumber(c.value), c.printed) << "value " << c.value;
  }
}

// Whole numbers below 10^7 take a short way; these are its edges.
TEST(FormatNumberTest, WholeNumbersBelowTenMillion) {
  const FormatCase cases[] = {
      {1.0f, " 1"},
      {-1.0f, "-1"},
      {10.0f, " 10"},
      {360.0f, " 360"},
      {9999999.0f, " 9999999"},
      {-9999999.0f, "-9999999"},
      {-10000000.0f, "-1E+07"},
      {16777216.0f, " 1.677722E+07"},
      {-0.99999994f, "-.9999999"},
      {999999.5f, " 999999.5"},  // not whole: the general way
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatNumber(c.value), c.printed) << "value " << c.value;
  }
}

// The short way must give the general path's text. Every whole number up to the
// largest distance, a stride through the rest of +-10^7, and random bit patterns.
TEST(FormatNumberTest, ShortWayAgreesWithTheGeneralPath) {
  const auto expectSame = [](float value) {
    ASSERT_EQ(formatNumber(value), formatNumberGeneral(value)) << "value " << value;
  };
  for (int whole = -13000; whole <= 13000; ++whole)
    expectSame(static_cast<float>(whole));
  for (int whole = -10'000'000; whole <= 10'000'000; whole += 997)
    expectSame(static_cast<float>(whole));
  std::mt19937 engine(20240611u);
  for (int i = 0; i < 20000; ++i) {
    const std::uint32_t bits = engine();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    expectSame(value);
  }
}

}  // namespace
}  // namespace beam
