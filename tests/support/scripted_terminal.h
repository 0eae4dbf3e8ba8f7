#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "console/clock.h"
#include "console/screen.h"
#include "console/terminal.h"
#include "support/console_printers.h"

namespace beam::testing {

// Thrown when the program waits for a key that the script does not hold, so that a
// test never hangs.
struct ScriptExhausted {};

// A terminal played from a script of keys. It records every tone with its start time,
// and the screen it was asked to show last.
class ScriptedTerminal final : public Terminal {
 public:
  struct Tone {
    Clock::Duration start;
    int frequencyHz;
    int toneUnits;
    bool operator==(const Tone&) const = default;
  };

  explicit ScriptedTerminal(const Clock& clock) : clock_(clock) {}

  // Keys in PC form, in typing order. Each arrives as the program asks for it, so the
  // program takes them one by one.
  void type(std::string_view text);  // each character one key
  void press(PcKey key) { keys_.push_back(ScriptedKey{key}); }
  void pressScan(int scanCode) { press(scanKey(static_cast<std::uint8_t>(scanCode))); }
  // Keys typed faster than the program takes them: these and all keys before them are
  // in the type-ahead buffer at once, where a Ctrl-Break among them is seen.
  void typeAhead(const std::vector<PcKey>& keys);
  std::size_t keysLeft() const { return keys_.size(); }
  // Called whenever the program polls with no key waiting (before it waits).
  void onIdle(std::function<void()> hook) { idleHook_ = std::move(hook); }
  void requestEnd(int status) { endRequest_ = status; }

  void present(const Screen& screen) override { shown_ = screen; }
  std::optional<PcKey> readKey() override;
  void waitForKey(std::chrono::milliseconds timeout) override;
  void pause(Clock::Duration duration, Clock& clock) override {
    pauses_.push_back(duration);
    clock.sleepFor(duration);
  }
  void pauseUntilTyped(Clock::Duration duration, Clock& clock) override { pause(duration, clock); }
  bool breakWaiting() override;
  bool breakTyped() override;
  bool keyWaiting() override { return !keys_.empty() && keys_.front().typedAhead; }
  std::optional<int> endRequest() override { return endRequest_; }
  void startTone(int frequencyHz, int toneUnits) override {
    tones_.push_back(Tone{clock_.now(), frequencyHz, toneUnits});
  }
  void silence() override {}
  void bell() override { ++bells_; }
  void close(const Screen& screen) override {
    shown_ = screen;
    closed_ = true;
  }

  const std::vector<Tone>& tones() const { return tones_; }
  int bells() const { return bells_; }
  bool closed() const { return closed_; }
  const Screen& shown() const { return shown_; }
  // The time-out of every wait for a key, and the length of every pause, in order.
  const std::vector<std::chrono::milliseconds>& keyWaits() const { return keyWaits_; }
  const std::vector<Clock::Duration>& pauses() const { return pauses_; }

 private:
  struct ScriptedKey {
    PcKey key;
    bool typedAhead = false;  // in the type-ahead buffer already
    bool breakNoted = false;  // a Ctrl-Break reported by breakTyped()
  };

  const Clock& clock_;
  std::deque<ScriptedKey> keys_;
  std::function<void()> idleHook_;
  std::optional<int> endRequest_;
  std::vector<Tone> tones_;
  int bells_ = 0;
  bool closed_ = false;
  Screen shown_;
  int idleWaits_ = 0;
  std::vector<std::chrono::milliseconds> keyWaits_;
  std::vector<Clock::Duration> pauses_;
};

}  // namespace beam::testing
