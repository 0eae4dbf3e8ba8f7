// Random bytes read from the terminal, turned into keys and characters by the input
// decoder. Byte 0 chooses where the input pauses (every that many bytes, or never); the
// rest are the bytes. Each byte gives at most one unit, every character is a Unicode
// scalar value, a pause leaves no sequence open, and whatever came before it, keys typed
// after a pause come through as typed. Without an Escape among them, no ASCII byte may
// be lost or changed: a stray byte costs no key but its own.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/curses/input_decoder.h"

namespace {

using beam::DecodedInput;

void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t pauseEvery = data[0];
  const std::uint8_t* bytes = data + 1;
  const std::size_t count = size - 1;

  beam::InputDecoder decoder;
  std::vector<DecodedInput> out;
  std::vector<char32_t> ascii;
  bool escapeSeen = false;
  for (std::size_t i = 0; i < count; ++i) {
    decoder.take(bytes[i], out);
    escapeSeen = escapeSeen || bytes[i] == 0x1B;
    if (bytes[i] < 0x80) ascii.push_back(bytes[i]);
    if (pauseEvery != 0 && (i + 1) % pauseEvery == 0) {
      decoder.pause(out);
      check(!decoder.inSequence());
    }
  }
  decoder.pause(out);
  check(!decoder.inSequence());
  check(out.size() <= count);

  std::vector<char32_t> asciiOut;
  for (const DecodedInput& input : out) {
    if (input.kind != DecodedInput::Kind::Character) {
      check(escapeSeen);
      continue;
    }
    check(input.character <= 0x10FFFF);
    check(input.character < 0xD800 || input.character > 0xDFFF);
    if (input.character < 0x80) asciiOut.push_back(input.character);
  }
  if (!escapeSeen) check(asciiOut == ascii);

  // Typed after the pause: two keys that must come as they are, last.
  const std::size_t before = out.size();
  decoder.take('Q', out);
  decoder.take('7', out);
  check(out.size() >= before + 2);
  check(out[out.size() - 2] == (DecodedInput{DecodedInput::Kind::Character, U'Q', {}}));
  check(out.back() == (DecodedInput{DecodedInput::Kind::Character, U'7', {}}));
  return 0;
}
