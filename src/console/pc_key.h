#pragma once

#include <string>

namespace beam {

// Keys a terminal decodes that carry no character of their own.
enum class TerminalKey {
  Backspace,
  Enter,  // the keypad's Enter
  Left,
  Right,
  Up,
  Down,
  Home,
  End,
  Insert,
  Delete,
  PageUp,
  PageDown,
  CtrlLeft,
  CtrlRight,
  CtrlHome,
  CtrlEnd,
  CtrlPageDown,
  BackTab,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  Other,  // decoded, but the PC keyboard has nothing to match it
};

// The PC form of such a key: one character, or code 0 followed by the scan code. A key
// the PC has no scan code for is "\0\0", which no key table knows.
std::string pcKey(TerminalKey key);

// The PC form of a typed character: ASCII as itself (Backspace as 8 either way), NUL as
// 0 and scan code 3, other characters as their code page 437 code where it has one.
std::string pcKeyForCharacter(char32_t character);

}  // namespace beam
