// beam-headings as a user starts it: the one front door for arguments. It reads every
// option itself and answers --help, --version and the listing for scripts in a process
// that loads only the C++ runtime. The screen program, which needs curses, the spooler
// and the page renderer (some fifty shared libraries, whose loading alone takes longer
// than a whole listing), is started in its place only for an interactive run, and the
// map program, which needs cairo, for --map.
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

namespace {

constexpr std::string_view kProgram = "beam-headings";

beam::HelperPlaces helperPlaces() {
  return {beam::ownProgramDirectory(), BEAM_HELPER_DIR_FROM_BIN, BEAM_HELPER_INSTALL_DIR};
}

// The screen program, or the map program, in this program's place with its arguments.
int startHelperProgram(const char* name, char** argv) {
  beam::HelperFound found = beam::findHelperProgram(name, helperPlaces());
  if (!found.program) {
    std::fprintf(stderr, "%s: %s\n", kProgram.data(), found.problem.c_str());
    return beam::exit_status::kInternal;
  }
  std::string screen = found.program->string();
  ::execv(screen.c_str(), argv);
  std::fprintf(stderr, "%s: cannot start %s: %s\n", kProgram.data(), screen.c_str(),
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
  return startHelperProgram(BEAM_SCREEN_PROGRAM_NAME, argv);
}
