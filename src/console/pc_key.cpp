#include "console/pc_key.h"

#include "console/cp437.h"

namespace beam {
namespace {

std::string scan(int code) {
  return std::string{'\0', static_cast<char>(code)};
}

}  // namespace

std::string pcKey(TerminalKey key) {
  switch (key) {
    case TerminalKey::Backspace:
      return "\b";
    case TerminalKey::Enter:
      return "\r";
    case TerminalKey::Left:
      return scan(75);
    case TerminalKey::Right:
      return scan(77);
    case TerminalKey::Up:
      return scan(72);
    case TerminalKey::Down:
      return scan(80);
    case TerminalKey::Home:
      return scan(71);
    case TerminalKey::End:
      return scan(79);
    case TerminalKey::Insert:
      return scan(82);
    case TerminalKey::Delete:
      return scan(83);
    case TerminalKey::PageUp:
      return scan(73);
    case TerminalKey::PageDown:
      return scan(81);
    case TerminalKey::CtrlLeft:
      return scan(115);
    case TerminalKey::CtrlRight:
      return scan(116);
    case TerminalKey::CtrlHome:
      return scan(119);
    case TerminalKey::CtrlEnd:
      return scan(117);
    case TerminalKey::CtrlPageDown:
      return scan(118);
    case TerminalKey::BackTab:
      return scan(15);
    case TerminalKey::F1:
    case TerminalKey::F2:
    case TerminalKey::F3:
    case TerminalKey::F4:
    case TerminalKey::F5:
    case TerminalKey::F6:
    case TerminalKey::F7:
    case TerminalKey::F8:
    case TerminalKey::F9:
    case TerminalKey::F10:
      return scan(59 + static_cast<int>(key) - static_cast<int>(TerminalKey::F1));
    case TerminalKey::Other:
      break;
  }
  return scan(0);
}

std::string pcKeyForCharacter(char32_t character) {
  // A typed NUL must not read as the start of a two-character key; the PC gives
  // Ctrl+2 as scan code 3 without a character.
  if (character == 0) return scan(3);
  // Terminals send DEL or BS for Backspace; the PC key gives 8.
  if (character == 127) return "\b";
  if (character < 128) return std::string(1, static_cast<char>(character));
  if (auto code = unicodeToCp437(character)) return std::string(1, static_cast<char>(*code));
  return scan(0);
}

}  // namespace beam
