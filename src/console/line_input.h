#pragma once

#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "console/console.h"
#include "console/field_splitter.h"
#include "console/line_editor.h"

namespace beam {

// A prompt, one edited line, and a fixed list of fields; refused lines are asked again.
class LineInput {
 public:
  static constexpr int kMaxLineLength = LineEditor::kMaxLineLength;

  explicit LineInput(Console& console) : console_(console) {}

  // Returns one value per field, in order, once a typed line fits them.
  std::vector<FieldValue> readFields(std::string_view prompt, std::span<const FieldKind> kinds);

 private:
  Console& console_;
};

}  // namespace beam
