#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cli/command.h"

namespace beam {

struct CommandRead {
  std::optional<Command> command;
  std::string problem;  // one line naming the argument and what is wrong with it
};

// Every argument after the program's name, in any order, read by the option table
// (option_table.h). --help and --version win over everything but an argument that is no
// option at all; every other option goes only with the commands its row names, and is
// given at most once.
CommandRead readCommandLine(std::span<const std::string_view> arguments);

// The arguments of the one command `kind`, without the option that asks for it: its
// other options alone are known.
CommandRead readCommandOptions(CommandKind kind, std::span<const std::string_view> arguments);

}  // namespace beam
