/*
 * Starts child programs for the tests and gathers what they leave behind. Starts go through
 * launch(), which gets its arguments, environment and streams from the caller. runProcess() and
 * runWithoutReader() then drain the child's pipes to end of file before they reap it with
 * waitForProcess(), while startProcess() returns at once and leaves the waiting to its caller.
 * loadedLibraryBytes() stands apart: it starts nothing and reads this process's own memory map.
 */
#include "support/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>

extern char** environ;

namespace beam::testing {
namespace {

// The result points into the strings themselves, so they must outlive it and stay unchanged. exec
// finds the end of the array by the null pointer.
std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> result;
  for (std::string& s : strings)
    result.push_back(s.data());
  result.push_back(nullptr);
  return result;
}

// The one way the tests start a program: fork, then exec with the given standard
// streams (-1 leaves a stream as it is).
pid_t launch(std::vector<std::string> argv, std::vector<std::string> env, int inFd, int outFd,
             int errFd, bool endWithParent) {
  // Both arrays are built before the fork: in the child of a threaded process, allocating could
  // block on a heap lock that another thread held.
  std::vector<char*> args = pointers(argv);
  std::vector<char*> envp = pointers(env);
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
#ifdef __linux__
  // A test that dies must not leave the program behind.
  if (endWithParent) ::prctl(PR_SET_PDEATHSIG, SIGTERM);
#else
  (void)endWithParent;
#endif
  // As a shell starts a program, whatever this test process does with the signal.
  ::signal(SIGPIPE, SIG_DFL);
  // The copies dup2 makes are not close-on-exec, so they survive the exec while the descriptors
  // they came from are closed by it.
  if (inFd >= 0) ::dup2(inFd, STDIN_FILENO);
  if (outFd >= 0) ::dup2(outFd, STDOUT_FILENO);
  if (errFd >= 0) ::dup2(errFd, STDERR_FILENO);
  ::execvpe(argv.front().c_str(), args.data(), envp.data());
  ::_exit(127);
}

}  // namespace

std::vector<std::string> childEnvironment() {
  std::vector<std::string> variables;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    std::string_view variable = *entry;
    // The '=' belongs to the match: TMUX_TMPDIR, for example, is kept.
    if (variable.starts_with("TMUX=") || variable.starts_with("TMUX_PANE=")) continue;
    variables.emplace_back(variable);
  }
  return variables;
}

std::vector<std::string> programEnvironment(const std::filesystem::path& home) {
  std::vector<std::string> variables;
  for (std::string& variable : childEnvironment()) {
    // HOME is dropped here and added once after the loop, so the child never sees two values for
    // it.
    const std::string_view name = std::string_view(variable).substr(0, variable.find('='));
    if (name == "HOME" || name == "PRINTER" || name == "LPDEST" || name == "CUPS_SERVER") continue;
    variables.push_back(std::move(variable));
  }
  variables.push_back("HOME=" + home.string());
  return variables;
}

ProcessResult runProcess(const std::vector<std::string>& arguments,
                         const std::filesystem::path& stdinPath,
                         const std::optional<std::vector<std::string>>& environment) {
  ProcessResult result;
  if (arguments.empty()) return result;
  // Close-on-exec, so that no other child keeps a pipe open and the reads never end.
  int out[2];
  int err[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return result;
  if (::pipe2(err, O_CLOEXEC) != 0) {
    ::close(out[0]);
    ::close(out[1]);
    return result;
  }
  const std::string input = stdinPath.empty() ? "/dev/null" : stdinPath.string();
  const int in = ::open(input.c_str(), O_RDONLY | O_CLOEXEC);
  const pid_t pid =
      launch(arguments, environment ? *environment : childEnvironment(), in, out[1], err[1], false);
  // The parent must give up its write ends too: a pipe reports end of file only when its last
  // writer has closed it, and the loop below waits for that.
  if (in >= 0) ::close(in);
  ::close(out[1]);
  ::close(err[1]);

  // Both pipes are watched together. Reading one to its end first could hang: the child would
  // block on the other once that was full, and never close the first.
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* sinks[2] = {&result.output, &result.errors};
  int openPipes = 2;
  while (pid > 0 && openPipes > 0) {
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      // A closed pipe shows up as POLLHUP, perhaps without POLLIN, so anything in revents leads to
      // a read.
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[4096];
      ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        // poll skips an entry with a negative descriptor, so the finished pipe no longer wakes the
        // loop.
        fds[i].fd = -1;
        --openPipes;
      }
    }
  }
  ::close(out[0]);
  ::close(err[0]);
  if (pid < 0) {
    result.errors = "cannot start " + arguments.front() + ": " + std::strerror(errno);
    return result;
  }
  result.status = waitForProcess(pid);
  // launch() exits with 127 when exec fails. A program that ends with 127 by itself and wrote to
  // its errors keeps its own text.
  if (result.status == 127 && result.errors.empty()) {
    result.errors = "cannot start " + arguments.front();
  }
  return result;
}

ProcessResult runWithoutReader(const std::vector<std::string>& arguments) {
  ProcessResult result;
  int out[2];
  int err[2];
  if (arguments.empty() || ::pipe2(out, O_CLOEXEC) != 0) return result;
  ::close(out[0]);
  if (::pipe2(err, O_CLOEXEC) != 0) {
    ::close(out[1]);
    return result;
  }
  const int in = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  const pid_t pid = launch(arguments, childEnvironment(), in, out[1], err[1], false);
  if (in >= 0) ::close(in);
  ::close(out[1]);
  ::close(err[1]);
  char buffer[4096];
  // With one pipe a blocking read is enough. If the fork failed, no writer is left, the read
  // returns 0 at once and the status stays -1.
  for (ssize_t n; (n = ::read(err[0], buffer, sizeof buffer)) != 0;) {
    if (n > 0) {
      result.errors.append(buffer, static_cast<std::size_t>(n));
    } else if (errno != EINTR) {
      break;
    }
  }
  ::close(err[0]);
  if (pid > 0) result.status = waitForProcess(pid);
  return result;
}

pid_t startProcess(const std::vector<std::string>& arguments,
                   const std::vector<std::string>& environment, int outputFd) {
  if (arguments.empty()) return -1;
  const int devNull = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  const pid_t pid = launch(arguments, environment, devNull, outputFd, outputFd, true);
  if (devNull >= 0) ::close(devNull);
  return pid;
}

int waitForProcess(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  // An exit with 3 gives 3; an end by SIGTERM (15) gives 128 + 15 = 143.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::optional<std::string> loadedLibraryBytes(std::string_view name) {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    if (line.find(name) == std::string::npos) continue;
    // The path is the last column of a maps line and starts at its first slash. A library has a
    // line for each mapped segment; the first match will do.
    std::ifstream library(line.substr(line.find('/')), std::ios::binary);
    if (!library) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(library), {});
  }
  return std::nullopt;
}

}  // namespace beam::testing
