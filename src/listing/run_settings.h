#pragma once

#include <string>

namespace beam {

enum class OutputDevice { Display, Printer };
enum class ListingScope { International, UnitedStates, Both };

// The answers of one run. Only outputDevice survives from one run to the next.
struct RunSettings {
  OutputDevice outputDevice = OutputDevice::Display;
  ListingScope scope = ListingScope::International;
  std::string stateName = "ALL";  // "ALL" or a state's name as the catalogue spells it
  std::string callSign;
};

}  // namespace beam
