#include "console/pc_key.h"

#include <gtest/gtest.h>

namespace beam {
namespace {

std::string scan(int code) {
  return std::string{'\0', static_cast<char>(code)};
}

struct KeyCase {
  TerminalKey key;
  std::string expected;
};

TEST(PcKeyTest, KeysWithoutCharacterGiveTheirScanCodes) {
  const KeyCase cases[] = {
      {TerminalKey::Left, scan(75)},      {TerminalKey::Right, scan(77)},
      {TerminalKey::Up, scan(72)},        {TerminalKey::Down, scan(80)},
      {TerminalKey::Home, scan(71)},      {TerminalKey::End, scan(79)},
      {TerminalKey::Insert, scan(82)},    {TerminalKey::Delete, scan(83)},
      {TerminalKey::PageUp, scan(73)},    {TerminalKey::PageDown, scan(81)},
      {TerminalKey::CtrlLeft, scan(115)}, {TerminalKey::CtrlRight, scan(116)},
      {TerminalKey::CtrlEnd, scan(117)},  {TerminalKey::CtrlPageDown, scan(118)},
      {TerminalKey::CtrlHome, scan(119)}, {TerminalKey::BackTab, scan(15)},
      {TerminalKey::F1, scan(59)},        {TerminalKey::F2, scan(60)},
      {TerminalKey::F9, scan(67)},        {TerminalKey::F10, scan(68)},
      {TerminalKey::Backspace, "\b"},     {TerminalKey::Enter, "\r"},
      {TerminalKey::Other, scan(0)},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(pcKey(c.key), c.expected) << "key " << static_cast<int>(c.key);
  }
}

struct CharacterCase {
  char32_t character;
  std::string expected;
};

TEST(PcKeyTest, TypedCharactersBecomeSingleCodePage437Codes) {
  const CharacterCase cases[] = {
      {U'a', "a"},          {U'\r', "\r"},                // Enter, not a line feed
      {U'\n', "\n"},                                      // Ctrl+J stays apart from Enter
      {3, "\x03"},                                        // Ctrl+C
      {27, "\x1B"},                                       // Escape
      {U'\t', "\t"},        {8, "\b"},      {127, "\b"},  // Backspace sent as DEL
      {0, scan(3)},                                       // NUL must not start a two-character key
      {U'é', "\x82"},       {U'╔', "\xC9"}, {U'☺', "\x01"},
      {U'€', scan(0)},  // no code for it: a key that no table knows
      {U'\u0085', scan(0)},
  };
  for (const CharacterCase& c : cases) {
    EXPECT_EQ(pcKeyForCharacter(c.character), c.expected)
        << "U+" << std::hex << static_cast<unsigned>(c.character);
  }
}

}  // namespace
}  // namespace beam
