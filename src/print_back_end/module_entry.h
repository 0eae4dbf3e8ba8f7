#pragma once

#include "printing/spooler_printer_port.h"

// The printing module: libcups, cairo, fontconfig and libqpdf in a shared module of its
// own, which the screen program opens only when a report begins, so that a run on the
// screen alone loads none of them.
namespace beam::printing_module {

// The module's file, beside the screen program.
inline constexpr const char* kFileName = "beam-headings-printing.so";
// Its one entry: fills in the back end. Its name carries the version of SpoolerBackEnd,
// so that a module of another build is found broken rather than called.
inline constexpr const char* kEntryName = "beam_spooler_back_end_1";
using Entry = void (*)(SpoolerBackEnd* backEnd);

}  // namespace beam::printing_module
