// beam-headings-map: `beam-headings --map=FILE`, which the program a user starts runs in
// its place. A program of its own because it needs cairo, fontconfig and libpng, which
// the listing for scripts must not load, but none of the terminal's or the spooler's
// libraries. It reads its arguments through the same front door.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "cli/map_target.h"
#include "cli/utc_time.h"
#include "map/map_command.h"
#include "platform/cairo/map_drawer.h"
#include "platform/nova/solar_position.h"
#include "platform/posix/end_signals.h"
#include "process/exit_status.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  beam::CommandRead read = beam::readCommandLine(arguments);
  if (!read.command) {
    std::fprintf(stderr, "beam-headings: %s (see --help)\n", read.problem.c_str());
    return beam::exit_status::kUsage;
  }
  if (read.command->kind != beam::CommandKind::Map) {
    std::fprintf(stderr, "beam-headings-map: draws --map only; run beam-headings\n");
    return beam::exit_status::kUsage;
  }
  // Into a file an end signal is noted, so that the map's temporary file goes before the
  // program ends with 128+N. Onto standard output there is nothing to remove, and a write
  // to a pipe nobody reads must stay one a signal can end; a reader that goes away ends it
  // quietly, as it ends a listing, so there SIGPIPE is not an end.
  const bool toStandardOutput = read.command->map.file == "-";
  if (toStandardOutput) {
    std::signal(SIGPIPE, SIG_IGN);
  } else {
    beam::end_signals::install();
  }
  beam::MapOptions& options = read.command->map;
  if (const int status = beam::readMapTarget(read.command->to, options, stdin, stderr);
      status != beam::exit_status::kOrderly) {
    return status;
  }
  if (options.greyLine) {
    const std::int64_t at =
        options.greyLineAt.value_or(std::chrono::duration_cast<std::chrono::seconds>(
                                        std::chrono::system_clock::now().time_since_epoch())
                                        .count());
    const beam::SubsolarPoint sun = beam::subsolarPointAt(at);
    options.request.greyLine = beam::GreyLine{beam::utcText(at), {sun.latitude, sun.longitude}};
  }
  beam::CairoMapDrawer drawer;
  return beam::runMapCommand(options, drawer, stdout, stderr,
                             toStandardOutput ? [] { return 0; } : beam::end_signals::caught);
}
