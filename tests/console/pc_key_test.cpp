#include "console/pc_key.h"

#include <gtest/gtest.h>

namespace beam {
namespace {

struct KeyCase {
  PcKey key;
  int scanCode;
};

TEST(PcKeyTest, KeysWithoutCharacterCarryTheirScanCodes) {
  using namespace pc_key;
  const KeyCase cases[] = {
      {kLeft, 75},
      {kRight, 77},
      {kUp, 72},
      {kDown, 80},
      {kHome, 71},
      {kEnd, 79},
      {kInsert, 82},
      {kDelete, 83},
      {kPageUp, 73},
      {kPageDown, 81},
      {kCtrlLeft, 115},
      {kCtrlRight, 116},
      {kCtrlEnd, 117},
      {kCtrlPageDown, 118},
      {kCtrlHome, 119},
      {kBackTab, 15},
      {kF1, 59},
      {functionKey(2), 60},
      {functionKey(9), 67},
      {functionKey(10), 68},
      {kUnknown, 0},
  };
  for (const KeyCase& c : cases) {
    EXPECT_FALSE(c.key.hasCharacter()) << "scan code " << c.scanCode;
    EXPECT_EQ(c.key.scanCode, c.scanCode);
  }
  EXPECT_EQ(kBackspace, characterKey(8));
  EXPECT_EQ(kEnter, characterKey(13));
}

TEST(PcKeyTest, LettersMatchInEitherCaseAndNothingElse) {
  EXPECT_TRUE(characterKey('P').isLetter('P'));
  EXPECT_TRUE(characterKey('p').isLetter('P'));
  EXPECT_FALSE(characterKey('Q').isLetter('P'));
  // Scan code 25 is the P key's own, but a key without a character is no letter.
  EXPECT_FALSE(scanKey(25).isLetter('P'));
  EXPECT_FALSE(scanKey('P').isLetter('P'));
}

struct CharacterCase {
  char32_t character;
  PcKey expected;
};

TEST(PcKeyTest, TypedCharactersBecomeSingleCodePage437Codes) {
  const CharacterCase cases[] = {
      {U'a', characterKey('a')},
      {U'\r', pc_key::kEnter},      // Enter, not a line feed
      {U'\n', characterKey('\n')},  // Ctrl+J stays apart from Enter
      {3, pc_key::kCtrlC},
      {27, pc_key::kEscape},
      {U'\t', pc_key::kTab},
      {8, pc_key::kBackspace},
      {127, pc_key::kBackspace},  // Backspace sent as DEL
      {0, pc_key::kNul},          // NUL must not start a two-character key
      {U'é', characterKey(0x82)},
      {U'╔', characterKey(0xC9)},
      {U'☺', characterKey(0x01)},
      {U'€', pc_key::kUnknown},  // no code for it: a key that no table knows
      {U'\u0085', pc_key::kUnknown},
  };
  for (const CharacterCase& c : cases) {
    EXPECT_EQ(pcKeyForCharacter(c.character), c.expected)
        << "U+" << std::hex << static_cast<unsigned>(c.character);
  }
  EXPECT_EQ(pc_key::kNul, scanKey(3));
}

}  // namespace
}  // namespace beam
