/*
 * Looks up string capabilities in the terminal description curses has loaded and appends them,
 * expanded, to a caller's string; an absent capability appends nothing.
 */
#include "platform/curses/terminfo_strings.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <string_view>

namespace beam {

const char* terminfoString(const char* name) {
  char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return nullptr;
  return value;
}

void appendTerminfoString(std::string& out, const char* name, int parameter) {
  const char* value = terminfoString(name);
  if (value == nullptr) return;
  const char* filled = tiparm(value, parameter);
  if (filled == nullptr) return;
  std::string_view text = filled;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // For "a$<5>b", i lands on the '>' and the loop steps on to 'b'. A mark never closed is kept
    // as text.
    if (text[i] == '$' && i + 1 < text.size() && text[i + 1] == '<') {
      std::size_t close = text.find('>', i);
      if (close != std::string_view::npos) {
        i = close;
        continue;
      }
    }
    out.push_back(text[i]);
  }
}

}  // namespace beam
