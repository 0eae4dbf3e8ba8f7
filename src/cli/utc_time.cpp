/*
 * Converts between an ISO 8601 moment and seconds since 1970-01-01 UTC. Reading goes left to right
 * along one position, `at`, which the helpers move only past what they accept, so a failed step
 * ends the whole read with std::nullopt. The time of day is optional, and whatever follows it goes
 * to offset, which must use up the text to its end. Writing splits the count back into a day and
 * the time within it.
 */
#include "cli/utc_time.h"

#include <chrono>
#include <cstdio>

namespace beam {
namespace {

// Reads exactly `digits` decimal digits at `at`, moving past them.
std::optional<int> number(std::string_view text, std::size_t& at, std::size_t digits) {
  // The subtraction is unsigned, so `at` must never pass the end; it holds because `at` moves only
  // over characters already found there.
  if (text.size() - at < digits) return std::nullopt;
  int value = 0;
  for (std::size_t i = 0; i < digits; ++i) {
    const char c = text[at + i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  at += digits;
  return value;
}

bool take(std::string_view text, std::size_t& at, char c) {
  if (at < text.size() && text[at] == c) {
    ++at;
    return true;
  }
  return false;
}

// The offset from UTC in seconds at `at` to the end: nothing, Z, or +hh, +hh:mm, +hhmm.
std::optional<int> offset(std::string_view text, std::size_t at) {
  if (at == text.size()) return 0;
  if (text.substr(at) == "Z" || text.substr(at) == "z") return 0;
  // The text cannot be at its end here, since that case returned above, so the index is in range.
  const char sign = text[at++];
  if (sign != '+' && sign != '-') return std::nullopt;
  const std::optional<int> hours = number(text, at, 2);
  if (!hours || *hours > 23) return std::nullopt;
  int minutes = 0;
  if (at < text.size()) {
    // The colon may be left out: "+05:30" and "+0530" both give (5 * 60 + 30) * 60 = 19800. "+05:"
    // fails, as two digits must follow.
    take(text, at, ':');
    const std::optional<int> read = number(text, at, 2);
    if (!read || *read > 59 || at != text.size()) return std::nullopt;
    minutes = *read;
  }
  const int seconds = (*hours * 60 + minutes) * 60;
  return sign == '-' ? -seconds : seconds;
}

}  // namespace

std::optional<std::int64_t> readUtcTime(std::string_view text) {
  using namespace std::chrono;
  std::size_t at = 0;
  const std::optional<int> y = number(text, at, 4);
  if (!y || !take(text, at, '-')) return std::nullopt;
  const std::optional<int> m = number(text, at, 2);
  if (!m || !take(text, at, '-')) return std::nullopt;
  const std::optional<int> d = number(text, at, 2);
  if (!d) return std::nullopt;
  const year_month_day date{year(*y), month(static_cast<unsigned>(*m)),
                            day(static_cast<unsigned>(*d))};
  // number checks only for digits; this refuses days the calendar lacks, such as 2027-02-29 or
  // month 13.
  if (!date.ok()) return std::nullopt;
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
  if (at < text.size() && (text[at] == 'T' || text[at] == 't' || text[at] == ' ')) {
    ++at;
    const std::optional<int> h = number(text, at, 2);
    if (!h || !take(text, at, ':')) return std::nullopt;
    const std::optional<int> mi = number(text, at, 2);
    if (!mi || *h > 23 || *mi > 59) return std::nullopt;
    hours = *h;
    minutes = *mi;
    if (take(text, at, ':')) {
      const std::optional<int> s = number(text, at, 2);
      // 60 is a leap second, which the seconds since 1970 do not count apart.
      if (!s || *s > 60) return std::nullopt;
      seconds = *s;
      if (take(text, at, '.') || take(text, at, ',')) {
        const std::size_t start = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9')
          ++at;
        // A point or comma needs at least one digit after it, so "12:00:30." is refused.
        if (at == start) return std::nullopt;
      }
    }
  }
  // This also runs after a date alone, so "2027-03-20+02:00" is midnight at that offset. Leftover
  // text of any other kind is refused here.
  const std::optional<int> fromUtc = offset(text, at);
  if (!fromUtc) return std::nullopt;
  // The offset is subtracted because local time runs ahead of UTC by it: 12:00+02:00 is 10:00 UTC.
  // A second of 60 simply carries into the next minute.
  const sys_seconds moment = sys_days(date) + std::chrono::hours(hours) +
                             std::chrono::minutes(minutes) + std::chrono::seconds(seconds) -
                             std::chrono::seconds(*fromUtc);
  return moment.time_since_epoch().count();
}

std::string utcText(std::int64_t unixSeconds) {
  using namespace std::chrono;
  const sys_seconds moment{seconds(unixSeconds)};
  // Rounding down, not toward zero, keeps the time of day from going negative before 1970: -1
  // gives 1969-12-31 and 23:59:59.
  const sys_days day = floor<days>(moment);
  const year_month_day date{day};
  const hh_mm_ss<seconds> time{moment - day};
  char text[48];
  const int second = static_cast<int>(time.seconds().count());
  std::snprintf(text, sizeof text,
                second != 0 ? "%04d-%02u-%02u %02d:%02d:%02d UTC" : "%04d-%02u-%02u %02d:%02d UTC",
                static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()), static_cast<int>(time.hours().count()),
                static_cast<int>(time.minutes().count()), second);
  return text;
}

}  // namespace beam
