// beam-headings, the one program a user starts: it reads every option itself and
// answers --help, --version, the listing for scripts and the interactive run on the
// terminal, loading no shared library but the C library's (its C++ runtime and the
// terminal's libraries are linked in): a listing is over in about a millisecond, and the
// loading of shared libraries would be a good part of it. The printer's libraries come
// from the printing module, opened only when a report begins; the map program, which needs
// cairo, is started in its place for --map, and the rotator program, which needs Hamlib,
// for --to --rotate.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "cli/helper_program.h"
#include "cli/list_command.h"
#include "cli/to_command.h"
#include "cli/usage_text.h"
#include "process/exit_status.h"
#include "screen_program.h"

namespace {

constexpr std::string_view kProgram = "beam-headings";

beam::HelperPlaces helperPlaces() {
  return {beam::ownProgramDirectory(), BEAM_HELPER_DIR_FROM_BIN, BEAM_HELPER_INSTALL_DIR};
}

// The map program, or the rotator program, in this program's place with its arguments.
int startHelperProgram(const char* name, char** argv) {
  beam::HelperFound found = beam::findHelperProgram(name, helperPlaces());
  if (!found.program) {
    std::fprintf(stderr, "%s: %s\n", kProgram.data(), found.problem.c_str());
    return beam::exit_status::kInternal;
  }
  std::string helper = found.program->string();
  ::execv(helper.c_str(), argv);
  std::fprintf(stderr, "%s: cannot start %s: %s\n", kProgram.data(), helper.c_str(),
               std::strerror(errno));
  return beam::exit_status::kInternal;
}

// The end of --help or --version: written, or one line saying why not.
int finishOutput() {
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return beam::exit_status::kOrderly;
  const int error = errno;
  std::fprintf(stderr, "%s: standard output: %s\n", kProgram.data(), std::strerror(error));
  return beam::exit_status::kOutput;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  beam::CommandRead read = beam::readCommandLine(arguments);
  if (!read.command) {
    std::fprintf(stderr, "%s: %s (see --help)\n", kProgram.data(), read.problem.c_str());
    return beam::exit_status::kUsage;
  }
  switch (read.command->kind) {
    case beam::CommandKind::Help:
      std::fwrite(beam::kUsageText.data(), 1, beam::kUsageText.size(), stdout);
      return finishOutput();
    case beam::CommandKind::Version:
      std::printf("%s %s\n", kProgram.data(), BEAM_VERSION);
      return finishOutput();
    case beam::CommandKind::List:
      return beam::listOnStandardOutput(read.command->list);
    case beam::CommandKind::Map:
      // The map draws with cairo, which this program does not load.
      return startHelperProgram(BEAM_MAP_PROGRAM_NAME, argv);
    case beam::CommandKind::To:
      // The rotator is turned through Hamlib, which this program does not load either.
      if (read.command->to.rotate.rotate)
        return startHelperProgram(BEAM_ROTATOR_PROGRAM_NAME, argv);
      return beam::toOnStandardOutput(read.command->to, read.command->list);
    case beam::CommandKind::Interactive:
      break;
  }
  return beam::runScreenProgram(helperPlaces());
}
