#pragma once

#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "console/console.h"

namespace beam {

enum class FieldKind { NumberField, TextField };

// A float for a NumberField, a text (code page 437 bytes) for a TextField.
using FieldValue = std::variant<float, std::string>;

// A prompt, one edited line, and a fixed list of fields; refused lines are asked again.
class LineInput {
 public:
  static constexpr int kMaxLineLength = 255;

  explicit LineInput(Console& console) : console_(console) {}

  // Returns one value per field, in order, once a typed line fits them.
  std::vector<FieldValue> readFields(std::string_view prompt, std::span<const FieldKind> kinds);

 private:
  Console& console_;
};

}  // namespace beam
