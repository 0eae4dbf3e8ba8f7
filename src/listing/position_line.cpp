#include "listing/position_line.h"

namespace beam {

void writePositionLine(PrintChannel& channel, const HomeLocation& home) {
  // The two minute labels differ on purpose: the longitude's is preceded by a blank.
  channel.printText("BASED ON  ");
  channel.printNumber(home.latitudeDegrees);
  channel.printText("DEG ");
  channel.printNumber(home.latitudeMinutes);
  channel.printText("MIN ");
  channel.printText(home.latitudeHemisphere);
  channel.printText("  ");
  channel.printNumber(home.longitudeDegrees);
  channel.printText("DEG ");
  channel.printNumber(home.longitudeMinutes);
  channel.printText(" MIN ");
  channel.printText(home.longitudeHemisphere);
  channel.printText("   ");
  channel.printText(home.placeName);
  channel.endLine();
}

}  // namespace beam
