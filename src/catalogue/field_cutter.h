#pragma once

#include <cstddef>
#include <string_view>

namespace beam {

// Cuts catalogue text into fields: commas between the fields of a line, a line end after
// its last field, double quotes around a field that holds commas. It reads in place and
// keeps nothing but its position, so a record costs no more than its own fields.
class FieldCutter {
 public:
  explicit FieldCutter(std::string_view text, std::size_t position = 0)
      : text_(text), position_(position) {}

  // The next field's value: quotes taken off, trailing spaces of an unquoted value
  // removed. Afterwards the position is at the field that follows, on this line after a
  // comma or at the start of the next line.
  std::string_view nextText();

  // The next field read as a decimal number; leading zeros are allowed. A value that
  // does not begin with a number reads as 0.
  float nextNumber();

  // True when only blanks are left, so no further field can be read.
  bool atEnd() const;

  std::size_t position() const { return position_; }

 private:
  std::string_view text_;
  std::size_t position_;
};

}  // namespace beam
