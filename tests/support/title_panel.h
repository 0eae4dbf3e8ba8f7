#pragma once

#include <array>
#include <string>

namespace beam::testing {

// The title panel as a person sees it with the built-in home position, waiting at the
// home question: rows 1 to 22.
inline const std::array<std::string, 22> kBuiltInTitlePanel = {
    "       ╔═══════════════════════════════════════════════════════════════╗",
    "       ║               *   KALVERONTISMADELUXOR   *                    ║",
    "       ║                                                               ║",
    "       ║                           by                                  ║",
    "       ║                                                               ║",
    "       ║    Tavrenolmiskadune  QX7Z and modified by Brastovelquinar    ║",
    "       ╠═══════════════════════════════════════════════════════════════╣",
    "       ║                                                               ║",
    "       ║     CURRENT HOME LATITUDE  =  24  Degrees, 38 Minutes N       ║",
    "       ║     CURRENT HOME LONGITUDE =  46  Degrees, 43 Minutes E       ║",
    "       ║                                                               ║",
    "       ║     LOCATION = RIYADH SAUDI ARABIA                            ║",
    "       ║                                                               ║",
    "       ║                                                               ║",
    "       ║     Change Home Location (Y/N) ▄                              ║",
    "       ║                                                               ║",
    "       ║     Output to Printer or Display (P/D)                        ║",
    "       ║                                                               ║",
    "       ║     Listing for International, U.S., or Both (I/U/B)          ║",
    "       ║                                                               ║",
    "       ║                                                               ║",
    "       ╚═══════════════════════════════════════════════════════════════╝",
};

}  // namespace beam::testing
