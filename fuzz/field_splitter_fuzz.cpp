// Random lines of up to 255 bytes, any byte values, split for a random field list.
// The first input byte chooses the list: bits 0-1 the field count less one, bit 2+i
// set when field i is a text. Every accepted split must give one value of the right
// kind per field, each number finite and never -0, each text a piece of the line.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "console/field_splitter.h"
#include "console/line_input.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::vector<beam::FieldKind> kinds;
  for (int i = 0; i <= (data[0] & 3); ++i) {
    kinds.push_back((data[0] >> (2 + i)) & 1 ? beam::FieldKind::TextField
                                             : beam::FieldKind::NumberField);
  }
  std::size_t length =
      std::min<std::size_t>(size - 1, static_cast<std::size_t>(beam::LineInput::kMaxLineLength));
  std::string_view line(reinterpret_cast<const char*>(data + 1), length);

  beam::SplitResult result = beam::splitFields(line, kinds);
  if (result.outcome != beam::SplitOutcome::Accepted) {
    check(result.values.empty());
    return 0;
  }
  check(result.values.size() == kinds.size());
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    if (kinds[i] == beam::FieldKind::NumberField) {
      const float* number = std::get_if<float>(&result.values[i]);
      check(number != nullptr);
      check(std::isfinite(*number));
      check(*number != 0.0f || !std::signbit(*number));
    } else {
      const std::string* text = std::get_if<std::string>(&result.values[i]);
      check(text != nullptr);
      check(line.find(*text) != std::string_view::npos);
    }
  }
  // The same line splits the same way again.
  beam::SplitResult again = beam::splitFields(line, kinds);
  check(again.outcome == result.outcome && again.values == result.values);
  return 0;
}
