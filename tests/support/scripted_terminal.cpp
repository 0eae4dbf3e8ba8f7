#include "support/scripted_terminal.h"

namespace beam::testing {

void ScriptedTerminal::type(std::string_view text) {
  for (char c : text)
    press(characterKey(static_cast<std::uint8_t>(c)));
}

void ScriptedTerminal::typeAhead(const std::vector<PcKey>& keys) {
  for (ScriptedKey& waiting : keys_)
    waiting.typedAhead = true;
  for (PcKey key : keys)
    keys_.push_back(ScriptedKey{key, true});
}

std::optional<PcKey> ScriptedTerminal::readKey() {
  if (keys_.empty()) return std::nullopt;
  PcKey key = keys_.front().key;
  keys_.pop_front();
  return key;
}

bool ScriptedTerminal::breakWaiting() {
  // Only keys typed ahead are there before the program asks for them.
  for (const ScriptedKey& waiting : keys_) {
    if (!waiting.typedAhead) break;
    if (waiting.key == pc_key::kCtrlC) return true;
  }
  return false;
}

bool ScriptedTerminal::breakTyped() {
  for (ScriptedKey& waiting : keys_) {
    if (!waiting.typedAhead) break;
    if (waiting.key == pc_key::kCtrlC && !waiting.breakNoted) {
      waiting.breakNoted = true;
      return true;
    }
  }
  return false;
}

void ScriptedTerminal::waitForKey(std::chrono::milliseconds timeout) {
  keyWaits_.push_back(timeout);
  if (idleHook_) idleHook_();
  // A program waiting on an empty script would wait for ever.
  if (keys_.empty() && !endRequest_ && ++idleWaits_ > 1000) throw ScriptExhausted{};
}

}  // namespace beam::testing
