#pragma once

#include <optional>
#include <string>

#include "catalogue/location_record.h"
#include "listing/run_settings.h"
#include "map/geo_point.h"
#include "pathcalc/distance_unit.h"
#include "pathcalc/home_location.h"
#include "printing/paper.h"

namespace beam {

// The day and night halves of the Earth at a moment: the moment as the map names it,
// and where the sun then stands overhead.
struct GreyLine {
  std::string moment;  // "2027-03-20 12:00 UTC"
  GeoPoint subsolar;
};

// A station or place the map draws the short and the long path to.
struct MapTarget {
  LocationRecord place;  // its position, as the path chain takes it
  std::string name;      // as the map names it, beside its dot
};

// What a map is drawn for: the listing's home, scope, state and call sign (the output
// device is unused), the unit of its distance rings and paths, and what it shows
// besides its places.
struct MapRequest {
  HomeLocation home = DEFAULT_HOME;
  RunSettings settings;
  DistanceUnit units = DistanceUnit::Miles;
  std::optional<GreyLine> greyLine;
  std::optional<MapTarget> target;
};

// The surface the map is laid out on, in its own units (points on paper, pixels in a
// picture), and the advance of one character of the monospaced font at size 1.
struct MapCanvas {
  double width = 0;
  double height = 0;
  double glyphAdvance = 0.6;
};

MapCanvas paperCanvas(const Paper& paper, double glyphAdvance);
MapCanvas pictureCanvas(double side, double glyphAdvance);

}  // namespace beam
