/*
 * Builds absolute candidate paths in order of preference, takes the first that is a regular file,
 * and otherwise lists the paths tried in the problem text. ownProgramDirectory can supply the
 * directory from which the first two candidates are built.
 */
#include "cli/helper_program.h"

#include <system_error>
#include <vector>

namespace beam {
namespace {

bool isProgram(const std::filesystem::path& path) {
  // The error_code overload makes a path that cannot be examined count as absent instead of
  // throwing.
  std::error_code error;
  return path.is_absolute() && std::filesystem::is_regular_file(path, error);
}

}  // namespace

HelperFound findHelperProgram(std::string_view name, const HelperPlaces& places) {
  std::vector<std::filesystem::path> candidates;
  if (places.ownDirectory && places.ownDirectory->is_absolute()) {
    candidates.push_back(*places.ownDirectory / name);
    // Normalizing collapses `..` by text alone: /opt/bin with ../libexec gives /opt/libexec.
    candidates.push_back(
        (*places.ownDirectory / places.fromOwnDirectory / name).lexically_normal());
  }
  if (places.installDirectory.is_absolute())
    candidates.push_back((places.installDirectory / name).lexically_normal());
  std::string looked;
  for (const std::filesystem::path& candidate : candidates) {
    if (isProgram(candidate)) return {candidate, {}};
    looked += (looked.empty() ? "" : ", ") + candidate.string();
  }
  if (looked.empty())
    return {std::nullopt, "cannot find " + std::string(name) + ": no place to look"};
  return {std::nullopt, "cannot find " + std::string(name) + " (looked in " + looked + ")"};
}

std::optional<std::filesystem::path> ownProgramDirectory() {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || !self.is_absolute()) return std::nullopt;
  return self.parent_path();
}

}  // namespace beam
