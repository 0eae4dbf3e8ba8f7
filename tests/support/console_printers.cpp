/*
 * Gives GoogleTest readable text for console values in failed assertions, in place of raw bytes.
 * It finds these PrintTo overloads through the namespace of the printed type, so they stand in
 * beam, outside the unnamed namespace that holds the name tables. A cell is printed through the
 * attribute overload, and a screen through the shared picture helper.
 */
#include "support/console_printers.h"

#include <array>
#include <string>
#include <string_view>

#include "console/cp437.h"
#include "support/screen_picture.h"

namespace beam {
namespace {

// Indexed by colour number, so the order matters and an index must stay within 0 to 15.
constexpr std::array<std::string_view, 16> kColourNames = {
    "black",     "blue",          "green",     "cyan",       "red",         "magenta",
    "brown",     "light grey",    "dark grey", "light blue", "light green", "light cyan",
    "light red", "light magenta", "yellow",    "white",
};

struct NamedKey {
  PcKey key;
  std::string_view name;
};

// The size must match the list: an extra entry does not compile, while a missing one leaves an
// element with an empty name.
constexpr std::array<NamedKey, 26> kKeyNames = {{
    {pc_key::kCtrlC, "kCtrlC"},
    {pc_key::kBackspace, "kBackspace"},
    {pc_key::kTab, "kTab"},
    {pc_key::kEnter, "kEnter"},
    {pc_key::kEscape, "kEscape"},
    {pc_key::kNul, "kNul"},
    {pc_key::kBackTab, "kBackTab"},
    {pc_key::kHome, "kHome"},
    {pc_key::kUp, "kUp"},
    {pc_key::kPageUp, "kPageUp"},
    {pc_key::kLeft, "kLeft"},
    {pc_key::kRight, "kRight"},
    {pc_key::kEnd, "kEnd"},
    {pc_key::kDown, "kDown"},
    {pc_key::kPageDown, "kPageDown"},
    {pc_key::kInsert, "kInsert"},
    {pc_key::kDelete, "kDelete"},
    {pc_key::kCtrlLeft, "kCtrlLeft"},
    {pc_key::kCtrlRight, "kCtrlRight"},
    {pc_key::kCtrlEnd, "kCtrlEnd"},
    {pc_key::kCtrlPageDown, "kCtrlPageDown"},
    {pc_key::kCtrlHome, "kCtrlHome"},
    {pc_key::kUnknown, "kUnknown"},
    {pc_key::kF1, "kF1"},
    {pc_key::kPasteStart, "kPasteStart"},
    {pc_key::kPasteEnd, "kPasteEnd"},
}};

std::string hexByte(unsigned value) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  // Shows the low eight bits only, high digit first: 0x1F picks digits 1 and 15, giving "0x1F".
  return {'0', 'x', kDigits[(value >> 4) & 0x0F], kDigits[value & 0x0F]};
}

}  // namespace

void PrintTo(const TextAttribute& attribute, std::ostream* os) {
  *os << hexByte(attribute.value) << " (" << (attribute.blinking() ? "blinking " : "")
      << kColourNames[static_cast<std::size_t>(attribute.foreground())] << " on "
      << kColourNames[static_cast<std::size_t>(attribute.background())] << ")";
}

void PrintTo(const ScreenCell& cell, std::ostream* os) {
  *os << "'" << cp437ToUtf8(std::string(1, static_cast<char>(cell.character))) << "' "
      << hexByte(cell.character) << " in ";
  PrintTo(cell.attribute, os);
}

void PrintTo(const PcKey& key, std::ostream* os) {
  // Names are tried first, so a listed key that also has a character is shown by its name.
  for (const NamedKey& named : kKeyNames) {
    if (named.key == key) {
      *os << "pc_key::" << named.name;
      return;
    }
  }
  // Counts from F1, so the scan code one above it gives 2 and nine above gives 10. F1 itself was
  // found in the table, hence the lower limit of 2 below; a smaller scan code gives zero or less
  // and falls through.
  const int functionNumber = key.scanCode - pc_key::kF1.scanCode + 1;
  if (!key.hasCharacter() && functionNumber >= 2 && functionNumber <= 10) {
    *os << "pc_key::functionKey(" << functionNumber << ")";
  } else if (key.hasCharacter()) {
    *os << "characterKey(" << int{key.character} << " '"
        << cp437ToUtf8(std::string(1, static_cast<char>(key.character))) << "')";
  } else {
    *os << "scanKey(" << int{key.scanCode} << ")";
  }
}

// The leading line break puts the picture's first row on a line of its own, in step with the rows
// below it.
void PrintTo(const Screen& screen, std::ostream* os) {
  *os << "\n"
      << testing::picture(screen) << "cursor at row " << screen.cursorRow << " column "
      << screen.cursorColumn << (screen.cursorVisible ? ", shown" : ", hidden") << ", border "
      << testing::colourLetter(screen.border) << "\n";
}

}  // namespace beam
