#pragma once

#include <string>

namespace beam {

// The printed form of a number: a sign position (blank or "-"), then at most seven
// significant digits in fixed or exponent form. Without the trailing blank.
std::string formatNumber(float value);

// The same text worked out from the value's exact decimal expansion, for any value.
// formatNumber takes a shorter way for whole numbers below 10^7; tests hold the two
// together.
std::string formatNumberGeneral(float value);

}  // namespace beam
