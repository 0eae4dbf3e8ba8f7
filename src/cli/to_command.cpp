/*
 * Answers the targets of --to in two steps. answerTargets gathers the texts, reads each into a
 * target and computes its path from the home; writeTargetAnswers then prints the collected answers
 * in the chosen format and turns the outcome into an exit status. Nothing reaches the output
 * before all targets are read, so a fault in the country file leaves it empty. toOnStandardOutput
 * prepares the process's streams and runs both.
 */
#include "cli/to_command.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <exception>
#include <filesystem>

#include "cli/grid_locator.h"
#include "cli/script_listing.h"
#include "cli/stream_channel.h"
#include "cli/stream_writer.h"
#include "pathcalc/reference_chain.h"
#include "process/exit_status.h"

namespace beam {
namespace {

// Passed to %s through data(), which needs the terminating null that a string literal has.
constexpr std::string_view kProgram = "beam-headings";

// The lines of `in`, without their line ends and the blank ones.
std::vector<std::string> targetLines(std::FILE* in) {
  std::vector<std::string> lines;
  std::string line;
  for (int c; (c = std::fgetc(in)) != EOF;) {
    if (c != '\n') {
      line += static_cast<char>(c);
      continue;
    }
    lines.push_back(std::move(line));
    line.clear();
  }
  // Keeps a last line that has no line end. When the input does end with one, this adds an empty
  // string, which the filter below drops.
  lines.push_back(std::move(line));
  // The carriage return goes before the test for blanks, so a line holding nothing else counts as
  // blank.
  std::erase_if(lines, [](std::string& text) {
    if (text.ends_with('\r')) text.pop_back();
    return text.find_first_not_of(" \t") == std::string::npos;
  });
  return lines;
}

bool isCallSign(std::string_view text) {
  // What readTarget takes for a call sign: no comma, and no locator.
  return text.find(',') == std::string_view::npos && !readGridSquare(text).square;
}

}  // namespace

TargetAnswers answerTargets(const ToOptions& options, const HomeLocation& home, std::FILE* in,
                            std::FILE* errors) {
  TargetAnswers result;
  std::vector<std::string> texts;
  for (const std::string& given : options.targets) {
    if (given != "-") {
      texts.push_back(given);
      continue;
    }
    std::vector<std::string> lines = targetLines(in);
    texts.insert(texts.end(), lines.begin(), lines.end());
  }

  std::optional<CountryFile> countries;
  // Set at the first call sign whether or not a file is found, so the file is looked for at most
  // once, and not at all in a run of positions and locators.
  bool looked = false;
  for (const std::string& text : texts) {
    if (!looked && isCallSign(text)) {
      looked = true;
      const std::string path = options.countryFile.value_or(std::string(kDefaultCountryFile));
      std::error_code error;
      // A file named with --cty is opened without asking whether it exists, so a missing one is a
      // fault. A missing default file only leaves countries empty, and the catalogue answers.
      if (options.countryFile || std::filesystem::exists(path, error)) {
        CountryFileLoad load = loadCountryFile(path);
        if (!load.file) {
          result.fault = load.problem;
          // Positions or locators ahead of the first call sign may already be answered; they are
          // dropped so that a fault comes with no answers.
          result.answers.clear();
          return result;
        }
        countries = std::move(load.file);
      }
    }
    TargetRead read = readTarget(text, countries ? &*countries : nullptr);
    if (!read.target) {
      std::fprintf(errors, "%s: --to: %s\n", kProgram.data(), read.problem.c_str());
      ++result.unread;
      continue;
    }
    // Computed before the next line moves the target away.
    PathResult path = computePath(home, read.target->place);
    result.answers.push_back({std::move(*read.target), path});
  }
  return result;
}

int writeTargetAnswers(const TargetAnswers& answers, const ListOptions& options, std::FILE* out,
                       std::FILE* errors) {
  if (!answers.fault.empty()) {
    std::fprintf(errors, "%s: --cty: %s\n", kProgram.data(), answers.fault.c_str());
    return exit_status::kNoCountryFile;
  }
  StreamWriter writer(out);
  switch (options.format) {
    case ListFormat::Csv:
      ScriptListing::writeTargetsCsv(writer, answers.answers, options.units, options.csvHeader);
      break;
    case ListFormat::Json:
      ScriptListing::writeTargetsJson(writer, answers.answers, options.settings, options.home,
                                      options.units);
      break;
    case ListFormat::Text: {
      StreamChannel channel(writer);
      ScriptListing::writeTargetsText(channel, answers.answers, options.settings, options.home,
                                      options.units);
      break;
    }
  }
  // Buffered text may fail only when it is flushed, so the result is known only after finish.
  // EPIPE falls through to the ordinary status; any other error outranks unread targets.
  if (!writer.finish() && writer.error() != EPIPE) {
    std::fprintf(errors, "%s: standard output: %s\n", kProgram.data(),
                 std::strerror(writer.error()));
    return exit_status::kOutput;
  }
  return answers.unread > 0 ? exit_status::kTargetUnread : exit_status::kOrderly;
}

int runToCommand(const ToOptions& to, const ListOptions& options, std::FILE* in, std::FILE* out,
                 std::FILE* errors) {
  return writeTargetAnswers(answerTargets(to, options.home, in, errors), options, out, errors);
}

int toOnStandardOutput(const ToOptions& to, const ListOptions& options) {
  // As for --list: a reader that goes away ends the output quietly.
  std::signal(SIGPIPE, SIG_IGN);
  // Static because stdout goes on using the buffer after this function returns, up to the flush at
  // exit. setvbuf has to come before the first output on the stream.
  static char buffer[1 << 16];
  std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
  // An exception from reading or writing ends here as one line and an exit status instead of
  // terminating the process.
  try {
    return runToCommand(to, options, stdin, stdout, stderr);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", kProgram.data(), error.what());
    return exit_status::kInternal;
  }
}

}  // namespace beam
