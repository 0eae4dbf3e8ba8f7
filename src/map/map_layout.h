#pragma once

#include <optional>
#include <string>
#include <vector>

#include "map/land_outline.h"
#include "map/map_request.h"

namespace beam {

// A point on the canvas, y growing downwards.
struct CanvasPoint {
  double x = 0;
  double y = 0;
};

struct MapText {
  enum class Anchor { Start, Middle, End };
  std::string text;
  CanvasPoint at;  // the start, middle or end of the baseline
  double size = 0;
  Anchor anchor = Anchor::Start;
  bool bold = false;
  bool backed = false;  // on a pale ground, to stay legible across the land
  int dot = -1;         // a place's label: the index in MapLayout::dots of the dot it names
};

struct MapDot {
  CanvasPoint at;
  double radius = 0;
  bool unitedStates = false;
  int index = 0;  // the record's index in the catalogue (CatalogueReader::index())
};

struct MapLine {
  CanvasPoint from;
  CanvasPoint to;
};

// One land polygon on the canvas. A polygon round the antipode wraps the rim: its land is
// the disc outside its outline, which is how the renderer fills it.
struct LandShape {
  std::vector<std::vector<CanvasPoint>> rings;
  bool aroundAntipode = false;
};

// The night side: the terminator on the canvas, closed; the night is the disc between it
// and the rim when it holds the antipode, else its inside. The sun stands over `sun`.
struct NightShape {
  std::vector<CanvasPoint> terminator;
  bool aroundAntipode = false;
  CanvasPoint sun;
};

// The paths to a target: the short path from the centre to the target's dot, the long
// path from the centre the other way round, to the rim.
struct TargetPaths {
  MapLine shortPath;
  MapLine longPath;
  MapDot dot;
};

// Everything a map shows, placed on its canvas; the renderer only draws it.
struct MapLayout {
  MapCanvas canvas;
  std::string documentTitle;
  CanvasPoint centre;
  double radius = 0;
  std::vector<LandShape> land;
  std::vector<double> distanceRings;  // radii
  std::vector<MapLine> spokes;        // every 30 degrees, centre to rim
  std::vector<MapLine> ticks;         // every 10 degrees, outside the rim
  std::vector<MapDot> dots;
  std::vector<MapText> texts;   // title, heading scale, ring labels, antipode
  std::vector<MapText> labels;  // the places' prefixes
  int labelsLeftOut = 0;
  std::optional<NightShape> night;
  std::optional<TargetPaths> target;  // its name and paths' labels are among the texts
};

// The half circumference the chain implies (10,800 nautical miles) in the unit, and the
// step between distance rings.
double antipodeDistance(DistanceUnit units);
double ringStep(DistanceUnit units);

// The whole map for the request on the canvas, from the land polygons given.
MapLayout layoutMap(const MapRequest& request, const MapCanvas& canvas,
                    const std::vector<LandPolygon>& land);

}  // namespace beam
