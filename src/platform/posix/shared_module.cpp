/*
 * Wraps dlopen and dlsym, turning loader failures into text.
 */
#include "platform/posix/shared_module.h"

#include <dlfcn.h>

namespace beam {
namespace {

std::string loaderProblem() {
  // dlerror forgets its message once read, so this is called once per failure.
  const char* reason = dlerror();
  return reason != nullptr ? reason : "unknown loader error";
}

}  // namespace

ModuleSymbol loadModuleSymbol(const std::string& path, const char* name) {
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) return {nullptr, loaderProblem()};
  // Clears any older message, so that the one reported below is dlsym's.
  dlerror();
  void* address = dlsym(module, name);
  if (address == nullptr) return {nullptr, loaderProblem()};
  return {address, {}};
}

SharedLibrary openSharedLibrary(const char* name) {
  void* handle = dlopen(name, RTLD_LAZY | RTLD_LOCAL);
  if (handle == nullptr) return {nullptr, loaderProblem()};
  return {handle, {}};
}

void* symbolOf(const SharedLibrary& library, const char* name) {
  // glibc takes a null handle as RTLD_DEFAULT and would search the whole program.
  if (library.handle == nullptr) return nullptr;
  return dlsym(library.handle, name);
}

}  // namespace beam
