#include "cli/grid_locator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "cli/message_text.h"
#include "cli/text_characters.h"

namespace beam {
namespace {

// One pair of characters: the longitude's character, then the latitude's; each step
// divides the square above it into `divisions` along both axes.
struct PairRule {
  char first;  // the character of division 0, upper case for letters
  int divisions;
  std::string_view what;
};

constexpr std::array<PairRule, 4> kPairs = {{
    {'A', 18, "a letter A to R"},
    {'0', 10, "a digit"},
    {'A', 24, "a letter A to X"},
    {'0', 10, "a digit"},
}};

// The whole grid: 360 by 180 degrees, from 180 W and 90 S.
constexpr double kGridWidth = 360 * 60;
constexpr double kGridHeight = 180 * 60;

int divisionOf(const TextCharacter& character, const PairRule& rule) {
  if (!character.valid || character.code > 0x7F) return -1;
  char c = static_cast<char>(character.code);
  if (rule.first == 'A') c = upperLetter(c);
  int division = c - rule.first;
  return division >= 0 && division < rule.divisions ? division : -1;
}

}  // namespace

GridSquareRead readGridSquare(std::string_view locator) {
  // Counted in characters, so that a letter outside ASCII is named where it stands.
  std::vector<TextCharacter> characters;
  for (std::size_t offset = 0; offset < locator.size() && characters.size() <= 8;
       offset += characters.back().length) {
    characters.push_back(characterAt(locator, offset));
  }
  std::string quoted = quotedValue(locator);
  std::size_t count = characters.size() > 8 ? 9 : characters.size();
  if (count != 4 && count != 6 && count != 8) {
    return {std::nullopt, quoted + " is not a grid locator: it has 4, 6 or 8 characters"};
  }
  GridSquare square{-kGridHeight / 2, -kGridWidth / 2, kGridHeight, kGridWidth};
  for (std::size_t i = 0; i < count; i += 2) {
    const PairRule& rule = kPairs[i / 2];
    int longitude = divisionOf(characters[i], rule);
    int latitude = divisionOf(characters[i + 1], rule);
    if (longitude < 0 || latitude < 0) {
      std::size_t bad = longitude < 0 ? i : i + 1;
      return {std::nullopt, quoted + " is not a grid locator: character " +
                                std::to_string(bad + 1) + " must be " + std::string(rule.what)};
    }
    square.widthMinutes /= rule.divisions;
    square.heightMinutes /= rule.divisions;
    square.westMinutes += longitude * square.widthMinutes;
    square.southMinutes += latitude * square.heightMinutes;
  }
  return {square, {}};
}

std::string gridLocatorOf(double latitudeMinutes, double longitudeMinutes) {
  // From the south-west corner of the grid, within it.
  std::array<double, 2> offset = {std::clamp(longitudeMinutes + kGridWidth / 2, 0.0, kGridWidth),
                                  std::clamp(latitudeMinutes + kGridHeight / 2, 0.0, kGridHeight)};
  std::array<double, 2> size = {kGridWidth, kGridHeight};
  std::array<char, 6> locator{};
  for (std::size_t pair = 0; pair < 3; ++pair) {
    const PairRule& rule = kPairs[pair];
    for (std::size_t axis = 0; axis < 2; ++axis) {
      size[axis] /= rule.divisions;
      // The whole part, kept to the square: the offset is never below zero but by a
      // rounding, where its floor would step out of the grid.
      int division = std::clamp(static_cast<int>(offset[axis] / size[axis]), 0, rule.divisions - 1);
      offset[axis] -= division * size[axis];
      char first = pair == 2 ? 'a' : rule.first;
      locator[pair * 2 + axis] = static_cast<char>(first + division);
    }
  }
  return std::string(locator.data(), locator.size());
}

}  // namespace beam
