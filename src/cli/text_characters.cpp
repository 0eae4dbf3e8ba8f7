/*
 * Decodes UTF-8 one character at a time and answers questions about a text by walking it with
 * characterAt. Malformed input never stops a walk: a byte that fits no sequence comes back as a
 * character of length 1, so each step moves on.
 */
#include "cli/text_characters.h"

namespace beam {
namespace {

bool isContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

}  // namespace

// The first byte gives the length and the top bits, and each later byte adds six. For C3 A9 the
// code starts as 3 and becomes 3 * 64 + 0x29 = 0xE9.
TextCharacter characterAt(std::string_view text, std::size_t offset) {
  const auto first = static_cast<unsigned char>(text[offset]);
  const TextCharacter stray{first, 1, false};
  if (first < 0x80) return {first, 1, true};
  std::size_t length = 0;
  char32_t code = 0;
  char32_t smallest = 0;  // below it the sequence is an overlong form
  if ((first & 0xE0) == 0xC0) {
    length = 2, code = first & 0x1F, smallest = 0x80;
  } else if ((first & 0xF0) == 0xE0) {
    length = 3, code = first & 0x0F, smallest = 0x800;
  } else if ((first & 0xF8) == 0xF0) {
    length = 4, code = first & 0x07, smallest = 0x10000;
  } else {
    return stray;
  }
  // A sequence cut off by the end of the text is stray; the loop below would otherwise read past
  // it.
  if (offset + length > text.size()) return stray;
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[offset + i]);
    if (!isContinuation(byte)) return stray;
    code = (code << 6) | (byte & 0x3F);
  }
  // Refuses overlong forms (C0 80 would give 0, below 0x80), codes above Unicode's last, and
  // surrogates.
  if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return stray;
  return {code, length, true};
}

std::size_t characterCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t offset = 0; offset < text.size(); offset += characterAt(text, offset).length)
    ++count;
  return count;
}

bool isControlCharacter(const TextCharacter& character) {
  const char32_t c = character.code;
  if (c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F)) return true;
  if (!character.valid) return false;
  return c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// Goes by characters, not bytes: in C3 89, a valid letter, the second byte alone would pass for a
// C1 control.
bool holdsControlCharacter(std::string_view text) {
  for (std::size_t offset = 0; offset < text.size();) {
    TextCharacter character = characterAt(text, offset);
    if (isControlCharacter(character)) return true;
    offset += character.length;
  }
  return false;
}

std::optional<std::size_t> firstStrayByte(std::string_view text) {
  for (std::size_t offset = 0; offset < text.size();) {
    TextCharacter character = characterAt(text, offset);
    if (!character.valid) return offset;
    offset += character.length;
  }
  return std::nullopt;
}

// Going byte by byte leaves UTF-8 whole, since the bytes of longer sequences are all 0x80 or
// above.
std::string upperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper)
    c = upperLetter(c);
  return upper;
}

}  // namespace beam
