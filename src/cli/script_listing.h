#pragma once

#include <span>
#include <string>
#include <string_view>

#include "cli/stream_channel.h"
#include "cli/stream_writer.h"
#include "cli/to_command.h"
#include "listing/run_settings.h"
#include "pathcalc/distance_unit.h"
#include "pathcalc/home_location.h"

namespace beam {

// The listing for scripts: the records of the run's scope and state, computed as the
// listing pass computes them and written at once, with no pauses, keys or colours.
// Both forms stop at the first failed write.
class ScriptListing {
 public:
  // The screen listing's layout: its header (with the home position line of the printed
  // report in its second line) and its rows; in a run of both lists an empty line and
  // the U.S. header stand between them. The header keeps its number of lines: a call
  // sign or place name longer than its line holds is cut there. The distance column
  // says its unit.
  static void writeText(StreamChannel& channel, const RunSettings& settings,
                        const HomeLocation& home, DistanceUnit unit = DistanceUnit::Miles);

  // Comma-separated values (RFC 4180): a header row (unless left out), then one row per
  // record with the target's position in signed decimal degrees, north and east
  // positive, its paths and distance, then the list it stands in, its 6-character grid
  // locator and the long-path distance. The first eight columns are those of the
  // program's first CSV, in their order.
  static void writeCsv(StreamWriter& writer, const RunSettings& settings, const HomeLocation& home,
                       DistanceUnit unit = DistanceUnit::Miles, bool header = true);

  // One JSON document: the home (position, locator, place, call sign), the unit and the
  // rows with the CSV's fields, numbers as numbers.
  static void writeJson(StreamWriter& writer, const RunSettings& settings, const HomeLocation& home,
                        DistanceUnit unit = DistanceUnit::Miles);

  // --to's answers in the same three forms, one row per target, with the listing's row
  // writers. The text: the listing's header and, for each target, its row (its texts
  // cut to their columns), then a line with its position, locator and long-path
  // distance and, for a call sign, a line with its entity, CQ and ITU zones and
  // continent. The CSV: the listing's columns (list "to"), then target, kind (locator,
  // position or call), entity, cq_zone, itu_zone, continent and source (cty or
  // catalogue). The JSON: "targets" in place of "rows", with the CSV's fields.
  static void writeTargetsText(StreamChannel& channel, std::span<const TargetAnswer> answers,
                               const RunSettings& settings, const HomeLocation& home,
                               DistanceUnit unit);
  static void writeTargetsCsv(StreamWriter& writer, std::span<const TargetAnswer> answers,
                              DistanceUnit unit, bool header = true);
  static void writeTargetsJson(StreamWriter& writer, std::span<const TargetAnswer> answers,
                               const RunSettings& settings, const HomeLocation& home,
                               DistanceUnit unit);
  static std::string targetsCsvHeader(DistanceUnit unit);

  // The CSV's header row for the unit.
  static std::string csvHeader(DistanceUnit unit);

  // One field as RFC 4180 writes it: quoted when it holds a comma, a double quote or a
  // line break, its double quotes doubled; on its own, or after what a line holds.
  static std::string csvField(std::string_view text);
  static void appendCsvField(std::string& line, std::string_view text);
};

}  // namespace beam
