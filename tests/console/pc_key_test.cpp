#include "console/pc_key.h"

#include <gtest/gtest.h>

#include <vector>

namespace beam {
namespace {

// What the names are for: each names a key of its own, the editing and function keys are
// keys without a character (so no typed character can pass for one), and the others are
// the characters those keys type.
TEST(PcKeyTest, EveryNamedKeyIsADifferentKey) {
  using namespace pc_key;
  const PcKey withoutCharacter[] = {
      kNul,           kBackTab,        kHome,          kUp,
      kPageUp,        kLeft,           kRight,         kEnd,
      kDown,          kPageDown,       kInsert,        kDelete,
      kCtrlLeft,      kCtrlRight,      kCtrlEnd,       kCtrlPageDown,
      kCtrlHome,      kUnknown,        functionKey(1), functionKey(2),
      functionKey(9), functionKey(10),
  };
  const PcKey typed[] = {kCtrlC, kBackspace, kTab, kEnter, kEscape};
  std::vector<PcKey> all;
  for (PcKey key : withoutCharacter) {
    EXPECT_FALSE(key.hasCharacter()) << static_cast<int>(key.scanCode);
    all.push_back(key);
  }
  for (PcKey key : typed) {
    EXPECT_TRUE(key.hasCharacter()) << static_cast<int>(key.character);
    EXPECT_EQ(pcKeyForCharacter(key.character), key) << "the key its character types";
    all.push_back(key);
  }
  for (std::size_t i = 0; i < all.size(); ++i) {
    for (std::size_t j = i + 1; j < all.size(); ++j)
      EXPECT_NE(all[i], all[j]) << i << " and " << j;
  }
  EXPECT_EQ(functionKey(1), kF1);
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
