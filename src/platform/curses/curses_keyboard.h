#pragma once

#include <deque>
#include <vector>

#include "console/pc_key.h"
#include "platform/curses/input_decoder.h"

namespace beam {

struct CursesLibrary;

// What one read of the terminal's input brought.
struct KeyRead {
  enum class Kind { Nothing, Key, Resize, Suspend };
  Kind kind = Kind::Nothing;
  PcKey key{};  // for a Key
};

// Keys from the terminal's input in their PC forms. Curses hands over the bytes as they
// come (its keypad decoding is off: it would type the tail of a sequence it does not
// know as text); InputDecoder reads them as escape sequences and text, and the text is
// composed (NFC) before its characters are looked up. Ctrl+Z, typed, asks for a stop.
// Inside a paste no control character acts: each is a key that nothing takes.
class CursesKeyboard {
 public:
  // How long the rest of an escape sequence may take to come after its first bytes:
  // short, so that a lone Escape comes at once.
  static constexpr int kEscapeDelayMs = 25;

  explicit CursesKeyboard(const CursesLibrary& curses) : curses_(curses) {}

  // The next key curses holds or can read at once; waits only for the rest of an
  // escape sequence begun, kEscapeDelayMs at a time.
  KeyRead read();

  // Whether a paste has begun and its end not come.
  bool inPaste() const { return inPaste_; }
  // Ends a paste whose end did not come (the input went quiet within it): its end mark
  // is the next key, so that what reads the paste is not left waiting for ever.
  void endPaste();

 private:
  // Reads what the terminal has sent so far, as far as one burst goes.
  void fill();
  void queueDecoded();
  void queueCharacters();
  void queueKey(PcKey key);

  const CursesLibrary& curses_;
  InputDecoder decoder_;
  std::vector<DecodedInput> decoded_;  // what the decoder gave, not yet queued
  std::vector<char32_t> characters_;   // a run of them, composed together
  bool inPaste_ = false;
  std::deque<KeyRead> ready_;
};

}  // namespace beam
