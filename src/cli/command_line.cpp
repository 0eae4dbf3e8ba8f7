#include "cli/command_line.h"

#include <vector>

#include "cli/message_text.h"
#include "map/map_format.h"
#include "printing/paper.h"

namespace beam {
namespace {

struct ModeFlag {
  std::string_view name;
  CommandKind kind;
};

constexpr ModeFlag kModeFlags[] = {
    {"--list", CommandKind::List},
    {"--help", CommandKind::Help},
    {"--version", CommandKind::Version},
};

const ModeFlag* modeFlag(std::string_view argument) {
  for (const ModeFlag& flag : kModeFlags) {
    if (argument == flag.name) return &flag;
  }
  return nullptr;
}

struct MapRead {
  std::optional<MapOptions> options;
  std::string problem;
};

// The map's own options, and the listing's that apply to it.
MapRead readMapOptions(std::string_view file, std::optional<std::string_view> paper,
                       std::span<const std::string_view> listArguments) {
  for (std::string_view argument : listArguments) {
    std::string_view name = argument.substr(0, argument.find('='));
    if (name == "--format" || name == "--no-header") {
      return {std::nullopt, std::string(name) + " does not go with --map"};
    }
  }
  MapOptions options;
  if (file.empty()) return {std::nullopt, "--map needs a file name"};
  if (!mapFormatFor(file)) {
    return {std::nullopt, "--map: " + quotedValue(file) + " is not a .pdf, .svg or .png file name"};
  }
  options.file = std::string(file);
  if (paper) {
    const NamedPaper* named = namedPaper(*paper);
    if (named == nullptr) {
      std::string words;
      for (const NamedPaper& each : kNamedPapers)
        words += (words.empty() ? "" : ", ") + std::string(each.word);
      return {std::nullopt, "--paper: " + quotedValue(*paper) + " is none of " + words};
    }
    options.paper = named->paper;
  }
  ListOptionsRead read = readListOptions(listArguments);
  if (!read.options) return {std::nullopt, read.problem};
  options.request.home = read.options->home;
  options.request.settings = read.options->settings;
  options.request.units = read.options->units;
  return {options, {}};
}

// --map and --paper, as --name=value or --name value; each at most once.
struct ValueOption {
  std::string_view name;
  std::optional<std::string_view> value;
  bool twice = false;
  bool missing = false;
};

bool takeValueOption(std::span<const std::string_view> arguments, std::size_t& i,
                     ValueOption& option) {
  std::string_view argument = arguments[i];
  if (argument != option.name &&
      !(argument.starts_with(option.name) && argument.size() > option.name.size() &&
        argument[option.name.size()] == '=')) {
    return false;
  }
  option.twice = option.twice || option.value.has_value();
  if (argument.size() > option.name.size()) {
    option.value = argument.substr(option.name.size() + 1);
  } else if (i + 1 < arguments.size()) {
    option.value = arguments[++i];
  } else {
    option.missing = true;
  }
  return true;
}

}  // namespace

CommandRead readCommandLine(std::span<const std::string_view> arguments) {
  bool list = false;
  bool help = false;
  bool version = false;
  std::vector<std::string_view> listArguments;
  std::string stray;  // the first argument that is no option of any command
  ValueOption map{"--map", std::nullopt, false, false};
  ValueOption paper{"--paper", std::nullopt, false, false};

  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (takeValueOption(arguments, i, map) || takeValueOption(arguments, i, paper)) continue;
    std::string_view argument = arguments[i];
    if (const ModeFlag* flag = modeFlag(argument)) {
      list = list || flag->kind == CommandKind::List;
      help = help || flag->kind == CommandKind::Help;
      version = version || flag->kind == CommandKind::Version;
      continue;
    }
    std::string_view name = argument.substr(0, argument.find('='));
    if (!argument.starts_with("--")) {
      if (stray.empty()) stray = "unexpected argument " + quotedValue(argument);
      continue;
    }
    if (!isListOption(name)) {
      if (stray.empty()) stray = "unknown option " + quotedValue(name);
      continue;
    }
    listArguments.push_back(argument);
    // --name value: the value goes with its option, whatever it looks like.
    if (listOptionTakesValue(name) && name.size() == argument.size() && i + 1 < arguments.size())
      listArguments.push_back(arguments[++i]);
  }

  if (!stray.empty()) return {std::nullopt, stray};
  Command command;
  if (help) {
    command.kind = CommandKind::Help;
  } else if (version) {
    command.kind = CommandKind::Version;
  } else if (map.value || map.missing) {
    for (const ValueOption* option : {&map, &paper}) {
      if (option->twice) return {std::nullopt, std::string(option->name) + " given twice"};
      if (option->missing) return {std::nullopt, std::string(option->name) + " needs a value"};
    }
    if (list) return {std::nullopt, "--list and --map do not go together"};
    MapRead read = readMapOptions(*map.value, paper.value, listArguments);
    if (!read.options) return {std::nullopt, read.problem};
    command.kind = CommandKind::Map;
    command.map = *read.options;
  } else if (paper.value || paper.missing) {
    return {std::nullopt, "--paper needs --map"};
  } else if (list) {
    ListOptionsRead read = readListOptions(listArguments);
    if (!read.options) return {std::nullopt, read.problem};
    command.kind = CommandKind::List;
    command.list = *read.options;
  } else if (!listArguments.empty()) {
    std::string_view first = listArguments.front();
    return {std::nullopt, std::string(first.substr(0, first.find('='))) + " needs --list or --map"};
  }
  return {command, {}};
}

}  // namespace beam
