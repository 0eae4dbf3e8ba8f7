#include "cli/grid_locator.h"

#include <array>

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

int divisionOf(char c, const PairRule& rule) {
  if (rule.first == 'A' && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  int division = c - rule.first;
  return division >= 0 && division < rule.divisions ? division : -1;
}

}  // namespace

GridSquareRead readGridSquare(std::string_view locator) {
  std::string quoted = "'" + std::string(locator) + "'";
  if (locator.size() != 4 && locator.size() != 6 && locator.size() != 8) {
    return {std::nullopt, quoted + " is not a grid locator: it has 4, 6 or 8 characters"};
  }
  GridSquare square{-kGridHeight / 2, -kGridWidth / 2, kGridHeight, kGridWidth};
  for (std::size_t i = 0; i < locator.size(); i += 2) {
    const PairRule& rule = kPairs[i / 2];
    int longitude = divisionOf(locator[i], rule);
    int latitude = divisionOf(locator[i + 1], rule);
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

}  // namespace beam
