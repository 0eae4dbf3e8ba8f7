#pragma once

#include "printing/module_interface.h"

// The printing module: libcups, cairo, fontconfig and libqpdf in a shared module of its
// own, which the screen program opens only when a report begins, so that a run on the
// screen alone loads none of them. Its boundary is C alone (printing/module_interface.h),
// so that each side may carry a C++ runtime of its own.
namespace beam::printing_module {

// The module's file, beside the screen program.
inline constexpr const char* kFileName = "beam-headings-printing.so";
// Its one entry: fills in the table. Its name carries the table's version, so that a
// module of another build is found broken rather than called.
inline constexpr const char* kEntryName = "beam_print_module_2";
using Entry = beam_print_module_entry;

}  // namespace beam::printing_module
