#include "platform/posix/stop_signal.h"

#include <signal.h>

#include <csignal>

namespace beam::stop_signal {
namespace {

// Handlers get no context, so what they touch has to live at file scope.
volatile std::sig_atomic_t requested = 0;
bool installed = false;
bool ignored = false;

extern "C" void onStop(int) {
  requested = 1;
}

}  // namespace

void install() {
  if (installed) return;
  installed = true;
  struct sigaction before {};
  ::sigaction(SIGTSTP, nullptr, &before);
  if (before.sa_handler == SIG_IGN) {
    ignored = true;
    return;
  }
  struct sigaction action {};
  action.sa_handler = onStop;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTSTP, &action, nullptr);
}

bool take() {
  if (requested == 0) return false;
  requested = 0;
  return true;
}

void stopHere() {
  if (ignored) return;
  struct sigaction ours {};
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  ::sigaction(SIGTSTP, &byDefault, &ours);
  sigset_t letThrough;
  sigemptyset(&letThrough);
  sigaddset(&letThrough, SIGTSTP);
  sigaddset(&letThrough, SIGCONT);
  sigset_t before;
  ::sigprocmask(SIG_UNBLOCK, &letThrough, &before);
  // The stop takes effect here; the call returns once the process is continued.
  ::raise(SIGTSTP);
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
  ::sigaction(SIGTSTP, &ours, nullptr);
  requested = 0;
}

}  // namespace beam::stop_signal
