#pragma once

#include <string>

namespace beam {

// The printed form of a number: a sign position (blank or "-"), then at most seven
// significant digits in fixed or exponent form. Without the trailing blank.
std::string formatNumber(float value);

}  // namespace beam
