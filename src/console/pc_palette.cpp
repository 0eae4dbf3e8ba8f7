#include "console/pc_palette.h"

namespace beam {

int terminalColour(int pcColour) {
  // Swap bit 0 (PC blue, terminal red) with bit 2 (PC red, terminal blue).
  int low = pcColour & 7;
  int swapped = (low & 2) | ((low & 1) << 2) | ((low & 4) >> 2);
  return (pcColour & 8) | swapped;
}

}  // namespace beam
