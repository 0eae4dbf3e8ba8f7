#include "platform/posix/end_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace beam::end_signals {
namespace {

// Handlers get no context, so what they touch has to live at file scope.
volatile std::sig_atomic_t caughtSignal = 0;
int wakePipe[2] = {-1, -1};

constexpr std::size_t kRestoreCapacity = 256;
char restoreBytes[kRestoreCapacity];
std::size_t restoreLength = 0;
termios restoreModes{};
int restoreTerminal = -1;
volatile std::sig_atomic_t restoreArmed = 0;

bool installed = false;

// Signals whose default action ends the process, but which say nothing is wrong with
// the program itself.
constexpr int kEndSignals[] = {
    SIGHUP,    SIGINT,  SIGQUIT,   SIGTERM, SIGUSR1, SIGUSR2, SIGPIPE,
    SIGALRM,   SIGPROF, SIGVTALRM, SIGXCPU, SIGXFSZ, SIGIO,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};

// Signals that report a fault of the program: it cannot go on, only leave the
// terminal usable on its way out.
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};

extern "C" void onEndSignal(int signal) {
  const int savedErrno = errno;
  if (caughtSignal == 0) caughtSignal = signal;
  // One byte is enough to wake every wait; a full pipe is already readable.
  const char byte = 0;
  [[maybe_unused]] ssize_t written = ::write(wakePipe[1], &byte, 1);
  errno = savedErrno;
}

extern "C" void onCrashSignal(int signal) {
  if (restoreArmed != 0) {
    for (std::size_t done = 0; done < restoreLength;) {
      ssize_t written = ::write(restoreTerminal, restoreBytes + done, restoreLength - done);
      if (written > 0) {
        done += static_cast<std::size_t>(written);
      } else if (written < 0 && errno != EINTR) {
        break;
      }
    }
    ::tcsetattr(restoreTerminal, TCSANOW, &restoreModes);
    // Keys not taken would reach the shell as a command.
    ::tcflush(restoreTerminal, TCIFLUSH);
  }
  // SA_RESETHAND has put the default action back and SA_NODEFER lets the signal
  // through at once: the process ends as the signal would have ended it.
  ::raise(signal);
}

void catchUnlessIgnored(int signal, void (*handler)(int), int flags) {
  struct sigaction previous {};
  if (::sigaction(signal, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  ::sigaction(signal, &action, nullptr);
}

}  // namespace

void install() {
  if (installed) return;
  installed = true;
  if (::pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) wakePipe[0] = wakePipe[1] = -1;
  // Restarted system calls: waits are woken by the pipe, not by an interruption.
  for (int signal : kEndSignals)
    catchUnlessIgnored(signal, onEndSignal, SA_RESTART);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal)
    catchUnlessIgnored(signal, onEndSignal, SA_RESTART);
  for (int signal : kCrashSignals)
    catchUnlessIgnored(signal, onCrashSignal, SA_RESETHAND | SA_NODEFER);
}

int caught() {
  return caughtSignal;
}

int wakeDescriptor() {
  return wakePipe[0];
}

void armCrashRestore(int terminal, std::string_view bytes, const termios& modes) {
  restoreArmed = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  restoreLength = std::min(bytes.size(), kRestoreCapacity);
  std::memcpy(restoreBytes, bytes.data(), restoreLength);
  restoreModes = modes;
  restoreTerminal = terminal;
  // Everything is in place before a handler can see it armed.
  std::atomic_signal_fence(std::memory_order_seq_cst);
  restoreArmed = 1;
}

void disarmCrashRestore() {
  restoreArmed = 0;
}

}  // namespace beam::end_signals
