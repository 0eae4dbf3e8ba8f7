#include "console/pc_key.h"

#include "console/cp437.h"

namespace beam {

PcKey pcKeyForCharacter(char32_t character) {
  // A typed NUL must not read as the start of a two-character key; the PC gives
  // Ctrl+2 as scan code 3 without a character.
  if (character == 0) return pc_key::kNul;
  // Terminals send DEL or BS for Backspace; the PC key gives 8.
  if (character == 127) return pc_key::kBackspace;
  if (character < 128) return characterKey(static_cast<std::uint8_t>(character));
  if (auto code = unicodeToCp437(character)) return characterKey(*code);
  return pc_key::kUnknown;
}

}  // namespace beam
