// The printing module's one entry, which the screen program looks up by name once it has
// opened the module (print_back_end/module_entry.h).
#include <exception>
#include <string>
#include <type_traits>

#include "print_back_end/module_entry.h"
#include "print_back_end/spooler_back_end.h"

extern "C" __attribute__((visibility("default"))) void beam_spooler_back_end_1(
    beam::SpoolerBackEnd* backEnd) {
  // Nothing thrown leaves the module: a back end it could not make says why.
  try {
    *backEnd = beam::makeSpoolerBackEnd();
  } catch (const std::exception& error) {
    backEnd->connection.reset();
    backEnd->problem = std::string("the printing module failed: ") + error.what();
  }
}

static_assert(std::is_same_v<decltype(&beam_spooler_back_end_1), beam::printing_module::Entry>);
