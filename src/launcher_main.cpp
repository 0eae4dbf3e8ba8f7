// beam-headings as a user starts it. The listing for scripts runs here, in a process
// that loads only the C++ runtime; the screen program, which needs curses, the spooler
// and the page renderer (some fifty shared libraries, whose loading alone takes longer
// than a whole listing), is started in its place for everything else, with the same
// arguments, in the same process.
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "cli/list_command.h"
#include "console/program_exit.h"

namespace {

constexpr std::string_view kProgram = "beam-headings";

// Beside this program in the build tree; where the installation puts it otherwise.
std::filesystem::path screenProgram() {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  std::filesystem::path directory = error ? std::filesystem::path(".") : self.parent_path();
  std::filesystem::path beside = directory / BEAM_SCREEN_PROGRAM_NAME;
  if (std::filesystem::exists(beside, error)) return beside;
  return (directory / BEAM_SCREEN_PROGRAM_FROM_BIN).lexically_normal();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string_view(argv[1]) == "--list") {
    return beam::listOnStandardOutput(std::vector<std::string_view>(argv + 2, argv + argc));
  }
  std::string screen = screenProgram().string();
  ::execv(screen.c_str(), argv);
  std::fprintf(stderr, "%s: cannot start %s: %s\n", kProgram.data(), screen.c_str(),
               std::strerror(errno));
  return beam::exit_status::kInternal;
}
