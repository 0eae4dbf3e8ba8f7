/*
 * Turns the arguments into one Command or a one-line problem, in two passes. The first matches
 * arguments to rows of the option table and keeps their values unread, because an option may stand
 * before the one that names its command. Once the command is settled, the second pass checks the
 * options against it and lets each row's read function fill a shared CommandDraft. At the end,
 * finish checks the options that depend on one another and builds the Command from the draft.
 */
#include "cli/command_line.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "cli/message_text.h"
#include "cli/option_table.h"
#include "cli/text_characters.h"

namespace beam {
namespace {

// One option as the arguments give it.
struct Given {
  const OptionRow* row = nullptr;
  // A view into the caller's argument. None when no value was given, but present and empty for an
  // option written with a bare '=' at its end.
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
  // The interactive dialogue has no option to name in the message, so for it the commands that
  // accept the option are listed instead.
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

// "--call: byte 0xE9 is not UTF-8", for an argument that holds a stray byte.
// `where` names the option the byte stands in, or the argument up to it.
std::string notUtf8(std::string_view where, char stray) {
  char byte[8];
  // Without the cast, a signed char such as 0xE9 would widen to a negative int and print as
  // 0xFFFFFFE9, cut short by the buffer.
  std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(stray));
  return std::string(where) + ": byte " + byte + " is not UTF-8";
}

std::string strayByteProblem(std::string_view argument, std::size_t offset) {
  const std::size_t equals = argument.find('=');
  // The option is named only when the byte lies in its value. Without an '=', `equals` is npos and
  // never below the offset, so the text up to the byte is quoted instead.
  if (argument.starts_with("--") && equals < offset && findOption(argument.substr(0, equals)))
    return notUtf8(argument.substr(0, equals), argument[offset]);
  return notUtf8("argument " + quotedValue(argument.substr(0, offset)), argument[offset]);
}

// Why the rotator options do not go together, if they do not.
std::string rotateProblem(const CommandDraft& draft) {
  const ToOptions& to = draft.to;
  const RotateOptions& rotate = to.rotate;
  if (!rotate.rotate) {
    if (!rotate.device.empty()) return "--rotator-port: only with --rotator=MODEL";
    if (rotate.longPath) return "--long-path: only with --rotate";
    if (!rotate.wait) return "--no-wait: only with --rotate";
    if (rotate.timeout != RotateOptions{}.timeout) return "--rotate-timeout: only with --rotate";
    return {};
  }
  if (to.targets.size() != 1 || to.targets.front() == "-")
    return "--rotate turns to one target: give one --to=TARGET";
  // The default model stands for rotctld, reached by network address; any other model needs a
  // device.
  const bool network = rotate.model == RotateOptions{}.model;
  if (network && !rotate.device.empty()) {
    return "--rotator-port: only with the --rotator=MODEL of a rotator on a port "
           "(rotctld's address is --rotate=HOST:PORT)";
  }
  if (!network && draft.rotateAddressGiven)
    return "--rotate=HOST:PORT is rotctld's; not with --rotator=" + std::to_string(rotate.model);
  if (!network && rotate.device.empty()) {
    return "--rotator=" + std::to_string(rotate.model) +
           " needs --rotator-port=DEVICE, such as /dev/ttyUSB0";
  }
  return {};
}

// The checks that need every option, and the command put together from the draft.
CommandRead finish(CommandKind kind, CommandDraft& draft) {
  Command command;
  command.kind = kind;
  if (kind != CommandKind::List && kind != CommandKind::Map && kind != CommandKind::To)
    return {command, {}};
  ListOptions& list = draft.list;
  if (!list.csvHeader && list.format != ListFormat::Csv)
    return {std::nullopt, std::string("--no-header: only with --format=csv")};
  // One state is chosen from the U.S. list only.
  if (draft.stateGiven && draft.scope && *draft.scope != ListingScope::UnitedStates) {
    return {std::nullopt,
            "--state: only with the U.S. list, not with --scope=" +
                std::string(*draft.scope == ListingScope::Both ? "both" : "international")};
  }
  // --state alone narrows the listing to the U.S. list; with neither --state nor --scope it covers
  // both.
  if (draft.stateGiven) draft.scope = ListingScope::UnitedStates;
  list.settings.scope = draft.scope.value_or(ListingScope::Both);
  // A home given without a place name gets an empty one, so that the default home's name never
  // labels another position.
  list.home.placeName = draft.place       ? *draft.place
                        : draft.homeGiven ? std::string()
                                          : DEFAULT_HOME.placeName;
  if (kind == CommandKind::To) {
    std::string problem = rotateProblem(draft);
    if (!problem.empty()) return {std::nullopt, problem};
    command.list = list;
    command.to = draft.to;
  } else if (kind == CommandKind::List) {
    command.list = list;
  } else {
    if (draft.to.targets.size() > 1)
      return {std::nullopt, std::string("--to: the map draws the paths to one target")};
    command.to = draft.to;
    command.map = draft.map;
    // These follow the copy of draft.map, which would otherwise overwrite them.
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
    if (std::optional<std::size_t> stray = firstStrayByte(argument)) {
      // Named by its byte, whatever option it stands in: no form of any value holds one.
      return {std::nullopt, strayByteProblem(argument, *stray)};
    }
    if (!argument.starts_with("--")) {
      // Only the first is kept, and the scan goes on, so a stray byte further along is still
      // reported ahead of it.
      if (stray.empty()) stray = "unexpected argument " + quotedValue(argument);
      continue;
    }
    const std::size_t equals = argument.find('=');
    const std::string_view name = argument.substr(0, equals);
    const OptionRow* row = findOption(name);
    // With the command fixed, options that select a command or belong only to others count as
    // unknown.
    if (row && only && (row->selects || !(row->commands & commandsOf(*only)))) row = nullptr;
    if (!row) {
      if (stray.empty()) stray = "unknown option " + quotedValue(name);
      continue;
    }
    Given option{row, std::nullopt, false};
    if (equals != std::string_view::npos) {
      option.value = argument.substr(equals + 1);
    } else if (row->value == OptionValue::Required) {
      // The next argument is taken whatever it looks like, even if it begins with "--".
      if (i + 1 < arguments.size()) {
        option.value = arguments[++i];
        // The loop skips this argument, so its bytes must be checked here.
        if (std::optional<std::size_t> stray = firstStrayByte(*option.value)) {
          return {std::nullopt, notUtf8(name, (*option.value)[*stray])};
        }
      } else {
        // Noted rather than reported, so that --help and --version still win over it.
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
    // Returned before the second pass, so repeated options or bad values beside --help do no harm;
    // --help also wins over --version.
    if (asks(CommandKind::Help)) return {Command{CommandKind::Help, {}, {}, {}}, {}};
    if (asks(CommandKind::Version)) return {Command{CommandKind::Version, {}, {}, {}}, {}};
    // One of the commands that write something, at most.
    std::vector<std::string_view> asked;
    for (CommandKind command : {CommandKind::List, CommandKind::Map, CommandKind::To}) {
      if (!asks(command)) continue;
      // Beside --map, --to is the map's target.
      if (command == CommandKind::To && asks(CommandKind::Map)) continue;
      asked.push_back(commandOption(command)->name);
      // The last one asked for stays, which matters only when it is the sole one. With none, the
      // kind remains Interactive.
      kind = command;
    }
    if (asked.size() > 1) {
      return {std::nullopt,
              std::string(asked[0]) + " and " + std::string(asked[1]) + " do not go together"};
    }
  }

  CommandDraft draft;
  std::vector<const OptionRow*> seen;
  for (const Given& option : given) {
    const std::string name(option.row->name);
    // Rows are compared by address, so a repeat is found whichever way its value was written.
    if (!option.row->repeatable && std::find(seen.begin(), seen.end(), option.row) != seen.end())
      return {std::nullopt, name + " given twice"};
    seen.push_back(option.row);
    if (!(option.row->commands & commandsOf(kind)))
      return {std::nullopt, notWith(*option.row, kind)};
    if (option.row->value == OptionValue::None && option.value)
      return {std::nullopt, name + " takes no value"};
    if (option.missing) return {std::nullopt, name + " needs a value"};
    // Values are read in argument order. On a problem the partly filled draft is dropped with the
    // return.
    std::string problem = option.row->read(option.row->name, option.value, draft);
    if (!problem.empty()) return {std::nullopt, problem};
  }
  return finish(kind, draft);
}

}  // namespace

CommandRead readCommandLine(std::span<const std::string_view> arguments) {
  return readArguments(arguments, std::nullopt);
}

// No argument can change the kind here, since options that select a command are refused as
// unknown.
CommandRead readCommandOptions(CommandKind kind, std::span<const std::string_view> arguments) {
  return readArguments(arguments, kind);
}

}  // namespace beam
