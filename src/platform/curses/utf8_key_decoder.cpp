#include "platform/curses/utf8_key_decoder.h"

#include <algorithm>

namespace beam {
namespace {

// How a sequence's first byte says it goes on: its length, and the range its second
// byte must fall in (narrower than 0x80-0xBF where that rules out overlong forms,
// surrogates and code points past U+10FFFF).
struct Lead {
  std::size_t length = 0;  // 0: no sequence begins with this byte
  std::uint8_t secondLow = 0x80;
  std::uint8_t secondHigh = 0xBF;
};

Lead leadOf(std::uint8_t byte) {
  if (byte >= 0xC2 && byte <= 0xDF) return {2};
  if (byte == 0xE0) return {3, 0xA0, 0xBF};
  if (byte == 0xED) return {3, 0x80, 0x9F};
  if (byte >= 0xE1 && byte <= 0xEF) return {3};
  if (byte == 0xF0) return {4, 0x90, 0xBF};
  if (byte >= 0xF1 && byte <= 0xF3) return {4};
  if (byte == 0xF4) return {4, 0x80, 0x8F};
  return {};
}

}  // namespace

void Utf8KeyDecoder::take(std::uint8_t byte, std::vector<char32_t>& out) {
  bytes_[held_++] = byte;
  settle(out);
}

void Utf8KeyDecoder::flush(std::vector<char32_t>& out) {
  while (held_ != 0) {
    out.push_back(bytes_[0]);
    dropFirst();
    settle(out);
  }
}

void Utf8KeyDecoder::dropFirst() {
  std::copy(bytes_.begin() + 1, bytes_.begin() + static_cast<std::ptrdiff_t>(held_),
            bytes_.begin());
  --held_;
}

void Utf8KeyDecoder::settle(std::vector<char32_t>& out) {
  while (held_ != 0) {
    const std::uint8_t first = bytes_[0];
    if (first < 0x80) {
      out.push_back(first);
      dropFirst();
      continue;
    }
    const Lead lead = leadOf(first);
    bool valid = lead.length != 0;
    for (std::size_t i = 1; valid && i < held_; ++i) {
      const std::uint8_t low = i == 1 ? lead.secondLow : 0x80;
      const std::uint8_t high = i == 1 ? lead.secondHigh : 0xBF;
      valid = bytes_[i] >= low && bytes_[i] <= high;
    }
    if (valid && held_ < lead.length) return;  // the rest is still to come
    if (valid) {
      char32_t code = first & (0x7F >> lead.length);
      for (std::size_t i = 1; i < held_; ++i)
        code = (code << 6) | (bytes_[i] & 0x3F);
      out.push_back(code);
      held_ = 0;
      return;
    }
    // Not UTF-8: the first byte is a Latin-1 character; the ones after it start afresh.
    out.push_back(first);
    dropFirst();
  }
}

}  // namespace beam
