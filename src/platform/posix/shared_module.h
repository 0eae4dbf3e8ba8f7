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

// A shared library opened by name as the loader finds it (its soname), for a program
// that needs it only now and then. Never unloaded.
struct SharedLibrary {
  void* handle = nullptr;
  std::string problem;  // without a handle: the loader's own word on why, in one line
};

// Its functions are bound as they are first called, as a library the program was linked
// with would be.
SharedLibrary openSharedLibrary(const char* name);
// The named symbol of the library; null when it has none.
void* symbolOf(const SharedLibrary& library, const char* name);

}  // namespace beam
