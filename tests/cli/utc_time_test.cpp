// The moments --greyline takes: ISO 8601's extended forms, UTC unless an offset says
// otherwise, and texts that name no real moment refused.
#include "cli/utc_time.h"

#include <gtest/gtest.h>

namespace beam {
namespace {

// Checks parsing and formatting of UTC moments against fixed second counts, with noon on
// 2027-03-20 (1805544000) as the instant both tests share.
TEST(UtcTime, ReadsTheExtendedFormsAsSecondsSince1970) {
  // Offsets are subtracted: 14:00+02:00 and 07:30-0430 both land on 12:00 UTC. A fraction of a
  // second is dropped, and a bare date means midnight, 43200 seconds before noon.
  const struct {
    const char* text;
    // Empty means refused; zero can't stand for that, as it is 1970-01-01T00:00Z.
    std::optional<std::int64_t> seconds;
  } cases[] = {
      {"2027-03-20T12:00Z", 1805544000},
      {"2027-03-20t12:00z", 1805544000},
      {"2027-03-20T12:00", 1805544000},
      {"2027-03-20 12:00:00", 1805544000},
      {"2027-03-20T12:00:00.75Z", 1805544000},
      {"2027-03-20T14:00+02:00", 1805544000},
      {"2027-03-20T07:30-0430", 1805544000},
      {"2027-03-20T13:00+01", 1805544000},
      {"2027-03-20", 1805500800},
      {"1970-01-01T00:00Z", 0},
      {"2028-02-29T00:00Z", 1835395200},
      {"2027-02-29T00:00Z", std::nullopt},
      {"2027-13-01", std::nullopt},
      {"2027-03-20T24:00Z", std::nullopt},
      {"2027-03-20T12:60Z", std::nullopt},
      {"2027-03-20T12Z", std::nullopt},
      {"2027-03-20T12:00+2", std::nullopt},
      {"2027-03-20T12:00+02:00x", std::nullopt},
      {"2027-03-20T12:00:00.Z", std::nullopt},
      {"20270320T1200Z", std::nullopt},
      {"27-03-20", std::nullopt},
      {"now", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(readUtcTime(c.text), c.seconds) << c.text;
}

// Seconds are printed only when they aren't zero.
TEST(UtcTime, NamesTheMomentToTheMinuteOrTheSecond) {
  EXPECT_EQ(utcText(1805544000), "2027-03-20 12:00 UTC");
  EXPECT_EQ(utcText(1805544030), "2027-03-20 12:00:30 UTC");
  EXPECT_EQ(utcText(0), "1970-01-01 00:00 UTC");
  // Times before 1970 must round down to the previous day; division truncating toward zero would
  // give day 0.
  EXPECT_EQ(utcText(-1), "1969-12-31 23:59:59 UTC");
}

}  // namespace
}  // namespace beam
