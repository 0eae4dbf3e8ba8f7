/*
 * Greedy word wrapping: words collect in one line until the next would overflow it.
 */
#include "platform/curses/word_wrap.h"

namespace beam {

std::vector<std::string> wrapAtWords(std::string_view text, int width) {
  // A width of zero or less counts as 1, so the cutting loop below always shortens the word.
  const std::size_t room = width > 0 ? static_cast<std::size_t>(width) : 1;
  std::vector<std::string> lines;
  std::string line;
  while (!text.empty()) {
    const std::size_t blank = text.find(' ');
    std::string_view word = text.substr(0, blank);
    text = blank == std::string_view::npos ? std::string_view{} : text.substr(blank + 1);
    if (word.empty()) continue;
    // The 1 is the joining blank. With room 5, "ab" and "abcdefg" give "ab", "abcde" and "fg", and
    // later words may join "fg".
    if (!line.empty() && line.size() + 1 + word.size() > room) {
      lines.push_back(std::move(line));
      line.clear();
    }
    while (word.size() > room) {
      if (!line.empty()) {
        lines.push_back(std::move(line));
        line.clear();
      }
      lines.emplace_back(word.substr(0, room));
      word.remove_prefix(room);
    }
    if (word.empty()) continue;
    if (!line.empty()) line += ' ';
    line += word;
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

}  // namespace beam
