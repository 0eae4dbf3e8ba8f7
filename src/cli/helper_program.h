#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace beam {

// Where a program that beam-headings starts (the map and rotator programs), or the
// printing module it opens, may stand.
struct HelperPlaces {
  // Where beam-headings itself is, resolved from the kernel; none when it cannot be told
  // (no /proc in a chroot or a minimal container).
  std::optional<std::filesystem::path> ownDirectory;
  // The installation's helper directory as seen from the programs' own directory, for an
  // installation moved as a whole (DESTDIR, a package unpacked elsewhere).
  std::filesystem::path fromOwnDirectory;
  // The installation's helper directory as configured: an absolute path.
  std::filesystem::path installDirectory;
};

struct HelperFound {
  std::optional<std::filesystem::path> program;
  std::string problem;  // one line saying where it was looked for, when it was not found
};

// The helper program `name`: beside beam-headings (the build tree), in the helper
// directory next to it, or in the configured installation. Never from the current
// directory, nor from a path relative to it: a place that is not absolute is passed over.
HelperFound findHelperProgram(std::string_view name, const HelperPlaces& places);

// This process's own directory, from /proc/self/exe.
std::optional<std::filesystem::path> ownProgramDirectory();

}  // namespace beam
