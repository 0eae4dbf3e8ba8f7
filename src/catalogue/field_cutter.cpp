#include "catalogue/field_cutter.h"

#include <charconv>

namespace beam {

namespace {

bool isBlankBeforeField(char c) {
  return c == ' ' || c == '\t' || c == '\n';
}
bool isBlankAfterField(char c) {
  return c == ' ' || c == '\t';
}

}  // namespace

std::string_view FieldCutter::nextText() {
  while (position_ < text_.size() && isBlankBeforeField(text_[position_]))
    ++position_;

  std::string_view value;
  if (position_ < text_.size() && text_[position_] == '"') {
    // Quoted: everything up to the closing quote on the same line, commas included; with
    // no closing quote the value runs to the end of the line.
    const std::size_t start = position_ + 1;
    std::size_t end = start;
    while (end < text_.size() && text_[end] != '"' && text_[end] != '\n')
      ++end;
    value = text_.substr(start, end - start);
    position_ = (end < text_.size() && text_[end] == '"') ? end + 1 : end;
    // Anything between the closing quote and the next separator is not part of a value.
    while (position_ < text_.size() && text_[position_] != ',' && text_[position_] != '\n') {
      ++position_;
    }
  } else {
    const std::size_t start = position_;
    while (position_ < text_.size() && text_[position_] != ',' && text_[position_] != '\n') {
      ++position_;
    }
    value = text_.substr(start, position_ - start);
    while (!value.empty() && value.back() == ' ')
      value.remove_suffix(1);
  }

  while (position_ < text_.size() && isBlankAfterField(text_[position_]))
    ++position_;
  if (position_ < text_.size() && (text_[position_] == ',' || text_[position_] == '\n')) {
    ++position_;
  }
  return value;
}

float FieldCutter::nextNumber() {
  const std::string_view value = nextText();
  float number = 0;
  const auto result = std::from_chars(value.data(), value.data() + value.size(), number);
  return result.ec == std::errc() ? number : 0.0f;
}

bool FieldCutter::atEnd() const {
  std::size_t p = position_;
  while (p < text_.size() && isBlankBeforeField(text_[p]))
    ++p;
  return p == text_.size();
}

}  // namespace beam
