#include "support/scripted_terminal.h"

namespace beam::testing {

void ScriptedTerminal::type(std::string_view text) {
  for (char c : text)
    keys_.push_back(characterKey(static_cast<std::uint8_t>(c)));
}

std::optional<PcKey> ScriptedTerminal::readKey() {
  if (keys_.empty()) return std::nullopt;
  PcKey key = keys_.front();
  keys_.pop_front();
  return key;
}

void ScriptedTerminal::waitForKey(std::chrono::milliseconds timeout) {
  keyWaits_.push_back(timeout);
  if (idleHook_) idleHook_();
  // A program waiting on an empty script would wait for ever.
  if (keys_.empty() && !endRequest_ && ++idleWaits_ > 1000) throw ScriptExhausted{};
}

}  // namespace beam::testing
