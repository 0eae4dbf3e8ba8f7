#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace beam {

// Colours packed as on the PC: bits 0-3 foreground, 4-6 background, 7 blinking.
struct TextAttribute {
  std::uint8_t value = 7;

  constexpr int foreground() const { return value & 0x0F; }
  constexpr int background() const { return (value >> 4) & 0x07; }
  constexpr bool blinking() const { return (value & 0x80) != 0; }
  bool operator==(const TextAttribute&) const = default;
};

struct ScreenCell {
  std::uint8_t character = 32;  // a code page 437 code
  TextAttribute attribute{};
  bool operator==(const ScreenCell&) const = default;
};

enum class CursorShape { Underline, HalfBlock };

// The 25 x 80 text screen as the program sees it. Terminals only render this.
struct Screen {
  static constexpr int kRows = 25;
  static constexpr int kColumns = 80;
  // Rows 1 to kScrollRows scroll; the bottom row stays where it is.
  static constexpr int kScrollRows = kRows - 1;

  std::array<ScreenCell, kRows * kColumns> cells{};
  int cursorRow = 1;     // 1 to 25
  int cursorColumn = 1;  // 1 to 80
  bool cursorVisible = false;
  CursorShape cursorShape = CursorShape::Underline;
  int border = 0;
  // How many times rows 1 to kScrollRows have scrolled, counting on (and wrapping round)
  // for the whole program. A renderer that keeps the frame it drew last scrolls it as
  // many times to match instead of drawing every row again.
  std::uint32_t scrolls = 0;

  // Rows and columns count from 1.
  ScreenCell& at(int row, int column) { return cells[(row - 1) * kColumns + (column - 1)]; }
  const ScreenCell& at(int row, int column) const {
    return cells[(row - 1) * kColumns + (column - 1)];
  }

  // The row's characters as code page 437 bytes, trailing blanks kept.
  std::string rowCodes(int row) const;
  // The row as UTF-8 text with trailing blanks removed, for reading and for tests.
  std::string rowText(int row) const;
};

}  // namespace beam
