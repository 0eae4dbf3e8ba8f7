#include "cli/command_line.h"

#include <vector>

#include "cli/message_text.h"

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

}  // namespace

CommandRead readCommandLine(std::span<const std::string_view> arguments) {
  bool list = false;
  bool help = false;
  bool version = false;
  std::vector<std::string_view> listArguments;
  std::string stray;  // the first argument that is no option of any command

  for (std::size_t i = 0; i < arguments.size(); ++i) {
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
  } else if (list) {
    ListOptionsRead read = readListOptions(listArguments);
    if (!read.options) return {std::nullopt, read.problem};
    command.kind = CommandKind::List;
    command.list = *read.options;
  } else if (!listArguments.empty()) {
    std::string_view first = listArguments.front();
    return {std::nullopt, std::string(first.substr(0, first.find('='))) + " needs --list"};
  }
  return {command, {}};
}

}  // namespace beam
