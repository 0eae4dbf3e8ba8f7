/*
 * Turns a screen, or rows written out by hand, into one text notation, so that a test can compare
 * the two as plain strings. Both forms of picture() build their output with groundLine and addRow,
 * which fix the layout. They differ in where the letters come from: worked out from the cells'
 * attributes, or given by the test.
 */
#include "support/screen_picture.h"

#include <array>
#include <cctype>

#include "console/cp437.h"

namespace beam::testing {
namespace {

// The position is the colour number, so the order matters: 4 gives 'r' and 12 gives 'R'.
constexpr std::string_view kColourLetters = "kbgcrmnwdBGCRMYW";

// Judged by the glyph and not by the code, so every character that maps to a space counts as
// blank.
bool showsBlank(const ScreenCell& cell) {
  return cp437ToUnicode(cell.character) == U' ';
}

std::string trimmed(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return std::string(end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1));
}

// The background letter, upper case for a blinking cell.
char markOf(TextAttribute attribute) {
  const char letter = colourLetter(attribute.background());
  return attribute.blinking() ? static_cast<char>(std::toupper(letter)) : letter;
}

std::string groundLine(TextAttribute ground) {
  std::string line = "ground ";
  line += colourLetter(ground.foreground());
  line += " on ";
  line += colourLetter(ground.background());
  if (ground.blinking()) line += ", blinking";
  return line + "\n";
}

void addRow(std::string& out, int row, std::string_view text, std::string_view colours,
            std::string_view marks) {
  // One-digit numbers are padded so that the bars line up: " 7|" above "12|".
  out += (row < 10 ? " " : "") + std::to_string(row) + "|" + trimmed(text) + "\n";
  out += "  |" + trimmed(colours) + "\n";
  const std::string marked = trimmed(marks);
  if (!marked.empty()) out += "  ~" + marked + "\n";
}

}  // namespace

char colourLetter(int colour) {
  return colour >= 0 && colour < 16 ? kColourLetters[static_cast<std::size_t>(colour)] : '?';
}

std::string picture(const Screen& screen) {
  std::array<int, 256> blanksIn{};
  for (const ScreenCell& cell : screen.cells) {
    if (showsBlank(cell)) ++blanksIn[cell.attribute.value];
  }
  // Only a strictly higher count replaces the ground, so a tie keeps the earlier choice, and a
  // screen without blank cells keeps the default attribute.
  TextAttribute ground{};
  for (int value = 0; value < 256; ++value) {
    if (blanksIn[static_cast<std::size_t>(value)] > blanksIn[ground.value])
      ground.value = static_cast<std::uint8_t>(value);
  }

  std::string out = groundLine(ground);
  for (int row = 1; row <= Screen::kRows; ++row) {
    std::string colours;
    std::string marks;
    for (int column = 1; column <= Screen::kColumns; ++column) {
      const ScreenCell& cell = screen.at(row, column);
      const TextAttribute attribute = cell.attribute;
      // A blank in any other attribute still gets its letters, so a coloured bar made of spaces
      // shows in the picture.
      const bool inGround = showsBlank(cell) && attribute == ground;
      colours += inGround ? ' ' : colourLetter(attribute.foreground());
      const bool marked = !inGround && (attribute.background() != ground.background() ||
                                        attribute.blinking() != ground.blinking());
      marks += marked ? markOf(attribute) : ' ';
    }
    addRow(out, row, screen.rowText(row), colours, marks);
  }
  return out;
}

std::string picture(TextAttribute ground, std::span<const PictureRow> rows) {
  std::string out = groundLine(ground);
  for (int row = 1; row <= Screen::kRows; ++row) {
    const std::size_t index = static_cast<std::size_t>(row - 1);
    // Missing rows become empty ones. Short rows match too, because addRow trims trailing blanks
    // on both sides of a comparison.
    const PictureRow given = index < rows.size() ? rows[index] : PictureRow{};
    addRow(out, row, given.text, given.colours, given.marks);
  }
  return out;
}

}  // namespace beam::testing
