#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "pathcalc/home_location.h"
#include "report/distance_unit.h"
#include "report/run_settings.h"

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

// The options of `--list`: --home, --place, --call, --scope, --state, --format and
// --units, each as --name=value or --name value, and the flag --no-header; each at most
// once.
ListOptionsRead readListOptions(std::span<const std::string_view> arguments);

// Whether `name` (the part of an argument before any '=') is one of those options, and
// whether it takes a value.
bool isListOption(std::string_view name);
bool listOptionTakesValue(std::string_view name);

}  // namespace beam
