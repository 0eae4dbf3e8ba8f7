#include "platform/curses/curses_keyboard.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <cstdint>

#include "platform/curses/terminfo_strings.h"

namespace beam {

void CursesKeyboard::lookUpExtendedKeys() {
  // Control with the cursor keys has no standard key code; terminfo names them.
  const std::pair<const char*, PcKey> names[] = {
      {"kLFT5", pc_key::kCtrlLeft}, {"kRIT5", pc_key::kCtrlRight},    {"kHOM5", pc_key::kCtrlHome},
      {"kEND5", pc_key::kCtrlEnd},  {"kNXT5", pc_key::kCtrlPageDown},
  };
  for (const auto& [name, key] : names) {
    const char* sequence = terminfoString(name);
    if (sequence == nullptr) continue;
    int code = key_defined(sequence);
    if (code > 0) extendedKeys_.emplace_back(code, key);
  }
}

KeyRead CursesKeyboard::read() {
  if (ready_.empty()) fill();
  if (ready_.empty()) return KeyRead{};
  KeyRead read = ready_.front();
  ready_.pop_front();
  return read;
}

void CursesKeyboard::fill() {
  // Bytes, not wide characters: curses' own UTF-8 step reports a byte that is not UTF-8
  // as no input at all, and the keys behind it would seem not to be there.
  while (ready_.empty()) {
    int code = getch();
    if (code == ERR) {
      if (!decoder_.pending()) return;
      // A character cut in the middle of a burst: its rest comes within the escape
      // delay, or its bytes are taken as they stand.
      timeout(kEscapeDelayMs);
      code = getch();
      nodelay(stdscr, TRUE);
      if (code == ERR) {
        flushCharacters();
        return;
      }
    }
    if (code >= 0 && code <= 0xFF) {
      decoder_.take(static_cast<std::uint8_t>(code), characters_);
      queueCharacters();
      continue;
    }
    // A key curses decoded ends a character begun before it.
    flushCharacters();
    if (code == KEY_RESIZE) {
      ready_.push_back(KeyRead{KeyRead::Kind::Resize});
    } else {
      ready_.push_back(KeyRead{KeyRead::Kind::Key, pcKeyFor(code)});
    }
  }
}

void CursesKeyboard::flushCharacters() {
  decoder_.flush(characters_);
  queueCharacters();
}

void CursesKeyboard::queueCharacters() {
  for (char32_t character : characters_)
    ready_.push_back(KeyRead{KeyRead::Kind::Key, pcKeyForCharacter(character)});
  characters_.clear();
}

PcKey CursesKeyboard::pcKeyFor(int keyCode) const {
  switch (keyCode) {
    case KEY_BACKSPACE:
      return pc_key::kBackspace;
    case KEY_ENTER:
      return pc_key::kEnter;
    case KEY_LEFT:
    case KEY_SLEFT:
      return pc_key::kLeft;
    case KEY_RIGHT:
    case KEY_SRIGHT:
      return pc_key::kRight;
    case KEY_UP:
      return pc_key::kUp;
    case KEY_DOWN:
      return pc_key::kDown;
    case KEY_HOME:
    case KEY_SHOME:
    case KEY_FIND:
      return pc_key::kHome;
    case KEY_END:
    case KEY_SEND:
    case KEY_SELECT:
      return pc_key::kEnd;
    case KEY_IC:
    case KEY_SIC:
      return pc_key::kInsert;
    case KEY_DC:
    case KEY_SDC:
      return pc_key::kDelete;
    case KEY_PPAGE:
      return pc_key::kPageUp;
    case KEY_NPAGE:
      return pc_key::kPageDown;
    case KEY_BTAB:
      return pc_key::kBackTab;
    default:
      break;
  }
  if (keyCode >= KEY_F(1) && keyCode <= KEY_F(10)) {
    return pc_key::functionKey(keyCode - KEY_F(1) + 1);
  }
  for (const auto& [code, key] : extendedKeys_) {
    if (code == keyCode) return key;
  }
  return pc_key::kUnknown;
}

}  // namespace beam
