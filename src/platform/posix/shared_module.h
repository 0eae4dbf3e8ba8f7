#pragma once

#include <string>

namespace beam {

struct ModuleSymbol {
  void* address = nullptr;
  std::string problem;  // without an address: the loader's own word on why, in one line
};

// The named symbol of the shared module at that path (dlopen), every symbol of the
// module bound at once, so that a library it lacks shows here and not at a later call.
// The module is never unloaded: what it made may live until the process ends, and the
// libraries it brings register handlers of their own for the exit.
ModuleSymbol loadModuleSymbol(const std::string& path, const char* name);

}  // namespace beam
