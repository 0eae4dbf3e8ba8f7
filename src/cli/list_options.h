#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "listing/run_settings.h"
#include "pathcalc/distance_unit.h"
#include "pathcalc/home_location.h"

namespace beam {

enum class ListFormat { Text, Csv, Json };

// What `--list` is asked to write.
struct ListOptions {
  HomeLocation home = DEFAULT_HOME;
  RunSettings settings;  // scope, stateName and callSign; the output device is unused
  ListFormat format = ListFormat::Text;
  DistanceUnit units = DistanceUnit::Miles;
  bool csvHeader = true;  // --no-header drops the CSV's header row
};

struct ListOptionsRead {
  std::optional<ListOptions> options;
  std::string problem;  // one line naming the option and what is wrong with it
};

// The options of `--list` alone (without --list itself), as the front door reads them.
ListOptionsRead readListOptions(std::span<const std::string_view> arguments);

}  // namespace beam
