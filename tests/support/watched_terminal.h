#pragma once

#include <functional>
#include <utility>

#include "console/terminal.h"

namespace beam::testing {

// Stands in front of another terminal and lets a test act at the moments the program
// meets it: before every key poll, at every screen shown, and at every end-request
// check, which the console makes throughout its timed pauses.
class WatchedTerminal final : public Terminal {
 public:
  explicit WatchedTerminal(Terminal& inner) : inner_(inner) {}

  void onPoll(std::function<void()> hook) { pollHook_ = std::move(hook); }
  void onPresent(std::function<void(const Screen&)> hook) { presentHook_ = std::move(hook); }
  void onEndCheck(std::function<void()> hook) { endCheckHook_ = std::move(hook); }

  void present(const Screen& screen) override {
    inner_.present(screen);
    if (presentHook_) presentHook_(screen);
  }
  std::optional<PcKey> readKey() override {
    if (pollHook_) pollHook_();
    return inner_.readKey();
  }
  void waitForKey(std::chrono::milliseconds timeout) override { inner_.waitForKey(timeout); }
  void pause(Clock::Duration duration, Clock& clock) override { inner_.pause(duration, clock); }
  void pauseUntilTyped(Clock::Duration duration, Clock& clock) override {
    inner_.pauseUntilTyped(duration, clock);
  }
  bool breakWaiting() override { return inner_.breakWaiting(); }
  bool breakTyped() override { return inner_.breakTyped(); }
  bool keyWaiting() override { return inner_.keyWaiting(); }
  std::optional<int> endRequest() override {
    if (endCheckHook_) endCheckHook_();
    return inner_.endRequest();
  }
  void startTone(int frequencyHz, int toneUnits) override {
    inner_.startTone(frequencyHz, toneUnits);
  }
  void silence() override { inner_.silence(); }
  void bell() override { inner_.bell(); }
  void close(const Screen& screen) override { inner_.close(screen); }

 private:
  Terminal& inner_;
  std::function<void()> pollHook_;
  std::function<void(const Screen&)> presentHook_;
  std::function<void()> endCheckHook_;
};

}  // namespace beam::testing
