#include "platform/posix/shared_module.h"

#include <dlfcn.h>

namespace beam {
namespace {

std::string loaderProblem() {
  const char* reason = dlerror();
  return reason != nullptr ? reason : "unknown loader error";
}

}  // namespace

ModuleSymbol loadModuleSymbol(const std::string& path, const char* name) {
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) return {nullptr, loaderProblem()};
  dlerror();
  void* address = dlsym(module, name);
  if (address == nullptr) return {nullptr, loaderProblem()};
  return {address, {}};
}

}  // namespace beam
