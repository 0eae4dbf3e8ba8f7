#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "pathcalc/home_location.h"
#include "report/run_settings.h"

namespace beam {

enum class ListFormat { Text, Csv };

// What `--list` is asked to write.
struct ListOptions {
  HomeLocation home = DEFAULT_HOME;
  RunSettings settings;  // scope, stateName and callSign; the output device is unused
  ListFormat format = ListFormat::Text;
};

struct ListOptionsRead {
  std::optional<ListOptions> options;
  std::string problem;  // one line naming the option and what is wrong with it
};

// The arguments after `--list`: --home, --place, --call, --scope, --state and --format,
// each as --name=value or --name value, each at most once.
ListOptionsRead readListOptions(std::span<const std::string_view> arguments);

// Whether `name` (the part of an argument before any '=') is one of those options.
bool isListOption(std::string_view name);

}  // namespace beam
