// The printing module's one entry, which the screen program looks up by name once it has
// opened the module (print_back_end/module_entry.h).
#include <type_traits>

#include "print_back_end/module_entry.h"
#include "print_back_end/module_export.h"
#include "print_back_end/spooler_back_end.h"

extern "C" __attribute__((visibility("default"))) void beam_print_module_2(
    beam_print_back_end* backEnd) {
  // Nothing thrown leaves the module: a back end it could not make says why.
  beam::exportSpoolerBackEnd(beam::makeSpoolerBackEnd, backEnd);
}

static_assert(std::is_same_v<decltype(&beam_print_module_2), beam::printing_module::Entry>);
