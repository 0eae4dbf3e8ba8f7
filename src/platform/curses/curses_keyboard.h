#pragma once

#include <deque>
#include <utility>
#include <vector>

#include "console/pc_key.h"
#include "platform/curses/utf8_key_decoder.h"

namespace beam {

// What one read of the terminal's input brought.
struct KeyRead {
  enum class Kind { Nothing, Key, Resize };
  Kind kind = Kind::Nothing;
  PcKey key{};  // for a Key
};

// Keys from the terminal's input in their PC forms. Curses reads the bytes and decodes
// the function keys' sequences; the bytes it leaves are characters, decoded here as
// UTF-8 with the Latin-1 reading of a stray byte (Utf8KeyDecoder), so that no key is
// lost behind a byte that is not UTF-8.
class CursesKeyboard {
 public:
  // How long curses waits for the rest of a key's escape sequence, and this keyboard for
  // the rest of a character's UTF-8 sequence: short, so that a lone Escape comes at once.
  static constexpr int kEscapeDelayMs = 25;

  // Curses must have started: terminfo names some of the keys.
  void lookUpExtendedKeys();
  // The next key curses holds or can read at once; waits only for the rest of a
  // character begun, at most kEscapeDelayMs.
  KeyRead read();

 private:
  // Reads until a key is ready or nothing more can be read.
  void fill();
  void flushCharacters();
  void queueCharacters();
  PcKey pcKeyFor(int keyCode) const;

  std::vector<std::pair<int, PcKey>> extendedKeys_;
  Utf8KeyDecoder decoder_;
  std::vector<char32_t> characters_;  // scratch for the decoder's output
  std::deque<KeyRead> ready_;
};

}  // namespace beam
