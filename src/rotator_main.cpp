// beam-headings-rotator: `beam-headings --to=TARGET --rotate`, which the program a user
// starts runs in its place. A program of its own because it links Hamlib, which --list
// and --to must not load. It reads its arguments through the same front door, answers
// the target as --to does, then turns the rotator there.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "cli/list_command.h"
#include "cli/to_command.h"
#include "console/program_exit.h"
#include "platform/hamlib/hamlib_rotator.h"
#include "platform/posix/end_signals.h"
#include "platform/posix/steady_clock.h"
#include "rotator/rotator_turn.h"

namespace {

constexpr std::string_view kProgram = "beam-headings";
// Every exchange with the rotator is answered within this, or it is no answer.
constexpr std::chrono::milliseconds kAnswerBound{2000};

// The progress line on standard error, rewritten in place; only on a terminal.
class ProgressLine {
 public:
  ProgressLine() : shown_(::isatty(STDERR_FILENO) == 1) {}
  ~ProgressLine() { end(); }
  void show(const beam::TurnProgress& progress) {
    if (!shown_) return;
    std::string text = beam::progressText(progress);
    std::fprintf(stderr, "\r%s%*s", text.c_str(),
                 static_cast<int>(width_ > text.size() ? width_ - text.size() : 0), "");
    width_ = std::max(width_, text.size());
    std::fflush(stderr);
    written_ = true;
  }
  void end() {
    if (written_) std::fputc('\n', stderr);
    written_ = false;
  }

 private:
  bool shown_;
  bool written_ = false;
  std::size_t width_ = 0;
};

int rotate(const beam::Command& command) {
  const beam::RotateOptions& rotate = command.to.rotate;
  beam::TargetAnswers answers = beam::answerTargets(command.to, command.list.home, stdin, stderr);
  int status = beam::writeTargetAnswers(answers, command.list, stdout, stderr);
  if (status != beam::exit_status::kOrderly) return status;
  if (answers.answers.size() != 1) return beam::exit_status::kTargetUnread;
  const beam::PathResult& path = answers.answers.front().path;
  const float heading = rotate.longPath ? path.longPathDegrees : path.shortPathDegrees;

  const bool network = rotate.model == beam::kNetworkRotatorModel;
  const std::string where = network ? rotate.address : rotate.device;
  beam::HamlibRotatorOpen open = beam::openHamlibRotator(rotate.model, where, kAnswerBound);
  if (!open.port) {
    std::fprintf(stderr, "%s: %s\n", kProgram.data(), open.status.message.c_str());
    beam::TurnReport report;
    report.outcome = beam::TurnOutcome::Fault;
    report.fault = open.status;
    return beam::turnExitStatus(report);
  }
  beam::TurnSettings settings;
  settings.wait = rotate.wait;
  settings.timeout = rotate.timeout;
  beam::SteadyClock clock;
  ProgressLine line;
  beam::TurnReport report = beam::turnRotator(
      *open.port, heading, settings, clock, [] { return beam::end_signals::caught(); },
      [&](const beam::TurnProgress& progress) { line.show(progress); });
  line.end();
  std::string message = beam::turnMessage(report, heading, open.port->range());
  if (!message.empty()) std::fprintf(stderr, "%s: %s\n", kProgram.data(), message.c_str());
  return beam::turnExitStatus(report);
}

}  // namespace

int main(int argc, char** argv) {
  // An end signal is only noted, so that the rotator is stopped before the end.
  beam::end_signals::install();
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const beam::CommandRead read = beam::readCommandLine(arguments);
  if (!read.command) {
    std::fprintf(stderr, "%s: %s (see --help)\n", kProgram.data(), read.problem.c_str());
    return beam::exit_status::kUsage;
  }
  if (read.command->kind != beam::CommandKind::To || !read.command->to.rotate.rotate) {
    std::fprintf(stderr,
                 "beam-headings-rotator: turns the rotator for --to --rotate only; run "
                 "beam-headings\n");
    return beam::exit_status::kUsage;
  }
  return rotate(*read.command);
}
