#pragma once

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

}  // namespace beam
