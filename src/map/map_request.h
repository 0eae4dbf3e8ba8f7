#pragma once

#include "listing/run_settings.h"
#include "pathcalc/distance_unit.h"
#include "pathcalc/home_location.h"
#include "printing/paper.h"

namespace beam {

// What a map is drawn for: the listing's home, scope, state and call sign (the output
// device is unused), and the unit of its distance rings.
struct MapRequest {
  HomeLocation home = DEFAULT_HOME;
  RunSettings settings;
  DistanceUnit units = DistanceUnit::Miles;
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
