#include "platform/curses/curses_keyboard.h"

#include <cstdint>

#include "platform/curses/curses_library.h"
#include "platform/utf8proc/composed_text.h"

namespace beam {
namespace {

// Bytes read at most before the keys they make are handed on: enough for any typed
// burst, little enough that a long paste is taken a piece at a time.
constexpr int kBurstBytes = 4096;

constexpr char32_t kCtrlZ = 26;

}  // namespace

KeyRead CursesKeyboard::read() {
  if (ready_.empty()) fill();
  if (ready_.empty()) return KeyRead{};
  KeyRead read = ready_.front();
  ready_.pop_front();
  return read;
}

void CursesKeyboard::fill() {
  // Bytes, not wide characters: curses' own UTF-8 step reports a byte that is not UTF-8
  // as no input at all, and the keys behind it would seem not to be there. The whole
  // burst is read before any key is handed on, so that an accent typed after its letter
  // is composed with it.
  for (int bytes = 0; bytes < kBurstBytes; ++bytes) {
    int code = curses_.wgetch(curses_.window());
    if (code == ERR) {
      if (!decoder_.inSequence()) break;
      // A sequence cut in the middle of a burst: its rest comes within the escape
      // delay, or what came of it is taken as it stands.
      curses_.wtimeout(curses_.window(), kEscapeDelayMs);
      code = curses_.wgetch(curses_.window());
      curses_.nodelay(curses_.window(), TRUE);
      if (code == ERR) {
        decoder_.pause(decoded_);
        break;
      }
    }
    if (code == KEY_RESIZE) {
      queueDecoded();
      ready_.push_back(KeyRead{KeyRead::Kind::Resize});
    } else if (code >= 0 && code <= 0xFF) {
      decoder_.take(static_cast<std::uint8_t>(code), decoded_);
    }
  }
  queueDecoded();
}

void CursesKeyboard::queueDecoded() {
  for (const DecodedInput& input : decoded_) {
    if (input.kind == DecodedInput::Kind::Character) {
      characters_.push_back(input.character);
      continue;
    }
    queueCharacters();
    switch (input.kind) {
      case DecodedInput::Kind::Key:
        queueKey(input.key);
        break;
      // Only a paste begun can end, and none begins inside another: an end alone is left
      // over from a program that turned the marks on and did not turn them off.
      case DecodedInput::Kind::PasteStart:
        if (!inPaste_) queueKey(pc_key::kPasteStart);
        inPaste_ = true;
        break;
      case DecodedInput::Kind::PasteEnd:
        if (inPaste_) queueKey(pc_key::kPasteEnd);
        inPaste_ = false;
        break;
      case DecodedInput::Kind::Character:
        break;
    }
  }
  queueCharacters();
  decoded_.clear();
}

void CursesKeyboard::queueCharacters() {
  if (characters_.empty()) return;
  composeCharacters(characters_);
  for (char32_t character : characters_) {
    if (inPaste_ && (character < 32 || character == 127)) {
      queueKey(pc_key::kUnknown);
    } else if (character == kCtrlZ) {
      ready_.push_back(KeyRead{KeyRead::Kind::Suspend});
    } else {
      queueKey(pcKeyForCharacter(character));
    }
  }
  characters_.clear();
}

void CursesKeyboard::endPaste() {
  if (!inPaste_) return;
  inPaste_ = false;
  queueKey(pc_key::kPasteEnd);
}

void CursesKeyboard::queueKey(PcKey key) {
  ready_.push_back(KeyRead{KeyRead::Kind::Key, key});
}

}  // namespace beam
