#include "cli/home_position_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <span>
#include <utility>
#include <variant>
#include <vector>

#include "cli/grid_locator.h"
#include "cli/message_text.h"
#include "cli/text_characters.h"
#include "console/field_splitter.h"
#include "pathcalc/home_bounds.h"

namespace beam {
namespace {

constexpr std::array kSixFields = {FieldKind::NumberField, FieldKind::NumberField,
                                   FieldKind::TextField,   FieldKind::NumberField,
                                   FieldKind::NumberField, FieldKind::TextField};

// One axis of the position, named for messages, with its entry bound and hemispheres.
struct Axis {
  std::string_view name;
  float maxDegrees;
  std::string_view positive;  // the hemisphere of north or east
  std::string_view negative;
};

constexpr Axis kLatitude{"latitude", kMaxLatitudeDegrees, "N", "S"};
constexpr Axis kLongitude{"longitude", kMaxLongitudeDegrees, "E", "W"};

// Degrees, minutes and hemisphere of one axis as they would be typed on its entry line.
struct TypedAngle {
  std::string degrees;
  std::string minutes;
  std::string_view hemisphere;

  std::string line() const { return degrees + "," + minutes + "," + std::string(hemisphere); }
};

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ')
    text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ')
    text.remove_suffix(1);
  return text;
}

// Stores one axis's fields as the entry stores a typed line.
void store(const std::vector<FieldValue>& values, std::size_t first, float& degrees, float& minutes,
           std::string& hemisphere) {
  degrees = std::get<float>(values[first]);
  minutes = std::get<float>(values[first + 1]);
  hemisphere = std::get<std::string>(values[first + 2]);
}

// The six comma-separated pieces of the text as written, or none when there are not six.
std::optional<std::array<std::string_view, 6>> sixPieces(std::string_view text) {
  std::array<std::string_view, 6> pieces;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    std::size_t comma = text.find(',');
    if ((comma == std::string_view::npos) != (i + 1 == pieces.size())) return std::nullopt;
    pieces[i] = trimmed(text.substr(0, comma));
    if (comma != std::string_view::npos) text.remove_prefix(comma + 1);
  }
  return pieces;
}

// A number as a script writes one: digits with at most one point among them, an
// optional sign before; nothing else, no blanks inside. The line input also reads
// BASIC's forms ("&H28", "4D1", "30%", "4 0"), which no script means.
bool isPlainNumber(std::string_view text) {
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
  return std::any_of(text.begin(), text.end(), isDigit) &&
         std::all_of(text.begin(), text.end(), [](char c) { return isDigit(c) || c == '.'; }) &&
         std::count(text.begin(), text.end(), '.') <= 1;
}

// Why the degrees or minutes of one axis are no plain numbers, if they are not.
std::string numberProblem(const Axis& axis, std::span<const std::string_view> pieces) {
  constexpr std::array<std::string_view, 2> kNames = {" degrees", " minutes"};
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    std::string name = std::string(axis.name) + std::string(kNames[i]);
    if (pieces[i].empty()) return name + " are missing";
    if (!isPlainNumber(pieces[i]))
      return name + " must be a plain number, not " + quotedValue(pieces[i]);
  }
  return {};
}

// Minutes so near 60 that their seven significant digits print as 60 (single precision
// rounds many such texts to 60 itself) are a whole degree more: a position line must
// never say "60 MIN". `minutesText` tells 59.99999999 from 60, which is refused.
void carryRoundedMinutes(float& degrees, float& minutes, std::string_view minutesText = {}) {
  constexpr float kPrintsAs60 = 59.999995f;
  if (minutes < kPrintsAs60) return;
  if (!minutesText.empty()) {
    if (minutesText.front() == '+') minutesText.remove_prefix(1);
    std::string_view whole = minutesText.substr(0, minutesText.find('.'));
    while (whole.size() > 1 && whole.front() == '0')
      whole.remove_prefix(1);
    if (whole != "59") return;
  }
  degrees += 1;
  minutes = 0;
}

