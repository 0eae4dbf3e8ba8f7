#include "console/field_splitter.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <system_error>

namespace beam {
namespace {

constexpr int kEndOfLine = -1;

// Written exponents beyond this are all alike: far outside the float range either way.
constexpr int kExponentCap = 1000;

bool isBlank(int c) {
  return c == ' ' || c == '\t' || c == '\n';
}

bool isDigit(int c) {
  return c >= '0' && c <= '9';
}

int upper(int c) {
  return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
}

// The digit's value in the base, or -1 when it is not one of its digits.
int digitValue(int c, int base) {
  int value = -1;
  if (isDigit(c)) value = c - '0';
  if (upper(c) >= 'A' && upper(c) <= 'F') value = upper(c) - 'A' + 10;
  return value < base ? value : -1;
}

// Where the split stands in the line.
class LineReader {
 public:
  explicit LineReader(std::string_view line) : line_(line) {}

  bool atEnd() const { return at_ >= line_.size(); }
  int peek() const { return atEnd() ? kEndOfLine : static_cast<unsigned char>(line_[at_]); }
  void advance() { ++at_; }
  void skipBlanks() {
    while (isBlank(peek()))
      advance();
  }
  // The next character of a number: blanks may stand between any two of them.
  int peekInNumber() {
    skipBlanks();
    return peek();
  }
  std::size_t position() const { return at_; }
  void moveTo(std::size_t position) { at_ = position; }
  std::string_view line() const { return line_; }

 private:
  std::string_view line_;
  std::size_t at_ = 0;
};

// A number field's value; empty when the number is too large.
using NumberRead = std::optional<float>;

// &H hexadecimal, &O or & octal: 16 bits read as two's complement.
NumberRead readAmpersandNumber(LineReader& reader) {
  reader.advance();
  int base = 8;
  int mark = upper(reader.peekInNumber());
  if (mark == 'H') base = 16;
  if (mark == 'H' || mark == 'O') reader.advance();

  unsigned value = 0;
  bool tooLarge = false;
  for (int digit; (digit = digitValue(reader.peekInNumber(), base)) >= 0; reader.advance()) {
    if (tooLarge) continue;
    value = value * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
    tooLarge = value > 0xFFFF;
  }
  if (tooLarge) return std::nullopt;
  return static_cast<float>(static_cast<std::int16_t>(value));
}

// The float nearest to digits x 10^exponent, digits holding no leading zero.
NumberRead nearestFloat(const std::string& digits, int exponent) {
  if (digits.empty()) return 0.0f;
  // The value lies in [10^(magnitude-1), 10^magnitude).
  long magnitude = static_cast<long>(digits.size()) + exponent;
  if (magnitude > 39) return std::nullopt;  // 1E39 and up: beyond every float
  if (magnitude < -46) return 0.0f;         // below half the smallest float

  std::string text = digits + 'e' + std::to_string(exponent);
  float value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  (void)end;
  if (error == std::errc::result_out_of_range) {
    if (magnitude > 0) return std::nullopt;
    return 0.0f;
  }
  return value;
}

// Optional sign, digits with at most one point, then a type mark or an exponent.
NumberRead readDecimalNumber(LineReader& reader) {
  bool negative = false;
  int c = reader.peekInNumber();
  if (c == '+' || c == '-') {
    negative = c == '-';
    reader.advance();
  }

  std::string digits;  // significant digits: leading zeros carry no value
  int fractionDigits = 0;
  bool point = false;
  bool mantissa = false;
  for (;; reader.advance()) {
    c = reader.peekInNumber();
    if (isDigit(c)) {
      if (!digits.empty() || c != '0') digits.push_back(static_cast<char>(c));
      if (point) ++fractionDigits;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
    mantissa = true;
  }

  // A mark or an exponent only continues a number that has begun: a lone "E" or "%"
  // is a word, not a zero.
  int exponent = 0;
  c = upper(reader.peekInNumber());
  if (mantissa && (c == '!' || c == '#' || c == '%')) {
    reader.advance();
  } else if (mantissa && (c == 'E' || c == 'D')) {
    reader.advance();
    bool negativeExponent = false;
    c = reader.peekInNumber();
    if (c == '+' || c == '-') {
      negativeExponent = c == '-';
      reader.advance();
    }
    for (; isDigit(c = reader.peekInNumber()); reader.advance()) {
      exponent = std::min(exponent * 10 + (c - '0'), kExponentCap);
    }
    if (negativeExponent) exponent = -exponent;
  }

  NumberRead value = nearestFloat(digits, exponent - fractionDigits);
  // Zero has no sign here: "-0" and "-." read as plain 0.
  if (value && negative && *value != 0.0f) *value = -*value;
  return value;
}

NumberRead readNumber(LineReader& reader) {
  if (reader.peekInNumber() == '&') return readAmpersandNumber(reader);
  return readDecimalNumber(reader);
}

std::string readText(LineReader& reader) {
  reader.skipBlanks();
  std::string_view line = reader.line();
  std::size_t start = reader.position();
  if (reader.peek() == '"') {
    // Quoted: blanks and commas are part of the text; no closing quote runs to the end.
    std::size_t close = line.find('"', start + 1);
    std::size_t end = close == std::string_view::npos ? line.size() : close;
    reader.moveTo(close == std::string_view::npos ? line.size() : close + 1);
    return std::string(line.substr(start + 1, end - start - 1));
  }
  std::size_t end = std::min(line.find(',', start), line.size());
  reader.moveTo(end);
  std::string_view text = line.substr(start, end - start);
  while (!text.empty() && text.back() == ' ')
    text.remove_suffix(1);
  return std::string(text);
}

}  // namespace

SplitResult splitFields(std::string_view line, std::span<const FieldKind> kinds) {
  LineReader reader(line);
  SplitResult result;
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    if (kinds[i] == FieldKind::NumberField) {
      NumberRead number = readNumber(reader);
      if (!number) return SplitResult{SplitOutcome::Overflow, {}};
      result.values.emplace_back(*number);
    } else {
      result.values.emplace_back(readText(reader));
    }

    reader.skipBlanks();
    bool last = i + 1 == kinds.size();
    if (last && !reader.atEnd()) return SplitResult{};
    if (!last) {
      if (reader.peek() != ',') return SplitResult{};
      reader.advance();
    }
  }
  // With no fields asked, only a blank line fits.
  reader.skipBlanks();
  if (!reader.atEnd()) return SplitResult{};
  result.outcome = SplitOutcome::Accepted;
  return result;
}

}  // namespace beam
