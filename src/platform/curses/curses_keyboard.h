#pragma once

#include <utility>
#include <vector>

#include "console/pc_key.h"

namespace beam {

// What one read of the terminal's input brought.
struct KeyRead {
  enum class Kind { Nothing, Key, Resize };
  Kind kind = Kind::Nothing;
  PcKey key{};  // for a Key
};

// Keys as curses decodes them from the terminal's input, turned into their PC forms.
class CursesKeyboard {
 public:
  // Curses must have started: terminfo names some of the keys.
  void lookUpExtendedKeys();
  // The next code curses holds or can read at once; never waits.
  KeyRead read() const;

 private:
  PcKey pcKeyFor(int keyCode) const;

  std::vector<std::pair<int, PcKey>> extendedKeys_;
};

}  // namespace beam
