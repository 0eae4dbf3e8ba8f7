#pragma once

#include "cli/list_options.h"
#include "cli/to_options.h"
#include "map/map_command.h"

namespace beam {

// What `beam-headings` is asked to do.
enum class CommandKind {
  Interactive,  // no arguments: the dialogue, on the terminal
  List,         // --list: the listing on standard output
  Help,         // --help
  Version,      // --version
  Map,          // --map=FILE: the great-circle map, drawn by the map program
  To,           // --to=TARGET: one row per target; --rotate turns the rotator there
};

struct Command {
  CommandKind kind = CommandKind::Interactive;
  ListOptions list;  // the --list options, read only for CommandKind::List
  MapOptions map;    // the --map options, read only for CommandKind::Map
  ToOptions to;      // the --to options (with the home, units and format in `list`)
};

}  // namespace beam
