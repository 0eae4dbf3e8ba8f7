// Random bytes read from the terminal, turned into characters by the key decoder. Byte 0
// chooses where the input pauses (every that many bytes, or never); the rest are the
// bytes. Every character must be a Unicode scalar value, each byte must give at most one
// character, and no ASCII byte may be lost or changed, whatever came before it: a stray
// byte costs no key but its own.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/curses/utf8_key_decoder.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t pauseEvery = data[0];
  const std::uint8_t* bytes = data + 1;
  const std::size_t count = size - 1;

  beam::Utf8KeyDecoder decoder;
  std::vector<char32_t> characters;
  std::vector<char32_t> ascii;
  for (std::size_t i = 0; i < count; ++i) {
    decoder.take(bytes[i], characters);
    if (bytes[i] < 0x80) ascii.push_back(bytes[i]);
    if (pauseEvery != 0 && (i + 1) % pauseEvery == 0) {
      decoder.flush(characters);
      check(!decoder.pending());
    }
  }
  decoder.flush(characters);
  check(!decoder.pending());

  check(characters.size() <= count);
  check(characters.size() * 4 >= count);
  std::vector<char32_t> asciiOut;
  for (char32_t character : characters) {
    check(character <= 0x10FFFF);
    check(character < 0xD800 || character > 0xDFFF);
    if (character < 0x80) asciiOut.push_back(character);
  }
  check(asciiOut == ascii);
  return 0;
}
