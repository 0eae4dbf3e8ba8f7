#pragma once

#include <signal.h>

#include <optional>

#include "console/clock.h"

namespace beam {

// The terminal's waits, in ppoll(2): until its input has something to read (or has
// gone), an end signal comes, a resize comes, or the time-out passes. Curses notes a
// resize in its own handler and reports it at the next key read; one that came between
// that read and a wait would go unseen until a key came, so resizes are held back outside
// the waits, which let them through. So are SIGCONT and SIGTSTP, which the terminal acts
// on after a wait (continue_signal, stop_signal).
class TerminalWait {
 public:
  // From now until release(), resizes, continues and stops reach the process only inside
  // a wait.
  void holdBackResizes();
  // The terminal is given back: the signal mask is as it was, the input no longer
  // watched.
  void release();

  // Until a key may be waiting, or without a time-out until something happens.
  void forInput(std::optional<Clock::Duration> timeout) { wait(timeout, true); }
  // Typed keys wait; only an end (a signal, or the terminal gone) cuts the time short.
  void forTime(Clock::Duration duration) { wait(duration, false); }

  // The terminal hung up, or its input ended.
  bool inputGone() const { return inputGone_; }

 private:
  void wait(std::optional<Clock::Duration> timeout, bool wakeOnInput);

  bool watching_ = true;
  bool inputGone_ = false;
  sigset_t maskBefore_{};  // the signal mask the program had before curses started
  sigset_t waitMask_{};    // the same, letting resizes through: the mask inside waits
  bool resizesHeldBack_ = false;
};

}  // namespace beam
