#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace beam {

// A square of the Maidenhead grid in minutes of arc, north and east positive. Every
// edge and centre of a square of 4, 6 or 8 characters is a whole number of eighths of a
// minute, so these values are exact.
struct GridSquare {
  double southMinutes = 0;  // the south-west corner
  double westMinutes = 0;
  double heightMinutes = 0;
  double widthMinutes = 0;

  double centreLatitudeMinutes() const { return southMinutes + heightMinutes / 2; }
  double centreLongitudeMinutes() const { return westMinutes + widthMinutes / 2; }
};

struct GridSquareRead {
  std::optional<GridSquare> square;
  std::string problem;  // why the text is not a locator, when there is no square
};

// A locator of 4, 6 or 8 characters in either case: field letters A to R, square digits,
// subsquare letters A to X, extended square digits.
GridSquareRead readGridSquare(std::string_view locator);

// The 6-character locator of the square that holds a position given in minutes of arc,
// north and east positive, as readGridSquare spells squares: field letters in capitals,
// subsquare letters in lower case, each square holding its south and west edges. The
// north pole and 180 degrees east belong to the last square.
std::string gridLocatorOf(double latitudeMinutes, double longitudeMinutes);

}  // namespace beam
