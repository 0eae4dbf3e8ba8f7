#include "cli/list_command.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <exception>

#include "cli/script_listing.h"
#include "cli/stream_channel.h"
#include "cli/stream_writer.h"
#include "process/exit_status.h"

namespace beam {
namespace {

constexpr std::string_view kProgram = "beam-headings";

}  // namespace

int runListCommand(std::span<const std::string_view> arguments, std::FILE* out, std::FILE* errors) {
  ListOptionsRead read = readListOptions(arguments);
  if (!read.options) {
    std::fprintf(errors, "%s: %s (see --help)\n", kProgram.data(), read.problem.c_str());
    return exit_status::kUsage;
  }
  return writeListing(*read.options, out, errors);
}

int writeListing(const ListOptions& options, std::FILE* out, std::FILE* errors) {
  StreamWriter writer(out);
  switch (options.format) {
    case ListFormat::Csv:
      ScriptListing::writeCsv(writer, options.settings, options.home, options.units,
                              options.csvHeader);
      break;
    case ListFormat::Json:
      ScriptListing::writeJson(writer, options.settings, options.home, options.units);
      break;
    case ListFormat::Text: {
      StreamChannel channel(writer);
      ScriptListing::writeText(channel, options.settings, options.home, options.units);
      break;
    }
  }
  if (writer.finish()) return exit_status::kOrderly;
  // A reader that has seen enough and gone, as `head` does, is no failure.
  if (writer.error() == EPIPE) return exit_status::kOrderly;
  std::fprintf(errors, "%s: standard output: %s\n", kProgram.data(), std::strerror(writer.error()));
  return exit_status::kOutput;
}

int listOnStandardOutput(const ListOptions& options) {
  // A reader that goes away (`| head`) then shows as a failed write, which ends the
  // listing quietly, instead of as a signal that kills the program.
  std::signal(SIGPIPE, SIG_IGN);
  static char buffer[1 << 16];
  std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
  try {
    return writeListing(options, stdout, stderr);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", kProgram.data(), error.what());
    return exit_status::kInternal;
  }
}

}  // namespace beam
