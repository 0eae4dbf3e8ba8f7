#pragma once

#include "printing/module_interface.h"
#include "printing/spooler_printer_port.h"

namespace beam {

// The back end a printing module filled in, as the printer port takes it: a connection
// and a page renderer over the module's C functions, each text the module hands out
// copied at once. The module's handle is released once, when the last part of the back
// end goes; without a connection at once, its problem copied first.
SpoolerBackEnd spoolerBackEndOf(const beam_print_back_end& table);

}  // namespace beam
