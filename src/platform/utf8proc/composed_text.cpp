#include "platform/utf8proc/composed_text.h"

#include <utf8proc.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/posix/shared_module.h"

namespace beam {
namespace {

// The three functions composing needs, bound when the first character beyond ASCII is
// typed: most runs never type one, and a listing for scripts, in the same program,
// never does.
struct Utf8procFunctions {
  decltype(&::utf8proc_encode_char) encodeCharacter = nullptr;
  decltype(&::utf8proc_map) map = nullptr;
  decltype(&::utf8proc_iterate) iterate = nullptr;
};

std::optional<Utf8procFunctions> bindUtf8proc() {
  const SharedLibrary library = openSharedLibrary("libutf8proc.so.2");
  Utf8procFunctions functions;
  functions.encodeCharacter = reinterpret_cast<decltype(functions.encodeCharacter)>(
      symbolOf(library, "utf8proc_encode_char"));
  functions.map = reinterpret_cast<decltype(functions.map)>(symbolOf(library, "utf8proc_map"));
  functions.iterate =
      reinterpret_cast<decltype(functions.iterate)>(symbolOf(library, "utf8proc_iterate"));
  if (!functions.encodeCharacter || !functions.map || !functions.iterate) return std::nullopt;
  return functions;
}

// Loaded once for the process; none when the library cannot be, and typing is then
// left as typed.
const Utf8procFunctions* utf8proc() {
  static const std::optional<Utf8procFunctions> functions = bindUtf8proc();
  return functions ? &*functions : nullptr;
}

}  // namespace

void composeCharacters(std::vector<char32_t>& characters) {
  // Plain ASCII, as nearly all typing is, has nothing to compose.
  bool beyondAscii = false;
  for (char32_t character : characters)
    beyondAscii = beyondAscii || character >= 0x80;
  if (!beyondAscii) return;
  const Utf8procFunctions* library = utf8proc();
  if (library == nullptr) return;

  std::string encoded;
  for (char32_t character : characters) {
    std::array<utf8proc_uint8_t, 4> bytes{};
    const auto length =
        library->encodeCharacter(static_cast<utf8proc_int32_t>(character), bytes.data());
    encoded.append(reinterpret_cast<const char*>(bytes.data()), static_cast<std::size_t>(length));
  }
  utf8proc_uint8_t* composed = nullptr;
  const utf8proc_ssize_t length =
      library->map(reinterpret_cast<const utf8proc_uint8_t*>(encoded.data()),
                   static_cast<utf8proc_ssize_t>(encoded.size()), &composed,
                   static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
  if (length < 0 || composed == nullptr) return;  // left as typed
  std::vector<char32_t> result;
  for (utf8proc_ssize_t at = 0; at < length;) {
    utf8proc_int32_t character = 0;
    const utf8proc_ssize_t used = library->iterate(composed + at, length - at, &character);
    if (used <= 0) break;
    result.push_back(static_cast<char32_t>(character));
    at += used;
  }
  std::free(composed);
  characters = std::move(result);
}

}  // namespace beam
