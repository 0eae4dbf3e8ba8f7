#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "pathcalc/home_location.h"

namespace beam {

struct HomePositionRead {
  std::optional<HomeLocation> home;  // the six position fields; the place name is empty
  std::string problem;               // what is wrong with the text, when there is no home
};

// A home position written in one of three forms:
//   six fields as the home entry takes them, "40,47,N,73,58,W", with the entry's bounds;
//   two signed decimal degrees, north and east positive, "40.78,-73.97";
//   a grid locator of 4, 6 or 8 characters, "FN31pr", taken as the centre of its square.
// Whatever the form, the fields are read from degrees and minutes written out as they
// would be typed (decimal minutes where needed), so the forms naming one position give
// one HomeLocation.
HomePositionRead readHomePosition(std::string_view text);

}  // namespace beam
