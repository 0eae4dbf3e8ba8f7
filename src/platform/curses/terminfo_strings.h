#pragma once

#include <string>

namespace beam {

struct CursesLibrary;

// A string capability of the terminal curses drives, or null when it has none.
const char* terminfoString(const CursesLibrary& curses, const char* name);

// Appends a capability, its parameter filled in. Padding marks ("$<5>") are for
// terminals of another age and are dropped, as the text is written in one piece.
void appendTerminfoString(const CursesLibrary& curses, std::string& out, const char* name,
                          int parameter = 0);

}  // namespace beam
