/*
 * Checks the file name and the output, lays out the map and has the drawer write it, turning each
 * outcome into an exit status. The font's advance and the coastlines are obtained before a file is
 * opened, so a lack of either leaves it untouched. A named file goes through a replacement
 * committed only after a successful drawing with no end signal; standard output is written
 * directly, so bytes already sent cannot be taken back.
 */
#include "map/map_command.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "map/replaced_file.h"
#include "process/exit_status.h"

namespace beam {
namespace {

constexpr const char* kProgram = "beam-headings";

int writeFile(const MapLayout& map, MapFormat format, const std::string& file, MapDrawer& drawer,
              std::FILE* errors, const EndSignal& endSignal) {
  ReplacedFile replaced;
  std::string problem;
  if (!replaced.open(file, problem)) {
    std::fprintf(errors, "%s: %s: %s\n", kProgram, file.c_str(), problem.c_str());
    return exit_status::kOutput;
  }
  const bool drawn = drawer.draw(map, format, replaced.stream());
  // errno is taken only when the stream reports an error, and before the calls below can change
  // it; a drawer that fails otherwise gets the general message.
  const int error = std::ferror(replaced.stream()) ? errno : 0;
  // An end asked for while the map was drawn leaves nothing behind.
  if (const int signal = endSignal(); signal != 0) {
    replaced.discard();
    return exit_status::forSignal(signal);
  }
  if (!drawn) {
    replaced.discard();
    std::fprintf(errors, "%s: %s: %s\n", kProgram, file.c_str(),
                 error != 0 ? std::strerror(error) : "the map could not be written");
    return exit_status::kOutput;
  }
  if (!replaced.commit(problem)) {
    std::fprintf(errors, "%s: %s: %s\n", kProgram, file.c_str(), problem.c_str());
    return exit_status::kOutput;
  }
  return exit_status::kOrderly;
}

// Whether the reader of a pipe or socket has gone: its end then polls as an error.
bool readerGone(std::FILE* out) {
  // No events need asking for: poll reports POLLERR and POLLHUP regardless, and a timeout of 0
  // keeps it from waiting.
  pollfd descriptor{::fileno(out), 0, 0};
  return ::poll(&descriptor, 1, 0) == 1 && (descriptor.revents & (POLLERR | POLLHUP)) != 0;
}

}  // namespace

int runMapCommand(const MapOptions& options, MapDrawer& drawer, std::FILE* out, std::FILE* errors,
                  const EndSignal& endSignal) {
  const std::optional<MapFormat> format = mapFormatFor(options.file);
  if (!format) {
    std::fprintf(errors, "%s: --map: '%s' is not a .pdf, .svg or .png file name (see --help)\n",
                 kProgram, options.file.c_str());
    return exit_status::kUsage;
  }
  if (options.file == "-" && ::isatty(::fileno(out))) {
    std::fprintf(errors, "%s: standard output is a terminal; give a file name or a pipe\n",
                 kProgram);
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
  if (options.file != "-") return writeFile(map, *format, options.file, drawer, errors, endSignal);
  // Cleared so that an old value is not taken for this write's error, such as a stale EPIPE read
  // as a departed reader.
  errno = 0;
  // The flush brings out errors of bytes still buffered, which the drawing alone might not show.
  const bool written = drawer.draw(map, *format, out) && std::fflush(out) == 0;
  const int error = errno;
  if (const int signal = endSignal(); signal != 0) return exit_status::forSignal(signal);
  // A drawing may fail without leaving EPIPE in errno, so the descriptor itself is asked as well.
  if (written || error == EPIPE || readerGone(out)) return exit_status::kOrderly;
  std::fprintf(errors, "%s: standard output: %s\n", kProgram,
               error != 0 ? std::strerror(error) : "the map could not be written");
  return exit_status::kOutput;
}

}  // namespace beam
