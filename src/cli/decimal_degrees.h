#pragma once

#include <string>

namespace beam {

// A position's signed minutes of arc as decimal degrees to four places: the text the
// CSV writes ("-24.5000", never "-0.0000") and the number it reads as, which the JSON
// writes, so that the two give the same figure.
struct DecimalDegrees {
  std::string text;
  double value = 0;
};

DecimalDegrees decimalDegreesOf(double signedMinutes);

}  // namespace beam
