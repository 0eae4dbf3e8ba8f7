// beam-headings-map: `beam-headings --map=FILE`, which the program a user starts runs in
// its place. A program of its own because it needs cairo and fontconfig, which the
// listing for scripts must not load, but none of the terminal's or the spooler's
// libraries.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/list_options.h"
#include "console/program_exit.h"
#include "map/map_command.h"
#include "platform/cairo/map_renderer.h"

namespace {

constexpr const char* kProgram = "beam-headings";

struct MapArguments {
  std::optional<beam::MapOptions> options;
  std::string problem;
};

// --map, --paper and --units here; the listing's options (--home, --place, --call,
// --scope, --state) as --list reads them.
MapArguments readMapArguments(const std::vector<std::string_view>& arguments) {
  beam::MapOptions options;
  std::optional<std::string> file;
  std::optional<std::string> paper;
  std::optional<std::string> units;
  std::vector<std::string_view> listing;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    bool matched = false;
    for (auto [name, value] : {std::pair{std::string_view("--map"), &file},
                               std::pair{std::string_view("--paper"), &paper},
                               std::pair{std::string_view("--units"), &units}}) {
      if (argument != name && !argument.starts_with(std::string(name) + "=")) continue;
      matched = true;
      if (*value) return {std::nullopt, "option '" + std::string(name) + "' given twice"};
      if (argument == name) {
        if (i + 1 == arguments.size()) {
          return {std::nullopt, "option '" + std::string(name) + "' needs a value"};
        }
        *value = std::string(arguments[++i]);
      } else {
        *value = std::string(argument.substr(name.size() + 1));
      }
    }
    if (matched) continue;
    if (argument == "--format" || argument.starts_with("--format=")) {
      return {std::nullopt, "option '--format' does not apply to --map"};
    }
    listing.push_back(argument);
  }
  if (!file || file->empty()) return {std::nullopt, "option '--map' needs a file name"};
  options.file = *file;
  if (paper) {
    if (*paper == "a4" || *paper == "A4") {
      options.paper = beam::MapPaper::A4;
    } else if (*paper == "letter" || *paper == "LETTER") {
      options.paper = beam::MapPaper::Letter;
    } else {
      return {std::nullopt, "option '--paper' takes a4 or letter, not '" + *paper + "'"};
    }
  }
  if (units) {
    if (*units == "mi") {
      options.request.units = beam::DistanceUnit::StatuteMiles;
    } else if (*units == "km") {
      options.request.units = beam::DistanceUnit::Kilometres;
    } else if (*units == "nmi") {
      options.request.units = beam::DistanceUnit::NauticalMiles;
    } else {
      return {std::nullopt, "option '--units' takes mi, km or nmi, not '" + *units + "'"};
    }
  }
  beam::ListOptionsRead read = beam::readListOptions(listing);
  if (!read.options) return {std::nullopt, read.problem};
  options.request.home = read.options->home;
  options.request.settings = read.options->settings;
  return {options, {}};
}

}  // namespace

int main(int argc, char** argv) {
  const MapArguments read = readMapArguments(std::vector<std::string_view>(argv + 1, argv + argc));
  if (!read.options) {
    std::fprintf(stderr, "%s: %s (see --help)\n", kProgram, read.problem.c_str());
    return beam::exit_status::kUsage;
  }
  beam::CairoMapDrawer drawer;
  return beam::runMapCommand(*read.options, drawer, stdout, stderr);
}
