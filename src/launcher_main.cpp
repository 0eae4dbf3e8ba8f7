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
std::filesystem::path startedProgram(const char* name, const char* fromBin) {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  std::filesystem::path directory = error ? std::filesystem::path(".") : self.parent_path();
  std::filesystem::path beside = directory / name;
  if (std::filesystem::exists(beside, error)) return beside;
  return (directory / fromBin).lexically_normal();
}

// --map draws with cairo, in a program of its own.
bool asksForMap(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::string_view argument(argv[i]);
    if (argument == "--map" || argument.starts_with("--map=")) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string_view(argv[1]) == "--list") {
    return beam::listOnStandardOutput(std::vector<std::string_view>(argv + 2, argv + argc));
  }
  std::string screen =
      asksForMap(argc, argv)
          ? startedProgram(BEAM_MAP_PROGRAM_NAME, BEAM_MAP_PROGRAM_FROM_BIN).string()
          : startedProgram(BEAM_SCREEN_PROGRAM_NAME, BEAM_SCREEN_PROGRAM_FROM_BIN).string();
  ::execv(screen.c_str(), argv);
  std::fprintf(stderr, "%s: cannot start %s: %s\n", kProgram.data(), screen.c_str(),
               std::strerror(errno));
  return beam::exit_status::kInternal;
}
