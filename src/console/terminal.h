#pragma once

#include <chrono>
#include <optional>

#include "console/clock.h"
#include "console/pc_key.h"
#include "console/screen.h"

namespace beam {

// What the console needs of a real (or scripted) terminal: show the screen model,
// deliver keys in PC form, make sounds, and restore itself at the end.
class Terminal {
 public:
  virtual ~Terminal() = default;

  // Shows the screen as it stands now.
  virtual void present(const Screen& screen) = 0;

  // The oldest waiting key, or nothing when none waits; never blocks.
  virtual std::optional<PcKey> readKey() = 0;

  // Blocks until a key may be waiting, an end is requested or the time-out has passed;
  // kNoTimeOut waits for as long as that takes.
  static constexpr std::chrono::milliseconds kNoTimeOut = std::chrono::milliseconds::max();
  virtual void waitForKey(std::chrono::milliseconds timeout) = 0;

  // Does nothing for this long, or less when an end is requested; keys typed meanwhile
  // wait for the next poll. A terminal with no waiting of its own leaves the time to the
  // console's clock.
  virtual void pause(Clock::Duration duration, Clock& clock) { clock.sleepFor(duration); }
  // As pause(), but a key typed meanwhile ends it too (keys already waiting do not).
  virtual void pauseUntilTyped(Clock::Duration duration, Clock& clock) { pause(duration, clock); }

  // Ctrl-Break is an event, not only a key: whether one is among the keys typed so far
  // and not yet read, and whether one has been typed since the last time this was asked.
  // A terminal that cannot tell says no to both; the key still comes in its turn.
  virtual bool breakWaiting() { return false; }
  virtual bool breakTyped() { return false; }
  // Whether a key typed so far waits to be read: typed ahead, not typed after the
  // program asked. A terminal that cannot tell says no.
  virtual bool keyWaiting() { return false; }

  // Set once the program must end from outside (terminal gone, a termination
  // signal): the exit status to end with.
  virtual std::optional<int> endRequest() = 0;

  // A tone of this frequency for this many tone units (1/32 clock tick). The console
  // keeps the timing; the terminal only makes what sound it can.
  virtual void startTone(int frequencyHz, int toneUnits) = 0;
  virtual void silence() = 0;
  // The short warning sound of a beep.
  virtual void bell() = 0;

  // The program ends: restore the terminal and leave the last screen readable.
  virtual void close(const Screen& screen) = 0;
};

}  // namespace beam
