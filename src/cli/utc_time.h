#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace beam {

// A moment as ISO 8601 writes it, in the extended form: a date (2027-03-20), or a date
// and a time of day after a "T" (or a blank) to the minute or the second (a fraction of
// a second is dropped), with "Z" or an offset (+02:00, -0500, +02) after it; no offset
// means UTC. Letters in either case. Its seconds since 1970-01-01 00:00 UTC, or
// std::nullopt when the text is none of these or names no real day or time.
std::optional<std::int64_t> readUtcTime(std::string_view text);

// The moment as the map names it: "2027-03-20 12:00 UTC", with the seconds when there
// are any ("2027-03-20 12:00:30 UTC").
std::string utcText(std::int64_t unixSeconds);

}  // namespace beam