// Why one axis of the six fields is no position, if it is not. A script's home must
// be a real position: each number present, finite and in its range, the degrees and
// minutes together within the axis, the hemisphere one of the two letters in either
// case. The interactive entry keeps its own, looser rules.
std::string axisProblem(const Axis& axis, std::span<const std::string_view> pieces, float degrees,
                        float minutes) {
  std::string name(axis.name);
  const int limit = static_cast<int>(axis.maxDegrees);
  if (pieces[0].empty()) return name + " degrees are missing";
  if (pieces[1].empty()) return name + " minutes are missing";
  if (!std::isfinite(degrees) || degrees < 0 || degrees > axis.maxDegrees) {
    return name + " degrees must be 0 to " + std::to_string(limit) + ", not " +
           quotedValue(pieces[0]);
  }
  if (!std::isfinite(minutes) || minutes < 0 || minutes >= 60) {
    return name + " minutes must be 0 to below 60, not " + quotedValue(pieces[1]);
  }
  if (static_cast<double>(degrees) + static_cast<double>(minutes) / 60 > axis.maxDegrees)
    return name + " is past " + std::to_string(limit) + " degrees";
  std::string hemisphere = upperCase(pieces[2]);
  if (hemisphere != axis.positive && hemisphere != axis.negative) {
    return name + " hemisphere must be " + std::string(axis.positive) + " or " +
           std::string(axis.negative) + ", not " + quotedValue(pieces[2]);
  }
  return {};
}

HomePositionRead readSixFields(std::string_view text) {
  std::optional<std::array<std::string_view, 6>> pieces = sixPieces(text);
  if (pieces) {
    std::span<const std::string_view> all(*pieces);
    std::string problem = numberProblem(kLatitude, all.subspan(0, 3));
    if (problem.empty()) problem = numberProblem(kLongitude, all.subspan(3, 3));
    if (!problem.empty()) return {std::nullopt, problem};
  }
  SplitResult split = splitFields(text, kSixFields);
  if (split.outcome == SplitOutcome::Overflow) return {std::nullopt, "a number is too large"};
  if (!pieces || split.outcome != SplitOutcome::Accepted) {
    return {std::nullopt,
            "expected DEGREES,MINUTES,N/S,DEGREES,MINUTES,E/W, "
            "decimal degrees LATITUDE,LONGITUDE or a grid locator"};
  }
  HomeLocation home;
  store(split.values, 0, home.latitudeDegrees, home.latitudeMinutes, home.latitudeHemisphere);
  store(split.values, 3, home.longitudeDegrees, home.longitudeMinutes, home.longitudeHemisphere);
  carryRoundedMinutes(home.latitudeDegrees, home.latitudeMinutes, pieces->at(1));
  carryRoundedMinutes(home.longitudeDegrees, home.longitudeMinutes, pieces->at(4));
  std::span<const std::string_view> all(*pieces);
  std::string problem =
      axisProblem(kLatitude, all.subspan(0, 3), home.latitudeDegrees, home.latitudeMinutes);
  if (problem.empty()) {
    problem =
        axisProblem(kLongitude, all.subspan(3, 3), home.longitudeDegrees, home.longitudeMinutes);
  }
  if (!problem.empty()) return {std::nullopt, problem};
  // The chain turns a coordinate round only for the capital letters.
  home.latitudeHemisphere = upperCase(pieces->at(2));
  home.longitudeHemisphere = upperCase(pieces->at(5));
  return {home, {}};
}

// The typed lines of both axes read as the entry reads them. They are made here from
// valid positions, so the line input takes them.
HomeLocation fromTyped(const TypedAngle& latitude, const TypedAngle& longitude) {
  HomeLocation home;
  SplitResult lat = splitFields(latitude.line(), kPositionFields);
  SplitResult lon = splitFields(longitude.line(), kPositionFields);
  store(lat.values, 0, home.latitudeDegrees, home.latitudeMinutes, home.latitudeHemisphere);
  store(lon.values, 0, home.longitudeDegrees, home.longitudeMinutes, home.longitudeHemisphere);
  carryRoundedMinutes(home.latitudeDegrees, home.latitudeMinutes);
  carryRoundedMinutes(home.longitudeDegrees, home.longitudeMinutes);
  return home;
}

// A signed decimal number of degrees, digits only: "-73.97", "+40", ".5", "40.".
struct DecimalDegrees {
  bool negative = false;
  std::string whole;     // without leading zeros
  std::string fraction;  // without trailing zeros
};

std::optional<DecimalDegrees> readDecimal(std::string_view text) {
  DecimalDegrees value;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    value.negative = text.front() == '-';
    text.remove_prefix(1);
  }
  std::size_t point = text.find('.');
  std::string_view whole = text.substr(0, point);
  std::string_view fraction = point == std::string_view::npos ? "" : text.substr(point + 1);
  bool digitsOnly = std::all_of(whole.begin(), whole.end(), isDigit) &&
                    std::all_of(fraction.begin(), fraction.end(), isDigit);
  if (!digitsOnly || whole.size() + fraction.size() == 0) return std::nullopt;
  while (!whole.empty() && whole.front() == '0')
    whole.remove_prefix(1);
  while (!fraction.empty() && fraction.back() == '0')
    fraction.remove_suffix(1);
  value.whole = whole;
  value.fraction = fraction;
  if (value.whole.empty() && value.fraction.empty()) value.negative = false;  // no -0
  return value;
}

