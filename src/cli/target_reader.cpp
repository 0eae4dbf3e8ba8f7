/*
 * Turns one text into a target with a position, or into a one-line problem that says why not.
 * readTarget decides the kind by the text's form and fills the target's place through placeAt.
 * What is neither a position nor a locator goes to the country file the caller passes or, when
 * that pointer is null, to fromCatalogue, which scores each catalogue record with catalogueMatch.
 * loadCountryFile runs earlier and apart from this: it gives the caller the file that readTarget
 * then only borrows.
 */
#include "cli/target_reader.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "catalogue/catalogue_reader.h"
#include "cli/grid_locator.h"
#include "cli/home_position_text.h"
#include "cli/message_text.h"
#include "cli/text_characters.h"

namespace beam {
namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Without the blanks a script's line or a quoted argument may hold around it.
std::string_view trimmed(std::string_view text) {
  // A text of nothing but blanks comes back empty, which readTarget reports as an empty target.
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A home position's fields in a record's, which spell positions alike.
void placeAt(LocationRecord& record, const HomeLocation& position) {
  record.latitudeDegrees = position.latitudeDegrees;
  record.latitudeMinutes = position.latitudeMinutes;
  record.latitudeHemisphere = position.latitudeHemisphere;
  record.longitudeDegrees = position.longitudeDegrees;
  record.longitudeMinutes = position.longitudeMinutes;
  record.longitudeHemisphere = position.longitudeHemisphere;
}

// How many leading characters of `deciding` a catalogue prefix field matches: the
// international list writes "4X-4Z" for two prefixes and "A4X" for A4 with any letter
// after it; the U.S. list writes its call districts as "W,K,N-9".
std::size_t catalogueMatch(std::string_view field, std::string_view deciding) {
  // With both a comma and a dash the field is a call district. For "W,K,N-9" and a deciding "K9"
  // the first digit stands at 1, the part after the dash equals "9", and the letter "K" fits, so
  // the result is 2.
  std::size_t dash = field.find('-');
  if (field.find(',') != std::string_view::npos && dash != std::string_view::npos) {
    std::size_t digit = 0;
    while (digit < deciding.size() && !isDigit(deciding[digit]))
      ++digit;
    // No match when the text begins with a digit, has none, or has another digit than the
    // district's.
    if (digit == 0 || digit >= deciding.size() ||
        field.substr(dash + 1) != deciding.substr(digit, 1))
      return 0;
    std::string_view letters = field.substr(0, dash);
    for (std::size_t start = 0; start < letters.size();) {
      std::size_t comma = letters.find(',', start);
      std::string_view letter = letters.substr(start, comma - start);
      // The letters must fill everything before the digit: for "AA9" a lone "A" is refused, though
      // the text starts with it.
      if (deciding.starts_with(letter) && letter.size() == digit) return digit + 1;
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
    return 0;
  }
  std::size_t best = 0;
  // The other fields are pieces between dashes, and the longest that fits counts. "4X-4Z" gives 2
  // for "4Z1" through its second piece; "A4X" is cut to "A4" first, so it gives 2 for "A45".
  for (std::size_t start = 0; start <= field.size();) {
    std::size_t end = field.find('-', start);
    std::string_view prefix = field.substr(start, end - start);
    if (prefix.size() == 3 && prefix.back() == 'X' && isDigit(prefix[1])) prefix.remove_suffix(1);
    // A piece of one character after the dash is a range of digits ("Y2-9"), not a prefix.
    if ((start == 0 || prefix.size() > 1) && !prefix.empty() && deciding.starts_with(prefix))
      best = std::max(best, prefix.size());
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return best;
}

TargetRead fromCatalogue(Target target, const std::string& quoted) {
  CallSignShape shape = callSignShape(target.given);
  if (!shape.problem.empty()) return {std::nullopt, shape.problem};
  CatalogueReader reader;
  std::optional<LocationRecord> best;
  std::size_t bestLength = 0;
  // The international list's end mark is passed over and only the U.S. one ends the loop, so
  // records after the first mark compete too.
  for (;;) {
    LocationRecord record = reader.readNext();
    if (isUnitedStatesEnd(record)) break;
    if (isInternationalEnd(record)) continue;
    std::size_t length = catalogueMatch(record.prefix, shape.deciding);
    // Only a longer match replaces the best one: of equal matches the first record read stays, and
    // a length of 0 is never taken.
    if (length > bestLength) best = record, bestLength = length;
  }
  if (!best) return {std::nullopt, "no prefix of the catalogue matches " + quoted};
  target.kind = TargetKind::CallSign;
  target.fromCatalogue = true;
  target.place = *best;
  // The record's prefix field gives way to the call sign itself; its area, city and position stay.
  target.place.prefix = shape.call;
  return {std::move(target), {}};
}

}  // namespace

TargetRead readTarget(std::string_view text, const CountryFile* countries) {
  Target target;
  target.given = std::string(trimmed(text));
  const std::string quoted = quotedValue(text);
  if (target.given.empty()) return {std::nullopt, "an empty target"};
  if (holdsControlCharacter(target.given)) return {std::nullopt, quoted + ": a control character"};

  // The comma is tested first, so a text with one is never tried as a locator or call sign, even
  // when it fails as a position.
  if (target.given.find(',') != std::string::npos) {
    HomePositionRead read = readHomePosition(target.given);
    if (!read.home) return {std::nullopt, quoted + ": " + read.problem};
    target.kind = TargetKind::Position;
    target.place.area = target.given;
    placeAt(target.place, *read.home);
    return {std::move(target), {}};
  }
  if (readGridSquare(target.given).square) {
    HomePositionRead read = readHomePosition(target.given);
    target.kind = TargetKind::Locator;
    target.place.area = target.given;
    placeAt(target.place, *read.home);
    return {std::move(target), {}};
  }
  if (!countries) return fromCatalogue(std::move(target), quoted);

  CallSignLookup lookup = countries->lookUp(target.given);
  if (!lookup.match) return {std::nullopt, lookup.problem};
  const CountryFacts& facts = lookup.match->facts;
  // Joined with a comma, the file's two coordinates go through the same reader as a typed
  // position, so they end in the same degrees, minutes and hemispheres.
  HomePositionRead position = readHomePosition(facts.latitude + "," + facts.longitude);
  if (!position.home) return {std::nullopt, quoted + ": " + position.problem};
  target.kind = TargetKind::CallSign;
  target.place.prefix = callSignShape(target.given).call;
  target.place.area = facts.name;
  placeAt(target.place, *position.home);
  // Moved last, because facts refers into lookup.match: its name and coordinates must be used
  // before this.
  target.country = std::move(lookup.match);
  return {std::move(target), {}};
}

CountryFileLoad loadCountryFile(const std::string& path) {
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (in == nullptr) return {std::nullopt, path + ": " + std::strerror(errno)};
  std::string text;
  char block[1 << 16];
  for (std::size_t n; (n = std::fread(block, 1, sizeof block, in)) > 0;)
    text.append(block, n);
  // fread returns 0 both at the end of the file and on an error. Only ferror tells them apart, and
  // it must be asked before the stream is closed.
  const bool failed = std::ferror(in) != 0;
  std::fclose(in);
  if (failed) return {std::nullopt, path + ": cannot be read"};
  CountryFile::Read read = CountryFile::parse(std::move(text));
  if (!read.file) return {std::nullopt, path + ": " + read.problem};
  return {std::move(read.file), {}};
}

}  // namespace beam
