#pragma once

#include "console/print_channel.h"
#include "pathcalc/home_location.h"

namespace beam {

// The home position and place name as the report's header block gives them,
// "BASED ON  24 DEG  38 MIN N   46 DEG  43  MIN E   RIYADH SAUDI ARABIA", line end included.
void writePositionLine(PrintChannel& channel, const HomeLocation& home);

}  // namespace beam
