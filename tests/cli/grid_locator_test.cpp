/*
 * Checks that a grid locator of 4, 6 or 8 characters becomes the right square, given by its
 * south-west corner and its centre, and that other texts are refused with an exact message. Both
 * tests run a table through readGridSquare, whose result holds either a square or a problem.
 */
#include "cli/grid_locator.h"

#include <gtest/gtest.h>

namespace beam {
namespace {

// Minutes of arc, north and east positive.
struct SquareCase {
  const char* locator;
  // South and west are the square's lower edges on the signed scale, also below zero: FN31 starts
  // at 74 W and reaches east to 72 W, so its centre lies at 73 W.
  double south;
  double west;
  double centreLatitude;
  double centreLongitude;
};

TEST(GridLocator, GivesTheCornerAndTheCentreOfItsSquare) {
  const SquareCase cases[] = {
      // The grid's two far corners, at each length.
      {"AA00", -90 * 60, -180 * 60, -89 * 60 - 30, -179 * 60},
      {"RR99", 89 * 60, 178 * 60, 89 * 60 + 30, 179 * 60},
      {"AA00AA", -90 * 60, -180 * 60, -90 * 60 + 1.25, -180 * 60 + 2.5},
      {"RR99XX", 90 * 60 - 2.5, 180 * 60 - 5, 90 * 60 - 1.25, 180 * 60 - 2.5},
      {"AA00AA00", -90 * 60, -180 * 60, -90 * 60 + 0.125, -180 * 60 + 0.25},
      {"RR99XX99", 90 * 60 - 0.25, 180 * 60 - 0.5, 90 * 60 - 0.125, 180 * 60 - 0.25},
      // The squares that meet at 0 N, 0 E.
      {"JJ00", 0, 0, 30, 60},
      {"II99XX99", -0.25, -0.5, -0.125, -0.25},
      // 41 43.75 N, 72 42.5 W and the squares around it.
      {"FN31", 41 * 60, -74 * 60, 41 * 60 + 30, -73 * 60},
      {"FN31pr", 41 * 60 + 42.5, -72 * 60 - 45, 41 * 60 + 43.75, -72 * 60 - 42.5},
      {"FN31pr21", 41 * 60 + 42.75, -72 * 60 - 44, 41 * 60 + 42.875, -72 * 60 - 43.75},
      // Any case, and the case may change within the locator.
      {"fn31PR", 41 * 60 + 42.5, -72 * 60 - 45, 41 * 60 + 43.75, -72 * 60 - 42.5},
      {"Fn31pR21", 41 * 60 + 42.75, -72 * 60 - 44, 41 * 60 + 42.875, -72 * 60 - 43.75},
      // Riyadh, near the built-in home.
      {"LL34", 24 * 60, 46 * 60, 24 * 60 + 30, 47 * 60},
  };
  for (const SquareCase& c : cases) {
    GridSquareRead read = readGridSquare(c.locator);
    ASSERT_TRUE(read.square) << c.locator << ": " << read.problem;
    // Exact comparison works because the expected values are whole multiples of an eighth of a
    // minute, which a double holds without rounding.
    EXPECT_EQ(read.square->southMinutes, c.south) << c.locator;
    EXPECT_EQ(read.square->westMinutes, c.west) << c.locator;
    EXPECT_EQ(read.square->centreLatitudeMinutes(), c.centreLatitude) << c.locator;
    EXPECT_EQ(read.square->centreLongitudeMinutes(), c.centreLongitude) << c.locator;
  }
}

// Positions in the messages count from one, and the first wrong character is the one named: in
// FN31prAB both last characters are wrong and 7 is reported. A blank counts as a character, so
// "FN3 " has a valid length and fails at character 4. The first pair of letters ends at R, the
// second at X.
TEST(GridLocator, RefusesWrongLengthsAndCharactersSayingWhich) {
  struct Case {
    const char* locator;
    const char* problem;
  };
  const Case cases[] = {
      {"", "'' is not a grid locator: it has 4, 6 or 8 characters"},
      {"FN", "'FN' is not a grid locator: it has 4, 6 or 8 characters"},
      {"FN3", "'FN3' is not a grid locator: it has 4, 6 or 8 characters"},
      {"FN31p", "'FN31p' is not a grid locator: it has 4, 6 or 8 characters"},
      {"FN31pr2", "'FN31pr2' is not a grid locator: it has 4, 6 or 8 characters"},
      {"FN31pr21x", "'FN31pr21x' is not a grid locator: it has 4, 6 or 8 characters"},
      {"SN31", "'SN31' is not a grid locator: character 1 must be a letter A to R"},
      {"FS31", "'FS31' is not a grid locator: character 2 must be a letter A to R"},
      {"F131", "'F131' is not a grid locator: character 2 must be a letter A to R"},
      {"FNA1", "'FNA1' is not a grid locator: character 3 must be a digit"},
      {"FN3 ", "'FN3 ' is not a grid locator: character 4 must be a digit"},
      {"FN31yr", "'FN31yr' is not a grid locator: character 5 must be a letter A to X"},
      {"FN31pz", "'FN31pz' is not a grid locator: character 6 must be a letter A to X"},
      {"FN31pr2A", "'FN31pr2A' is not a grid locator: character 8 must be a digit"},
      {"FN31prAB", "'FN31prAB' is not a grid locator: character 7 must be a digit"},
  };
  for (const Case& c : cases) {
    GridSquareRead read = readGridSquare(c.locator);
    EXPECT_FALSE(read.square) << c.locator;
    EXPECT_EQ(read.problem, c.problem);
  }
}

}  // namespace
}  // namespace beam
