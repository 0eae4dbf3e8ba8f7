#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace beam {

// One character of a UTF-8 text: a valid sequence, or a single byte that begins or
// continues none (then `code` is that byte and `valid` false).
struct TextCharacter {
  char32_t code = 0;
  std::size_t length = 1;  // bytes
  bool valid = true;
};

// The character that begins at `offset`, which is below text.size().
TextCharacter characterAt(std::string_view text, std::size_t offset);

// Characters, not bytes: each valid sequence and each stray byte counts one.
std::size_t characterCount(std::string_view text);

// A character that would act on a terminal rather than show: C0 controls, DEL, C1
// controls (and a stray byte 0x80 to 0x9F, which some terminals take as one) and the
// bidirectional controls that reorder what follows them.
bool isControlCharacter(const TextCharacter& character);

bool holdsControlCharacter(std::string_view text);

// The offset of the first byte that is not part of a valid UTF-8 sequence, if any.
std::optional<std::size_t> firstStrayByte(std::string_view text);

// An ASCII letter in capitals; any other byte as it is.
constexpr char upperLetter(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The text with its ASCII letters in capitals.
std::string upperCase(std::string_view text);

}  // namespace beam
