#pragma once

#include <cstdint>
#include <cstdio>

namespace beam {

// A picture of 32-bit pixels in the machine's byte order with red, green and blue in the
// low three bytes (cairo's RGB24), written to `out` as an 8-bit RGB PNG. Compressed
// lightly, which a map's large flat areas take almost as well as the strongest setting,
// at a fraction of the time. False when it cannot be written.
bool writeRgbPng(const std::uint8_t* pixels, int width, int height, int stride, std::FILE* out);

}  // namespace beam
