/*
 * Looks up string capabilities through the loaded curses library and appends them, filled in, to a
 * caller's buffer.
 */
#include "platform/curses/terminfo_strings.h"

#include <string_view>

#include "platform/curses/curses_library.h"

namespace beam {

const char* terminfoString(const CursesLibrary& curses, const char* name) {
  char* value = curses.tigetstr(name);
  // tigetstr gives (char*)-1 for a name that is no string capability and null for an absent one;
  // callers see null for both.
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return nullptr;
  return value;
}

void appendTerminfoString(const CursesLibrary& curses, std::string& out, const char* name,
                          int parameter) {
  const char* value = terminfoString(curses, name);
  if (value == nullptr) return;
  const char* filled = curses.tiparm(value, parameter);
  if (filled == nullptr) return;
  std::string_view text = filled;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '$' && i + 1 < text.size() && text[i + 1] == '<') {
      std::size_t close = text.find('>', i);
      if (close != std::string_view::npos) {
        // The loop's ++i then steps past the '>': "a$<5>b" becomes "ab". A "$<" never closed is
        // copied as it stands.
        i = close;
        continue;
      }
    }
    out.push_back(text[i]);
  }
}

}  // namespace beam
