#pragma once

#include <array>
#include <string_view>

namespace beam {

// The states and the District of Columbia in the state menu's order, spelled as the
// U.S. list spells its areas: menu choice n stands for kStateNames[n - 1].
inline constexpr std::array<std::string_view, 51> kStateNames = {
    "ALABAMA",        "ALASKA",         "ARIZONA",
    "ARKANSAS",       "CALIFORNIA",     "COLORADO",
    "CONNECTICUT",    "DELAWARE",       "DIST. OF COLUMBIA",
    "FLORIDA",        "GEORGIA",        "HAWAII",
    "IDAHO",          "ILLINOIS",       "INDIANA",
    "IOWA",           "KANSAS",         "KENTUCKY",
    "LOUISIANA",      "MAINE",          "MARYLAND",
    "MASSACHUSETTS",  "MICHIGAN",       "MINNESOTA",
    "MISSISSIPPI",    "MISSOURI",       "MONTANA",
    "NEBRASKA",       "NEVADA",         "NEW HAMPSHIRE",
    "NEW JERSEY",     "NEW MEXICO",     "NEW YORK",
    "NORTH CAROLINA", "NORTH DAKOTA",   "OHIO",
    "OKLAHOMA",       "OREGON",         "PENNSYLVANIA",
    "RHODE ISLAND",   "SOUTH CAROLINA", "SOUTH DAKOTA",
    "TENNESSEE",      "TEXAS",          "UTAH",
    "VERMONT",        "VIRGINIA",       "WASHINGTON",
    "WEST VIRGINIA",  "WISCONSIN",      "WYOMING",
};

// The menu's last choice, after the states: all of them, stored as kAllStates.
inline constexpr int kAllStatesChoice = static_cast<int>(kStateNames.size()) + 1;
inline constexpr std::string_view kAllStates = "ALL";

}  // namespace beam
