/*
 * Sizes a map's canvas from a paper or a square picture.
 */
#include "map/map_request.h"

namespace beam {

MapCanvas paperCanvas(const Paper& paper, double glyphAdvance) {
  // In MapCanvas's field order: swapped doubles would still compile.
  return {paper.width, paper.height, glyphAdvance};
}

MapCanvas pictureCanvas(double side, double glyphAdvance) {
  return {side, side, glyphAdvance};
}

}  // namespace beam
