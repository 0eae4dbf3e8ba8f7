/*
 * Copies the text one whole character at a time, so the cut is counted in characters, not bytes,
 * and cannot split a multi-byte one.
 */
#include "cli/message_text.h"

#include "cli/text_characters.h"

namespace beam {

std::string quotedValue(std::string_view text) {
  std::string quoted = "'";
  std::size_t characters = 0;
  for (std::size_t offset = 0; offset < text.size(); ++characters) {
    // Tested only while text remains, so exactly 40 characters get no dots and 41 do.
    if (characters == kQuotedCharacters) {
      quoted += "...";
      break;
    }
    TextCharacter character = characterAt(text, offset);
    if (isControlCharacter(character)) {
      quoted += '?';
    } else {
      quoted += text.substr(offset, character.length);
    }
    offset += character.length;
  }
  quoted += "'";
  return quoted;
}

}  // namespace beam
