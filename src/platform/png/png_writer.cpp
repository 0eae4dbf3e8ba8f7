#include "platform/png/png_writer.h"

#include <png.h>

#include <bit>
#include <csetjmp>

namespace beam {
namespace {

// libpng's own handlers print its message on standard error; the caller says what failed
// in the program's words, so these only end the write.
[[noreturn]] void onError(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

void writeBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::FILE*>(png_get_io_ptr(png));
  if (std::fwrite(data, 1, length, out) != length) png_error(png, "write error");
}

void flushBytes(png_structp png) {
  if (std::fflush(static_cast<std::FILE*>(png_get_io_ptr(png))) != 0) png_error(png, "write error");
}

// Only trivially destructible values live in this frame: libpng's errors end in longjmp.
bool writeRows(png_structp png, png_infop info, const std::uint8_t* pixels, int width, int height,
               int stride, std::FILE* out) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, out, writeBytes, flushBytes);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_set_compression_level(png, 1);
  png_write_info(png, info);
  // Each pixel is one 32-bit word: blue, green, red, unused from the low byte up.
  if constexpr (std::endian::native == std::endian::little) {
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
  } else {
    png_set_filler(png, 0, PNG_FILLER_BEFORE);
  }
  for (int row = 0; row < height; ++row) {
    png_write_row(png, const_cast<png_bytep>(pixels + static_cast<std::ptrdiff_t>(row) * stride));
  }
  png_write_end(png, nullptr);
  png_write_flush(png);
  return true;
}

}  // namespace

bool writeRgbPng(const std::uint8_t* pixels, int width, int height, int stride, std::FILE* out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  const bool written = info != nullptr && writeRows(png, info, pixels, width, height, stride, out);
  png_destroy_write_struct(&png, &info);
  return written;
}

}  // namespace beam
