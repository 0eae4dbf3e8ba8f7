#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cli/list_options.h"
#include "map/map_command.h"

namespace beam {

// What `beam-headings` is asked to do.
enum class CommandKind {
  Interactive,  // no arguments: the screen program, on the terminal
  List,         // --list: the listing on standard output
  Help,         // --help
  Version,      // --version
  Map,          // --map=FILE: the great-circle map, drawn by the map program
};

struct Command {
  CommandKind kind = CommandKind::Interactive;
  ListOptions list;  // the --list options, read only for CommandKind::List
  MapOptions map;    // the --map options, read only for CommandKind::Map
};

struct CommandRead {
  std::optional<Command> command;
  std::string problem;  // one line naming the argument and what is wrong with it
};

// Every argument after the program's name, in any order. --help and --version win over
// everything but an argument that is no option at all; the options of --list are taken
// only with it or with --map (which takes them but --format and --no-header, and
// --paper besides).
CommandRead readCommandLine(std::span<const std::string_view> arguments);

}  // namespace beam
