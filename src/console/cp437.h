#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace beam {

// Code page 437 as Unicode, with the glyphs of the control codes (1-31, 127).
char32_t cp437ToUnicode(unsigned char code);

// The code page 437 code showing this character, if the code page has it.
std::optional<unsigned char> unicodeToCp437(char32_t character);

// Code page 437 bytes to UTF-8 text.
std::string cp437ToUtf8(std::string_view codes);

// UTF-8 text to code page 437 bytes; characters the code page lacks become '?'.
std::string utf8ToCp437(std::string_view text);

}  // namespace beam
