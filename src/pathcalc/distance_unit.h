#pragma once

#include <array>
#include <string_view>

#include "pathcalc/path_result.h"

namespace beam {

// The unit of a distance: the listing for scripts' distance columns, the map's rings.
enum class DistanceUnit { Miles, Kilometres, NauticalMiles };

// Everything a unit is called and measures, in one row. A new unit is a new row (and
// its enumerator); every output of a distance reads its words from here.
struct DistanceUnitRow {
  DistanceUnit unit;
  std::string_view word;     // as --units names it, and JSON's "units"
  std::string_view column;   // the distance columns of CSV and JSON
  std::string_view heading;  // the last word of the text listing's distance heading
  std::string_view ring;     // the map's ring labels and legend
  int ringStep;              // between the map's distance rings, in the unit
  double perNauticalMile;    // the factor from whole nautical miles, as the chain has it
};

inline constexpr std::array<DistanceUnitRow, 3> kDistanceUnits = {{
    {DistanceUnit::Miles, "mi", "miles", "Miles", "MI", 2000, 1.1508},
    {DistanceUnit::Kilometres, "km", "km", "Km", "KM", 2500, 1.852},
    {DistanceUnit::NauticalMiles, "nmi", "nmi", "N.Miles", "NMI", 1000, 1},
}};

// The unit's row.
const DistanceUnitRow& unitRow(DistanceUnit unit);

// The distance of a row in the unit, a whole number: the miles are the row's own; the
// others are the whole nautical miles the chain works the miles out from, times the
// factor in single precision, rounded to the nearest whole number as the miles are.
float shortPathDistance(const PathResult& path, DistanceUnit unit);

// The circumference the chain implies, 21,600 nautical miles, in the unit (rounded once,
// as a row is), less the short-path distance: short and long always add up to it.
float longPathDistance(const PathResult& path, DistanceUnit unit);
float circumference(DistanceUnit unit);

}  // namespace beam
