#pragma once

#include <string_view>
#include <vector>

#include "map/geo_point.h"

namespace beam {

// One land polygon: its outline first, then any holes (lakes, seas inside it). Each ring
// is closed, its last point equal to its first. Outlines run clockwise on the sphere
// (the land on the right of a walk along them), holes the other way.
struct LandPolygon {
  std::vector<std::vector<GeoPoint>> rings;
};

// The land polygons of the text tools/make_land_data.py writes: a line "polygon" starts
// each, every other line is a ring of "longitude,latitude" points; "#" lines are
// comments. An empty list when the text does not read as that.
std::vector<LandPolygon> readLandPolygons(std::string_view text);

// The built-in coastline data (data/land-110m.txt, embedded by the build).
std::string_view builtInLandData();

}  // namespace beam
