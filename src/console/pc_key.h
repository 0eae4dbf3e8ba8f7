#pragma once

#include <cstdint>

namespace beam {

// One key as the PC keyboard's type-ahead buffer gives it: a character code, or, for a
// key without a character (the arrows, the function keys), code 0 and a scan code.
struct PcKey {
  std::uint8_t character = 0;  // 0 for a key without a character
  std::uint8_t scanCode = 0;   // only for a key without a character

  constexpr bool hasCharacter() const { return character != 0; }
  // The key of this letter, typed with or without Shift ("is this the P key").
  constexpr bool isLetter(char upper) const {
    return character == static_cast<std::uint8_t>(upper) ||
           character == static_cast<std::uint8_t>(upper - 'A' + 'a');
  }
  bool operator==(const PcKey&) const = default;
};

constexpr PcKey characterKey(std::uint8_t code) {
  return PcKey{code, 0};
}
constexpr PcKey scanKey(std::uint8_t scanCode) {
  return PcKey{0, scanCode};
}

// The keys the program and its terminals name.
namespace pc_key {
inline constexpr PcKey kCtrlC = characterKey(3);
inline constexpr PcKey kBackspace = characterKey(8);
inline constexpr PcKey kTab = characterKey(9);
inline constexpr PcKey kEnter = characterKey(13);
inline constexpr PcKey kEscape = characterKey(27);

inline constexpr PcKey kNul = scanKey(3);  // Ctrl+2: a typed NUL
inline constexpr PcKey kBackTab = scanKey(15);
inline constexpr PcKey kF1 = scanKey(59);  // F1 to F10 are scan codes 59 to 68
inline constexpr PcKey kHome = scanKey(71);
inline constexpr PcKey kUp = scanKey(72);
inline constexpr PcKey kPageUp = scanKey(73);
inline constexpr PcKey kLeft = scanKey(75);
inline constexpr PcKey kRight = scanKey(77);
inline constexpr PcKey kEnd = scanKey(79);
inline constexpr PcKey kDown = scanKey(80);
inline constexpr PcKey kPageDown = scanKey(81);
inline constexpr PcKey kInsert = scanKey(82);
inline constexpr PcKey kDelete = scanKey(83);
inline constexpr PcKey kCtrlLeft = scanKey(115);
inline constexpr PcKey kCtrlRight = scanKey(116);
inline constexpr PcKey kCtrlEnd = scanKey(117);
inline constexpr PcKey kCtrlPageDown = scanKey(118);
inline constexpr PcKey kCtrlHome = scanKey(119);
// The two ends of a paste, which a terminal can mark: between them come the pasted
// characters, as keys. No PC key has these codes. A question takes a whole paste as one
// key, its start (Console::waitForKey()).
inline constexpr PcKey kPasteStart = scanKey(0xFD);
inline constexpr PcKey kPasteEnd = scanKey(0xFE);
// A key the terminal decoded that the PC keyboard has nothing to match: no key table
// knows scan code 0.
inline constexpr PcKey kUnknown = scanKey(0);

// F1 to F10.
constexpr PcKey functionKey(int number) {
  return scanKey(static_cast<std::uint8_t>(kF1.scanCode + number - 1));
}
}  // namespace pc_key

// The PC key of a typed character: ASCII as itself (Backspace as 8 either way), NUL as
// kNul, other characters as their code page 437 code where it has one, else kUnknown.
PcKey pcKeyForCharacter(char32_t character);

}  // namespace beam
