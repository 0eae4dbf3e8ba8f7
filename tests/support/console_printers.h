#pragma once

#include <ostream>

#include "console/pc_key.h"
#include "console/screen.h"

// How gtest shows the console's values in a failed comparison: a cell as its glyph and
// colours rather than as bytes, a key by its pc_key:: name, a screen as its picture.
// They must be seen wherever such values are compared, so the shared fixtures include
// this header.
namespace beam {

void PrintTo(const TextAttribute& attribute, std::ostream* os);
void PrintTo(const ScreenCell& cell, std::ostream* os);
void PrintTo(const PcKey& key, std::ostream* os);
void PrintTo(const Screen& screen, std::ostream* os);

}  // namespace beam
