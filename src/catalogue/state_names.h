#pragma once

#include <array>
#include <string_view>

namespace beam {

// A state (or the District of Columbia) as the U.S. list spells its area, and its postal
// abbreviation.
struct UsState {
  std::string_view name;
  std::string_view postal;
};

// In the state menu's order: menu choice n stands for kStates[n - 1].
inline constexpr std::array<UsState, 51> kStates = {{
    {"ALABAMA", "AL"},        {"ALASKA", "AK"},         {"ARIZONA", "AZ"},
    {"ARKANSAS", "AR"},       {"CALIFORNIA", "CA"},     {"COLORADO", "CO"},
    {"CONNECTICUT", "CT"},    {"DELAWARE", "DE"},       {"DIST. OF COLUMBIA", "DC"},
    {"FLORIDA", "FL"},        {"GEORGIA", "GA"},        {"HAWAII", "HI"},
    {"IDAHO", "ID"},          {"ILLINOIS", "IL"},       {"INDIANA", "IN"},
    {"IOWA", "IA"},           {"KANSAS", "KS"},         {"KENTUCKY", "KY"},
    {"LOUISIANA", "LA"},      {"MAINE", "ME"},          {"MARYLAND", "MD"},
    {"MASSACHUSETTS", "MA"},  {"MICHIGAN", "MI"},       {"MINNESOTA", "MN"},
    {"MISSISSIPPI", "MS"},    {"MISSOURI", "MO"},       {"MONTANA", "MT"},
    {"NEBRASKA", "NE"},       {"NEVADA", "NV"},         {"NEW HAMPSHIRE", "NH"},
    {"NEW JERSEY", "NJ"},     {"NEW MEXICO", "NM"},     {"NEW YORK", "NY"},
    {"NORTH CAROLINA", "NC"}, {"NORTH DAKOTA", "ND"},   {"OHIO", "OH"},
    {"OKLAHOMA", "OK"},       {"OREGON", "OR"},         {"PENNSYLVANIA", "PA"},
    {"RHODE ISLAND", "RI"},   {"SOUTH CAROLINA", "SC"}, {"SOUTH DAKOTA", "SD"},
    {"TENNESSEE", "TN"},      {"TEXAS", "TX"},          {"UTAH", "UT"},
    {"VERMONT", "VT"},        {"VIRGINIA", "VA"},       {"WASHINGTON", "WA"},
    {"WEST VIRGINIA", "WV"},  {"WISCONSIN", "WI"},      {"WYOMING", "WY"},
}};

// The menu's last choice, after the states: all of them, stored as kAllStates.
inline constexpr int kAllStatesChoice = static_cast<int>(kStates.size()) + 1;
inline constexpr std::string_view kAllStates = "ALL";

}  // namespace beam
