// Runs a command and writes the peak resident memory of its process, in KiB, on its own
// standard error, the command's going to /dev/null. A process started straight from the
// bench would count the bench's own memory in its peak: a process started with vfork
// (posix_spawn) or fork carries its parent's memory until it execs, and the kernel keeps
// the largest of the memories a process ever had. This small program is that parent.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const pid_t pid = fork();
  if (pid < 0) return 1;
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDERR_FILENO);
    execv(argv[1], argv + 1);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return 1;
  std::fprintf(stderr, "%ld\n", usage.ru_maxrss);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
