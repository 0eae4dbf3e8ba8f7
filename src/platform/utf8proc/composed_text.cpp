#include "platform/utf8proc/composed_text.h"

#include <utf8proc.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace beam {

void composeCharacters(std::vector<char32_t>& characters) {
  // Plain ASCII, as nearly all typing is, has nothing to compose.
  bool beyondAscii = false;
  for (char32_t character : characters)
    beyondAscii = beyondAscii || character >= 0x80;
  if (!beyondAscii) return;

  std::string encoded;
  for (char32_t character : characters) {
    std::array<utf8proc_uint8_t, 4> bytes{};
    const auto length =
        utf8proc_encode_char(static_cast<utf8proc_int32_t>(character), bytes.data());
    encoded.append(reinterpret_cast<const char*>(bytes.data()), static_cast<std::size_t>(length));
  }
  utf8proc_uint8_t* composed = nullptr;
  const utf8proc_ssize_t length =
      utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(encoded.data()),
                   static_cast<utf8proc_ssize_t>(encoded.size()), &composed,
                   static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
  if (length < 0 || composed == nullptr) return;  // left as typed
  std::vector<char32_t> result;
  for (utf8proc_ssize_t at = 0; at < length;) {
    utf8proc_int32_t character = 0;
    const utf8proc_ssize_t used = utf8proc_iterate(composed + at, length - at, &character);
    if (used <= 0) break;
    result.push_back(static_cast<char32_t>(character));
    at += used;
  }
  std::free(composed);
  characters = std::move(result);
}

}  // namespace beam
