#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "cli/message_text.h"
#include "cli/text_characters.h"

namespace beam {

// The same text but for the letter case of ASCII letters.
inline bool sameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return upperLetter(x) == upperLetter(y);
         });
}

// A word an option's value may be, and what it chooses.
template <typename T>
struct Choice {
  std::string_view word;
  T value;
};

// The choice the value names, in either case.
template <typename T, std::size_t N>
std::optional<T> chosenWord(std::string_view value, const Choice<T> (&choices)[N]) {
  for (const Choice<T>& choice : choices) {
    if (sameLetters(value, choice.word)) return choice.value;
  }
  return std::nullopt;
}

// "--name: 'value' is none of a, b, c".
template <typename T, std::size_t N>
std::string noneOf(std::string_view name, std::string_view value, const Choice<T> (&choices)[N]) {
  std::string problem = std::string(name) + ": " + quotedValue(value) + " is none of ";
  for (std::size_t i = 0; i < N; ++i) {
    if (i > 0) problem += ", ";
    problem += choices[i].word;
  }
  return problem;
}

}  // namespace beam
