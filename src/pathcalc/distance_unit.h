#pragma once

#include <string_view>

#include "pathcalc/path_result.h"

namespace beam {

// The unit of a distance: the listing for scripts' distance columns, the map's rings.
enum class DistanceUnit { Miles, Kilometres, NauticalMiles };

// The distance of a row in the unit, a whole number: the miles are the row's own; the
// nautical miles are the whole ones the chain works the miles out from; the kilometres
// are those times 1.852 rounded to the nearest whole number in single precision, as
// the miles are.
float shortPathDistance(const PathResult& path, DistanceUnit unit);

// The circumference the chain implies, 21,600 nautical miles, in the unit (rounded once,
// as a row is), less the short-path distance: short and long always add up to it.
float longPathDistance(const PathResult& path, DistanceUnit unit);
float circumference(DistanceUnit unit);

// "mi", "km" or "nmi", as --units names them.
std::string_view unitName(DistanceUnit unit);
// The name of the distance column in CSV and JSON: "miles", "km" or "nmi".
std::string_view distanceColumn(DistanceUnit unit);

}  // namespace beam
