#pragma once

#include "printing/module_interface.h"
#include "printing/spooler_printer_port.h"

namespace beam {

// Fills in the printing module's table (printing/module_interface.h) with the back end
// makeBackEnd puts together, behind C functions: a throw, of makeBackEnd or of any later
// call, comes out as an outcome and the problem's line ("the printing module failed:
// ..."), never as an exception.
void exportSpoolerBackEnd(const SpoolerBackEndLoader& makeBackEnd,
                          beam_print_back_end* table) noexcept;

}  // namespace beam
