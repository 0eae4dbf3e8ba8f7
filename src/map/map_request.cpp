/*
 * Gives the page sizes in points, 72 to the inch, or a square picture in pixels.
 */
#include "map/map_request.h"

namespace beam {

MapCanvas paperCanvas(MapPaper paper, double glyphAdvance) {
  switch (paper) {
    case MapPaper::Letter:
      return {612, 792, glyphAdvance};  // 8.5 x 11 in
    case MapPaper::A4:
      break;
  }
  // The width is 210 / 25.4 * 72.
  return {595.2756, 841.8898, glyphAdvance};  // 210 x 297 mm
}

MapCanvas pictureCanvas(double side, double glyphAdvance) {
  return {side, side, glyphAdvance};
}

}  // namespace beam
