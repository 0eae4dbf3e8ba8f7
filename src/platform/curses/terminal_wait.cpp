#include "platform/curses/terminal_wait.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <ctime>

#include "platform/posix/end_signals.h"

namespace beam {
namespace {

// What poll(2) reports of a terminal that has gone away.
constexpr short kHangUpEvents = POLLHUP | POLLERR | POLLNVAL;

}  // namespace

void TerminalWait::holdBackResizes() {
  sigset_t heldBack;
  sigemptyset(&heldBack);
  sigaddset(&heldBack, SIGWINCH);
  sigaddset(&heldBack, SIGCONT);
  sigaddset(&heldBack, SIGTSTP);
  sigprocmask(SIG_BLOCK, &heldBack, &maskBefore_);
  waitMask_ = maskBefore_;
  sigdelset(&waitMask_, SIGWINCH);
  sigdelset(&waitMask_, SIGCONT);
  sigdelset(&waitMask_, SIGTSTP);
  resizesHeldBack_ = true;
}

void TerminalWait::release() {
  watching_ = false;
  if (resizesHeldBack_) sigprocmask(SIG_SETMASK, &maskBefore_, nullptr);
  resizesHeldBack_ = false;
}

void TerminalWait::wait(std::optional<Clock::Duration> timeout, bool wakeOnInput) {
  // The terminal is watched for a hang-up even when keys are not waited for.
  const bool watchInput = watching_ && !inputGone_;
  const short inputEvents = wakeOnInput ? POLLIN : 0;
  pollfd watched[] = {{watchInput ? STDIN_FILENO : -1, inputEvents, 0},
                      {end_signals::wakeDescriptor(), POLLIN, 0}};
  timespec limit{};
  if (timeout) {
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(*timeout);
    limit.tv_sec = static_cast<time_t>(seconds.count());
    limit.tv_nsec = static_cast<long>((*timeout - seconds).count());
  }
  // A resize, a continue or a stop is let through only here, so that one coming just before the
  // wait still ends it; outside it waits, blocked, for the next wait.
  int ready = ::ppoll(watched, 2, timeout ? &limit : nullptr, &waitMask_);
  if (ready <= 0) return;  // time-out, or a signal (a resize, a continue) cut it short
  const pollfd& input = watched[0];
  if ((input.revents & kHangUpEvents) != 0) inputGone_ = true;
  if (!inputGone_ && (input.revents & POLLIN) != 0) {
    // Readable with nothing to read is the end of the input.
    int waiting = 0;
    if (ioctl(STDIN_FILENO, FIONREAD, &waiting) == 0 && waiting == 0) inputGone_ = true;
  }
}

}  // namespace beam
