#include "map/map_command.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

#include "process/exit_status.h"

namespace beam {
namespace {

constexpr const char* kProgram = "beam-headings";

// A name beside the file that no other file has: opened exclusively, so an existing file
// of that name (or a link planted there) is never written through.
std::FILE* openBeside(const std::filesystem::path& file, std::filesystem::path& temporary) {
  std::random_device random;
  const std::filesystem::path directory = file.parent_path();
  for (int attempt = 0; attempt < 16; ++attempt) {
    temporary =
        directory / ("." + file.filename().string() + "." + std::to_string(random()) + ".tmp");
    if (std::FILE* out = std::fopen(temporary.c_str(), "wbx")) return out;
    if (errno != EEXIST) return nullptr;
  }
  return nullptr;
}

int writeFile(const MapLayout& map, MapFormat format, const std::string& file, MapDrawer& drawer,
              std::FILE* errors) {
  std::filesystem::path temporary;
  std::FILE* out = openBeside(file, temporary);
  if (out == nullptr) {
    std::fprintf(errors, "%s: %s: %s\n", kProgram, file.c_str(), std::strerror(errno));
    return exit_status::kOutput;
  }
  const bool drawn = drawer.draw(map, format, out);
  const int writeError = std::ferror(out) ? errno : 0;
  const bool closed = std::fclose(out) == 0;
  const int closeError = closed ? 0 : errno;
  std::error_code renamed;
  if (drawn && closed) std::filesystem::rename(temporary, file, renamed);
  if (!drawn || !closed || renamed) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    const int error = renamed ? renamed.value() : writeError != 0 ? writeError : closeError;
    std::fprintf(errors, "%s: %s: %s\n", kProgram, file.c_str(),
                 error != 0 ? std::strerror(error) : "the map could not be written");
    return exit_status::kOutput;
  }
  return exit_status::kOrderly;
}

}  // namespace

int runMapCommand(const MapOptions& options, MapDrawer& drawer, std::FILE* out, std::FILE* errors) {
  const std::optional<MapFormat> format = mapFormatFor(options.file);
  if (!format) {
    std::fprintf(errors, "%s: --map: '%s' is not a .pdf, .svg or .png file name (see --help)\n",
                 kProgram, options.file.c_str());
    return exit_status::kUsage;
  }
  const std::optional<double> advance = drawer.glyphAdvance();
  const std::vector<LandPolygon> land = readLandPolygons(builtInLandData());
  if (!advance || land.empty()) {
    std::fprintf(errors, "%s: the map cannot be drawn: %s\n", kProgram,
                 advance ? "the coastline data does not read" : "no monospaced font");
    return exit_status::kInternal;
  }
  const MapCanvas canvas = *format == MapFormat::Png ? pictureCanvas(kPictureSide, *advance)
                                                     : paperCanvas(options.paper, *advance);
  const MapLayout map = layoutMap(options.request, canvas, land);
  if (options.file != "-") return writeFile(map, *format, options.file, drawer, errors);
  if (!drawer.draw(map, *format, out) || std::fflush(out) != 0) {
    std::fprintf(errors, "%s: standard output: %s\n", kProgram,
                 errno != 0 ? std::strerror(errno) : "the map could not be written");
    return exit_status::kOutput;
  }
  return exit_status::kOrderly;
}

}  // namespace beam
