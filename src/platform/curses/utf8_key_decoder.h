#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace beam {

// Typed bytes turned into characters. UTF-8 where the bytes are UTF-8; a byte that does
// not begin or continue a valid sequence is the Latin-1 character of that byte, and
// decoding goes on with the byte after it, so a stray byte (a Latin-1 terminal, an 8-bit
// Meta key, a paste) costs no key but its own. A sequence not yet complete is held until
// its rest comes or the input pauses (flush()).
class Utf8KeyDecoder {
 public:
  // Takes one byte; appends every character it completes.
  void take(std::uint8_t byte, std::vector<char32_t>& out);
  // The input paused: the bytes of a sequence left unfinished are taken one by one as
  // Latin-1 characters.
  void flush(std::vector<char32_t>& out);
  // Whether bytes of an unfinished sequence are held.
  bool pending() const { return held_ != 0; }

 private:
  // Decodes what is held as far as it goes, taking the first byte of a sequence that
  // turned out invalid as Latin-1 and starting again at the byte after it.
  void settle(std::vector<char32_t>& out);
  void dropFirst();

  std::array<std::uint8_t, 4> bytes_{};
  std::size_t held_ = 0;
};

}  // namespace beam
