// beam-headings-map: `beam-headings --map=FILE`, which the program a user starts runs in
// its place. A program of its own because it needs cairo, fontconfig and libpng, which
// the listing for scripts must not load, but none of the terminal's or the spooler's
// libraries. It reads its arguments through the same front door.
#include <cstdio>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "map/map_command.h"
#include "platform/cairo/map_drawer.h"
#include "process/exit_status.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const beam::CommandRead read = beam::readCommandLine(arguments);
  if (!read.command) {
    std::fprintf(stderr, "beam-headings: %s (see --help)\n", read.problem.c_str());
    return beam::exit_status::kUsage;
  }
  if (read.command->kind != beam::CommandKind::Map) {
    std::fprintf(stderr, "beam-headings-map: draws --map only; run beam-headings\n");
    return beam::exit_status::kUsage;
  }
  beam::CairoMapDrawer drawer;
  return beam::runMapCommand(read.command->map, drawer, stdout, stderr);
}
