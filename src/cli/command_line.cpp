#include "cli/command_line.h"

#include <algorithm>
#include <vector>

#include "cli/message_text.h"
#include "cli/option_table.h"

namespace beam {
namespace {

// One option as the arguments give it.
struct Given {
  const OptionRow* row = nullptr;
  std::optional<std::string_view> value;
  bool missing = false;  // a required value that no argument gives
};

// The option that asks for the command.
const OptionRow* commandOption(CommandKind kind) {
  for (const OptionRow& row : optionTable()) {
    if (row.selects == kind) return &row;
  }
  return nullptr;
}

// "--home needs --list or --map", "--format does not go with --map".
std::string notWith(const OptionRow& row, CommandKind kind) {
  if (kind != CommandKind::Interactive) {
    return std::string(row.name) + " does not go with " + std::string(commandOption(kind)->name);
  }
  std::string problem = std::string(row.name) + " needs ";
  bool first = true;
  for (const OptionRow& command : optionTable()) {
    if (!command.selects || !(row.commands & commandsOf(*command.selects))) continue;
    if (!first) problem += " or ";
    problem += command.name;
    first = false;
  }
  return problem;
}

// The checks that need every option, and the command put together from the draft.
CommandRead finish(CommandKind kind, CommandDraft& draft) {
  Command command;
  command.kind = kind;
  if (kind != CommandKind::List && kind != CommandKind::Map) return {command, {}};
  ListOptions& list = draft.list;
  if (!list.csvHeader && list.format != ListFormat::Csv)
    return {std::nullopt, std::string("--no-header: only with --format=csv")};
  // One state is chosen from the U.S. list only.
  if (draft.stateGiven && draft.scope && *draft.scope != ListingScope::UnitedStates) {
    return {std::nullopt,
            "--state: only with the U.S. list, not with --scope=" +
                std::string(*draft.scope == ListingScope::Both ? "both" : "international")};
  }
  if (draft.stateGiven) draft.scope = ListingScope::UnitedStates;
  list.settings.scope = draft.scope.value_or(ListingScope::Both);
  list.home.placeName = draft.place       ? *draft.place
                        : draft.homeGiven ? std::string()
                                          : DEFAULT_HOME.placeName;
  if (kind == CommandKind::List) {
    command.list = list;
  } else {
    command.map = draft.map;
    command.map.request.home = list.home;
    command.map.request.settings = list.settings;
    command.map.request.units = list.units;
  }
  return {command, {}};
}

// `only`: the arguments of that one command, without the option that asks for it.
CommandRead readArguments(std::span<const std::string_view> arguments,
                          std::optional<CommandKind> only) {
  std::vector<Given> given;
  std::string stray;  // the first argument that is no option of any command
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
    if (!argument.starts_with("--")) {
      if (stray.empty()) stray = "unexpected argument " + quotedValue(argument);
      continue;
    }
    const std::size_t equals = argument.find('=');
    const std::string_view name = argument.substr(0, equals);
    const OptionRow* row = findOption(name);
    if (row && only && (row->selects || !(row->commands & commandsOf(*only)))) row = nullptr;
    if (!row) {
      if (stray.empty()) stray = "unknown option " + quotedValue(name);
      continue;
    }
    Given option{row, std::nullopt, false};
    if (equals != std::string_view::npos) {
      option.value = argument.substr(equals + 1);
    } else if (row->value == OptionValue::Required) {
      if (i + 1 < arguments.size()) {
        option.value = arguments[++i];
      } else {
        option.missing = true;
      }
    }
    given.push_back(option);
  }
  if (!stray.empty()) return {std::nullopt, stray};

  auto asks = [&](CommandKind kind) {
    return std::any_of(given.begin(), given.end(),
                       [&](const Given& option) { return option.row->selects == kind; });
  };
  CommandKind kind = only.value_or(CommandKind::Interactive);
  if (!only) {
    if (asks(CommandKind::Help)) return {Command{CommandKind::Help, {}, {}}, {}};
    if (asks(CommandKind::Version)) return {Command{CommandKind::Version, {}, {}}, {}};
    if (asks(CommandKind::List) && asks(CommandKind::Map))
      return {std::nullopt, "--list and --map do not go together"};
    if (asks(CommandKind::List)) kind = CommandKind::List;
    if (asks(CommandKind::Map)) kind = CommandKind::Map;
  }

  CommandDraft draft;
  std::vector<const OptionRow*> seen;
  for (const Given& option : given) {
    const std::string name(option.row->name);
    if (std::find(seen.begin(), seen.end(), option.row) != seen.end())
      return {std::nullopt, name + " given twice"};
    seen.push_back(option.row);
    if (!(option.row->commands & commandsOf(kind)))
      return {std::nullopt, notWith(*option.row, kind)};
    if (option.row->value == OptionValue::None && option.value)
      return {std::nullopt, name + " takes no value"};
    if (option.missing) return {std::nullopt, name + " needs a value"};
    std::string problem = option.row->read(option.row->name, option.value, draft);
    if (!problem.empty()) return {std::nullopt, problem};
  }
  return finish(kind, draft);
}

}  // namespace

CommandRead readCommandLine(std::span<const std::string_view> arguments) {
  return readArguments(arguments, std::nullopt);
}

CommandRead readCommandOptions(CommandKind kind, std::span<const std::string_view> arguments) {
  return readArguments(arguments, kind);
}

}  // namespace beam
