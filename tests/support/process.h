#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace beam::testing {

// What a finished child process left behind.
struct ProcessResult {
  int status = -1;  // exit status, or 128 + signal number
  std::string output;
  std::string errors;
};

// This process's environment without the variables that tie a child to the tmux the
// tests may run in.
std::vector<std::string> childEnvironment();

// The environment for the program under test, or a spooler's client program: the same,
// its home the given directory, and none of the variables that choose a printer or a
// print spooler (PRINTER, LPDEST, CUPS_SERVER), so that the user's own settings cannot
// change a result; the test adds the spooler it means.
std::vector<std::string> programEnvironment(const std::filesystem::path& home);

// Runs a program (searched in PATH) to its end, without a shell, in the given
// environment (childEnvironment() when none). Standard input comes from stdinPath,
// /dev/null when empty.
ProcessResult runProcess(const std::vector<std::string>& arguments,
                         const std::filesystem::path& stdinPath = {},
                         const std::optional<std::vector<std::string>>& environment = {});

// Runs a program whose standard output is a pipe that nobody reads any more: its read
// end is closed before the program starts, so every write to it fails. Only the exit
// status and the errors are kept.
ProcessResult runWithoutReader(const std::vector<std::string>& arguments);

// Starts a program (searched in PATH) that goes on beside the test, its standard input
// empty and its output and errors going to outputFd. It is ended with SIGTERM when the
// thread that started it ends. Returns its pid, or -1.
pid_t startProcess(const std::vector<std::string>& arguments,
                   const std::vector<std::string>& environment, int outputFd);

// The whole file of a shared library this process has loaded whose name contains
// `name` ("/libm.so"), as a stand-in for a library that is not the one a program looks
// for; none when no such library is loaded.
std::optional<std::string> loadedLibraryBytes(std::string_view name);

// The exit status of a started process once it has ended (128 + signal number for a
// signal), waiting for it; -1 when it cannot be waited for.
int waitForProcess(pid_t pid);

}  // namespace beam::testing
