#pragma once

#include <string>
#include <string_view>

#include "cli/stream_channel.h"
#include "cli/stream_writer.h"
#include "pathcalc/home_location.h"
#include "report/run_settings.h"

namespace beam {

// The listing for scripts: the records of the run's scope and state, computed as the
// listing pass computes them and written at once, with no pauses, keys or colours.
// Both forms stop at the first failed write.
class ScriptListing {
 public:
  // The screen listing's layout: its header (with the home position line of the printed
  // report in its second line) and its rows; in a run of both lists an empty line and
  // the U.S. header stand between them.
  static void writeText(StreamChannel& channel, const RunSettings& settings,
                        const HomeLocation& home);

  // Comma-separated values (RFC 4180): a header row, then one row per record with the
  // target's position in signed decimal degrees, north and east positive.
  static void writeCsv(StreamWriter& writer, const RunSettings& settings, const HomeLocation& home);

  static constexpr std::string_view kCsvHeader =
      "prefix,area,city,latitude,longitude,short_path,long_path,miles";

  // One field as RFC 4180 writes it: quoted when it holds a comma, a double quote or a
  // line break, its double quotes doubled.
  static std::string csvField(std::string_view text);
};

}  // namespace beam
