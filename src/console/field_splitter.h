#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace beam {

enum class FieldKind { NumberField, TextField };

// A typed position line, as the home entry and --home read it: degrees, minutes,
// hemisphere.
inline constexpr std::array kPositionFields = {FieldKind::NumberField, FieldKind::NumberField,
                                               FieldKind::TextField};

// A float for a NumberField, a text (code page 437 bytes) for a TextField.
using FieldValue = std::variant<float, std::string>;

enum class SplitOutcome {
  Accepted,  // one value per kind
  Refused,   // the line does not give the fields: "?Redo from start"
  Overflow,  // a number too large: "Overflow", then refused like any other fault
};

struct SplitResult {
  SplitOutcome outcome = SplitOutcome::Refused;
  std::vector<FieldValue> values;  // filled only when accepted
};

// Splits a typed line into comma-separated fields, one per kind, left to right.
// Pure: knows nothing of the screen or the keyboard.
SplitResult splitFields(std::string_view line, std::span<const FieldKind> kinds);

}  // namespace beam
