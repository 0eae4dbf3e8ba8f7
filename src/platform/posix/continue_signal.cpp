#include "platform/posix/continue_signal.h"

#include <signal.h>

#include <csignal>

namespace beam::continue_signal {
namespace {

// Handlers get no context, so what they touch has to live at file scope.
volatile std::sig_atomic_t continued = 0;
bool installed = false;

extern "C" void onContinue(int) {
  continued = 1;
}

}  // namespace

void install() {
  if (installed) return;
  installed = true;
  struct sigaction action {};
  action.sa_handler = onContinue;
  sigemptyset(&action.sa_mask);
  // A wait in poll(2) is cut short by the signal all the same; other calls go on.
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGCONT, &action, nullptr);
}

bool take() {
  if (continued == 0) return false;
  continued = 0;
  return true;
}

}  // namespace beam::continue_signal