// Degrees and decimal minutes, worked out digit by digit so that nothing is rounded:
// the minutes are the fraction times 60, a decimal with one digit fewer than it.
TypedAngle typedFromDecimal(const DecimalDegrees& value, const Axis& axis) {
  TypedAngle angle;
  angle.degrees = value.whole.empty() ? "0" : value.whole;
  angle.hemisphere = value.negative ? axis.negative : axis.positive;
  if (value.fraction.empty()) {
    angle.minutes = "0";
    return angle;
  }
  std::string times6;  // the fraction's digits times 6, built from the last digit
  int carry = 0;
  for (auto digit = value.fraction.rbegin(); digit != value.fraction.rend(); ++digit) {
    int product = (*digit - '0') * 6 + carry;
    times6 += static_cast<char>('0' + product % 10);
    carry = product / 10;
  }
  if (carry > 0) times6 += static_cast<char>('0' + carry);
  std::reverse(times6.begin(), times6.end());
  // times6 / 10^(digits - 1): the point goes that many digits from the right, which
  // leaves at least one digit before it.
  std::size_t decimals = value.fraction.size() - 1;
  angle.minutes = times6.substr(0, times6.size() - decimals);
  std::string rest = times6.substr(times6.size() - decimals);
  while (!rest.empty() && rest.back() == '0')
    rest.pop_back();
  if (!rest.empty()) angle.minutes += "." + rest;
  return angle;
}

bool withinDegrees(const DecimalDegrees& value, const Axis& axis) {
  int limit = static_cast<int>(axis.maxDegrees);
  if (value.whole.size() > 3) return false;
  int whole = value.whole.empty() ? 0 : std::stoi(value.whole);
  return whole < limit || (whole == limit && value.fraction.empty());
}

// Why one decimal field is not a position on its axis, if it is not.
std::string decimalProblem(const std::optional<DecimalDegrees>& value, std::string_view text,
                           const Axis& axis) {
  std::string name(axis.name);
  std::string quoted = quotedValue(text);
  if (!value) return quoted + " is not a decimal " + name;
  if (!withinDegrees(*value, axis)) {
    std::string limit = std::to_string(static_cast<int>(axis.maxDegrees));
    return name + " " + quoted + " is outside -" + limit + " to " + limit;
  }
  return {};
}

HomePositionRead readDecimalDegrees(std::string_view latitudeText, std::string_view longitudeText) {
  latitudeText = trimmed(latitudeText);
  longitudeText = trimmed(longitudeText);
  std::optional<DecimalDegrees> latitude = readDecimal(latitudeText);
  std::optional<DecimalDegrees> longitude = readDecimal(longitudeText);
  std::string problem = decimalProblem(latitude, latitudeText, kLatitude);
  if (problem.empty()) problem = decimalProblem(longitude, longitudeText, kLongitude);
  if (!problem.empty()) return {std::nullopt, problem};
  return {
      fromTyped(typedFromDecimal(*latitude, kLatitude), typedFromDecimal(*longitude, kLongitude)),
      {}};
}

// Signed minutes of arc, a whole number of eighths, as degrees and exact decimal minutes.
TypedAngle typedFromMinutes(double minutes, const Axis& axis) {
  TypedAngle angle;
  angle.hemisphere = minutes < 0 ? axis.negative : axis.positive;
  double size = std::fabs(minutes);
  double degrees = std::floor(size / 60);
  std::array<char, 32> text{};
  auto written = std::to_chars(text.begin(), text.end(), degrees, std::chars_format::fixed);
  angle.degrees.assign(text.begin(), written.ptr);
  written = std::to_chars(text.begin(), text.end(), size - degrees * 60, std::chars_format::fixed);
  angle.minutes.assign(text.begin(), written.ptr);
  return angle;
}

HomePositionRead readLocator(std::string_view text) {
  GridSquareRead read = readGridSquare(text);
  if (!read.square) return {std::nullopt, read.problem};
  return {fromTyped(typedFromMinutes(read.square->centreLatitudeMinutes(), kLatitude),
                    typedFromMinutes(read.square->centreLongitudeMinutes(), kLongitude)),
          {}};
}

}  // namespace

HomePositionRead readHomePosition(std::string_view text) {
  if (trimmed(text).empty()) return {std::nullopt, "no position given"};
  std::size_t commas = std::count(text.begin(), text.end(), ',');
  if (commas == 0) return readLocator(trimmed(text));
  if (commas == 1) {
    std::size_t comma = text.find(',');
    return readDecimalDegrees(text.substr(0, comma), text.substr(comma + 1));
  }
  return readSixFields(text);
}

}  // namespace beam
