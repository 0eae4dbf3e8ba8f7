/*
 * Loads the terminal library at run time and fills a table of pointers to its functions and
 * variables, looked up by name. The first call of cursesLibrary() does this, and later calls get
 * the same outcome, even a failure. The table is handed out only if no name was missing.
 */
#include "platform/curses/curses_library.h"

#include <optional>

#include "platform/posix/shared_module.h"

namespace beam {
namespace {

// The library's file by its versioned name, as the package depends on it.
constexpr const char* kLibraryName = "libncursesw.so.6";

struct Loaded {
  std::optional<CursesLibrary> library;
  std::string problem;
};

// Writes `problem` only while it is empty, so the first missing name is the one reported.
template <typename Pointer>
bool bind(const SharedLibrary& shared, const char* name, Pointer& into, std::string& problem) {
  void* address = symbolOf(shared, name);
  if (address == nullptr) {
    if (problem.empty()) problem = std::string(kLibraryName) + " has no " + name;
    return false;
  }
  into = reinterpret_cast<Pointer>(address);
  return true;
}

Loaded load() {
  Loaded loaded;
  const SharedLibrary shared = openSharedLibrary(kLibraryName);
  if (shared.handle == nullptr) {
    loaded.problem = "cannot load the terminal library: " + shared.problem;
    return loaded;
  }
  CursesLibrary library;
  bool bound = true;
// bind() stands before && so that a name is still looked up after an earlier one failed.
#define BEAM_CURSES_BIND(name) bound = bind(shared, #name, library.name, loaded.problem) && bound;
  BEAM_CURSES_FUNCTIONS(BEAM_CURSES_BIND)
#undef BEAM_CURSES_BIND
  bound = bind(shared, "stdscr", library.standardWindow, loaded.problem) && bound;
  // A variable's symbol is its address, so later changes show through the pointer.
  bound = bind(shared, "curscr", library.currentWindow, loaded.problem) && bound;
  bound = bind(shared, "LINES", library.lineCount, loaded.problem) && bound;
  bound = bind(shared, "COLS", library.columnCount, loaded.problem) && bound;
  bound = bind(shared, "COLORS", library.colourCount, loaded.problem) && bound;
  bound = bind(shared, "COLOR_PAIRS", library.pairCount, loaded.problem) && bound;
  if (!bound) {
    loaded.problem = "cannot use the terminal library: " + loaded.problem;
    return loaded;
  }
  loaded.library = library;
  return loaded;
}

}  // namespace

const CursesLibrary* cursesLibrary(std::string& problem) {
  // The library is the process's, loaded once and never unloaded.
  static const Loaded loaded = load();
  // Replaces the caller's text on each call, with an empty string after success.
  problem = loaded.problem;
  return loaded.library ? &*loaded.library : nullptr;
}

}  // namespace beam
