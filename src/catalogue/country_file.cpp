/*
 * Turns the text of a country file into tables of entities, exact calls and prefixes, then answers
 * call signs from them. Parsing goes line by line, an entity line first and then its aliases up to
 * a ';', and stops at the first problem with its line number. A lookup takes the call sign apart,
 * tries exact entries, and falls back on the longest prefix of the part that decides the country.
 * The alias found points by index to its entity, whose facts are copied and then changed by the
 * alias's own overrides.
 */
#include "catalogue/country_file.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace beam {
namespace {

constexpr std::array<std::string_view, 7> kContinents = {"AF", "AN", "AS", "EU", "NA", "OC", "SA"};
// The marks an operator adds after a call sign that say nothing of where it stands.
constexpr std::array<std::string_view, 6> kPlainMarks = {"P", "M", "QRP", "QRPP", "A", "LH"};
// Marks of a station with no country under it.
constexpr std::array<std::string_view, 2> kNoCountryMarks = {"MM", "AM"};

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

char upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool isCallCharacter(char c) {
  return isDigit(c) || (c >= 'A' && c <= 'Z') || c == '/';
}

// The carriage return counts as blank, so a file with CR LF line ends reads like any other. A text
// of blanks alone gives an empty view.
std::string_view trimmed(std::string_view text) {
  constexpr std::string_view kBlank = " \t\r";
  std::size_t first = text.find_first_not_of(kBlank);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlank) - first + 1);
}

// A piece of the file quoted in a message: short, and nothing that acts on a terminal.
std::string shown(std::string_view text) {
  constexpr std::size_t kLongest = 24;
  std::string quoted = "'";
  for (std::size_t i = 0; i < text.size() && i < kLongest; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    quoted += byte < 0x20 || byte >= 0x7F ? '?' : text[i];
  }
  if (text.size() > kLongest) quoted += "...";
  return quoted + "'";
}

std::string lineText(std::size_t line) {
  return "line " + std::to_string(line) + ": ";
}

// A signed decimal number as the file writes them: digits, at most one point, at least
// one digit. Its value, or none.
std::optional<double> decimalValue(std::string_view text) {
  std::string_view digits = text;
  if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
  if (digits.empty() || std::count(digits.begin(), digits.end(), '.') > 1) return std::nullopt;
  if (!std::any_of(digits.begin(), digits.end(), isDigit)) return std::nullopt;
  // With digits and a point alone left, from_chars reads the whole text: exponents, "inf" and a
  // second sign are refused here. The first sign was taken off above because from_chars accepts no
  // '+'.
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return isDigit(c) || c == '.'; }))
    return std::nullopt;
  double value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return text.front() == '-' ? -value : value;
}

std::optional<int> wholeValue(std::string_view text, int low, int high) {
  // Three digits at most cannot overflow an int. Leading zeros count towards the three: "005" is
  // 5, "0040" is refused.
  if (text.empty() || text.size() > 3 || !std::all_of(text.begin(), text.end(), isDigit))
    return std::nullopt;
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  if (value < low || value > high) return std::nullopt;
  return value;
}

// The file's longitude, positive west, as a text positive east.
std::string eastPositive(std::string_view west) {
  // The sign is turned in the text itself, which keeps the digits as the file wrote them:
  // "-139.77" becomes "139.77" and "98.5" becomes "-98.5". A zero never gains a minus, so "0.00"
  // stays "0.00".
  std::string_view magnitude = west;
  bool negative = false;
  if (!magnitude.empty() && (magnitude.front() == '-' || magnitude.front() == '+')) {
    negative = magnitude.front() == '-';
    magnitude.remove_prefix(1);
  }
  bool zero = magnitude.find_first_not_of("0.") == std::string_view::npos;
  if (negative || zero) return std::string(magnitude);
  return "-" + std::string(magnitude);
}

std::string north(std::string_view latitude) {
  return latitude.starts_with('+') ? std::string(latitude.substr(1)) : std::string(latitude);
}

// Why a text is not a latitude (or a longitude) of the file, if it is not.
bool isCoordinate(std::string_view text, double limit) {
  std::optional<double> value = decimalValue(text);
  return value && *value >= -limit && *value <= limit;
}

std::string upperCase(std::string_view text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(), upper);
  return result;
}

std::vector<std::string_view> splitAt(std::string_view text, char separator) {
  // Empty parts are kept: "A::B" gives three, an empty text gives one, and a text that ends in the
  // separator gives an empty last part. Callers rely on this to notice a missing or surplus
  // separator.
  std::vector<std::string_view> parts;
  for (;;) {
    std::size_t at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

}  // namespace

// Reads the file line by line; the whole text stays the caller's.
struct CountryFileParser {
  CountryFile file;
  // Set by fail whenever a method returns false; it stays empty while all goes well.
  std::string problem;

  // One entity line: eight fields, each ended by ':'.
  bool readEntity(std::string_view line, std::size_t number) {
    std::vector<std::string_view> fields = splitAt(line, ':');
    // Eight closed fields split into nine parts, the ninth being whatever follows the last ':',
    // which may only be blank.
    if (fields.size() != 9 || !trimmed(fields[8]).empty()) {
      return fail(number, "an entity line has eight fields, each ended by ':'");
    }
    for (std::string_view& field : fields)
      field = trimmed(field);
    CountryFacts facts;
    facts.name = fields[0];
    if (facts.name.empty()) return fail(number, "the entity has no name");
    std::optional<int> cq = wholeValue(fields[1], 1, 40);
    if (!cq) return fail(number, "CQ zone " + shown(fields[1]) + " is not 1 to 40");
    std::optional<int> itu = wholeValue(fields[2], 1, 90);
    if (!itu) return fail(number, "ITU zone " + shown(fields[2]) + " is not 1 to 90");
    facts.cqZone = *cq;
    facts.ituZone = *itu;
    if (!isContinent(fields[3])) return fail(number, continentProblem(fields[3]));
    facts.continent = fields[3];
    if (!isCoordinate(fields[4], 90))
      return fail(number, "latitude " + shown(fields[4]) + " is not -90 to 90");
    if (!isCoordinate(fields[5], 180))
      return fail(number, "longitude " + shown(fields[5]) + " is not -180 to 180");
    facts.latitude = north(fields[4]);
    facts.longitude = eastPositive(fields[5]);
    // The offset is checked as a number but kept as text.
    if (!decimalValue(fields[6]))
      return fail(number, "UTC offset " + shown(fields[6]) + " is not a number");
    facts.utcOffset = fields[6];
    std::string_view prefix = fields[7];
    // The star is taken off before the test for an empty prefix, so a field of "*" alone is
    // refused.
    if (prefix.starts_with('*')) {
      facts.onDxccList = false;
      prefix.remove_prefix(1);
    }
    if (prefix.empty()) return fail(number, "the entity has no primary prefix");
    facts.primaryPrefix = upperCase(prefix);
    // Added only once every field has passed, because readAlias ties its aliases to the last
    // entity in this list.
    file.entities_.push_back(std::move(facts));
    return true;
  }

  static bool isContinent(std::string_view text) {
    return std::find(kContinents.begin(), kContinents.end(), text) != kContinents.end();
  }

  static std::string continentProblem(std::string_view text) {
    return "continent " + shown(text) + " is none of AF, AN, AS, EU, NA, OC, SA";
  }

  // One alias of the latest entity: "JA", "=JO1ZYB/L", "AA0(4)[7]", "=K1ABC<42.5/71.2>",
  // in capitals, a view into the file's own text.
  bool readAlias(std::string_view text, std::size_t number) {
    CountryFile::Alias alias;
    // An index stays right when the list of entities grows and moves its elements. There must be
    // an entity by now, which run ensures by accepting aliases only after an entity line.
    alias.entity = static_cast<std::uint32_t>(file.entities_.size() - 1);
    const bool exact = text.starts_with('=');
    if (exact) text.remove_prefix(1);
    std::size_t end = 0;
    while (end < text.size() && isCallCharacter(text[end]))
      ++end;
    std::string_view call = text.substr(0, end);
    if (call.empty()) return fail(number, "alias " + shown(text) + " has no call sign or prefix");
    CountryFile::Overrides overrides;
    bool overridden = false;
    // Each turn takes one bracketed override off the front. "AA0(4)[7]" leaves "(4)[7]" after the
    // call: kind 0 with "4" inside, then kind 1 with "7".
    for (std::string_view rest = text.substr(end); !rest.empty();) {
      const char open = rest.front();
      const std::string_view closers = ")]>}~";
      const std::size_t kind = std::string_view("([<{~").find(open);
      // An unknown opening mark passes its npos on to close, so it shares the failure below with a
      // missing closing mark. The search starts at 1 because '~' closes itself and would otherwise
      // find its own opening.
      const std::size_t close = kind == std::string_view::npos ? kind : rest.find(closers[kind], 1);
      if (close == std::string_view::npos) {
        return fail(number, "alias " + shown(text) + ": " + shown(rest) +
                                " is no (CQ), [ITU], <lat/lon>, {continent} or ~offset~");
      }
      std::string_view inside = rest.substr(1, close - 1);
      rest.remove_prefix(close + 1);
      if (!readOverride(overrides, kind, inside)) {
        return fail(number, "alias " + shown(text) + ": bad override " + shown(inside));
      }
      overridden = true;
    }
    if (overridden) {
      // Overrides sit in a list of their own, and the alias keeps their index; matchOf takes a
      // negative index as none.
      alias.overrides = static_cast<std::int32_t>(file.overrides_.size());
      file.overrides_.push_back(std::move(overrides));
    }
    auto& table = exact ? file.exactCalls_ : file.prefixes_;
    // The first entity to claim a prefix keeps it.
    table.emplace(call, alias);
    // Bounds the search in longestPrefix; exact calls are left out because they are only looked up
    // whole.
    if (!exact) file.longestPrefixLength_ = std::max(file.longestPrefixLength_, call.size());
    return true;
  }

  static bool readOverride(CountryFile::Overrides& alias, std::size_t kind,
                           std::string_view inside) {
    // The kind is the place of the opening mark in "([<{~". A false return makes the whole file
    // refused, so the 0 stored for a bad zone never reaches a lookup.
    switch (kind) {
      case 0: {
        std::optional<int> cq = wholeValue(inside, 1, 40);
        alias.cqZone = cq.value_or(0);
        return cq.has_value();
      }
      case 1: {
        std::optional<int> itu = wholeValue(inside, 1, 90);
        alias.ituZone = itu.value_or(0);
        return itu.has_value();
      }
      // Latitude and longitude are stored together or not at all, so matchOf need test only the
      // latitude. "42.5/71.2" gives "42.5" and "-71.2".
      case 2: {
        std::size_t slash = inside.find('/');
        if (slash == std::string_view::npos) return false;
        std::string_view latitude = inside.substr(0, slash);
        std::string_view longitude = inside.substr(slash + 1);
        if (!isCoordinate(latitude, 90) || !isCoordinate(longitude, 180)) return false;
        alias.latitude = north(latitude);
        alias.longitude = eastPositive(longitude);
        return true;
      }
      case 3:
        alias.continent = inside;
        return isContinent(inside);
      default:
        alias.utcOffset = inside;
        return decimalValue(inside).has_value();
    }
  }

  bool fail(std::size_t number, std::string what) {
    problem = lineText(number) + what;
    return false;
  }

  // The text is taken as changeable because alias lines are put in capitals in place. Entity lines
  // are left alone, so names keep their case.
  bool run(std::string& owned) {
    bool inAliases = false;  // after an entity line, until its ';'
    std::size_t number = 0;
    std::string_view entityName;
    for (std::size_t start = 0; start < owned.size();) {
      // Blank lines are counted too, so the number in a message matches the line in the file.
      ++number;
      std::size_t end = owned.find('\n', start);
      if (end == std::string::npos) end = owned.size();
      std::string_view line(owned.data() + start, end - start);
      char* first = owned.data() + start;
      start = end + 1;
      if (trimmed(line).empty()) continue;
      if (!inAliases) {
        if (line.front() == ' ' || line.front() == '\t')
          return fail(number, "an alias line stands before any entity line");
        if (!readEntity(line, number)) return false;
        entityName = trimmed(line.substr(0, line.find(':')));
        inAliases = true;
        continue;
      }
      // Call signs and prefixes are looked up in capitals.
      std::transform(first, first + line.size(), first, upper);
      std::string_view aliases = trimmed(line);
      const bool last = aliases.ends_with(';');
      if (last) aliases.remove_suffix(1);
      if (aliases.find(';') != std::string_view::npos)
        return fail(number, "one ';' ends an entity's aliases, at the end of a line");
      // A comma at the end of a line only says that more aliases follow, so one is dropped before
      // the split.
      if (!aliases.empty() && aliases.back() == ',') aliases.remove_suffix(1);
      // The "<=" lets the loop see an empty piece after a last comma. "JA,JE" ends after two
      // aliases, with from at 6 and a size of 5; "JA,,", cut to "JA,", comes round again with from
      // at 3 and is refused.
      for (std::size_t from = 0; from <= aliases.size();) {
        std::size_t comma = aliases.find(',', from);
        if (comma == std::string_view::npos) comma = aliases.size();
        std::string_view alias = trimmed(aliases.substr(from, comma - from));
        from = comma + 1;
        if (alias.empty()) {
          // A ';' on a line of its own closes the aliases without adding one.
          if (last && aliases.empty()) break;
          return fail(number, "an empty alias between commas");
        }
        if (alias.find_first_of(" \t") != std::string_view::npos)
          return fail(number, "alias " + shown(alias) + " holds a blank");
        if (!readAlias(alias, number)) return false;
      }
      if (last) inAliases = false;
    }
    if (inAliases) {
      return fail(number, "the aliases of " + shown(entityName) + " are not ended by ';'");
    }
    if (file.entities_.empty()) return fail(std::max<std::size_t>(number, 1), "no entity");
    return true;
  }
};

CountryFile::Read CountryFile::parse(std::string text) {
  CountryFileParser parser;
  // Some 20,000 exact calls and 7,000 prefixes in the file Debian ships.
  parser.file.exactCalls_.reserve(text.size() / 16);
  parser.file.prefixes_.reserve(text.size() / 48);
  // The text is moved only after its size has served for the reserves above. Held through a
  // pointer, its characters stay where they are when the file is moved into the result, so views
  // into it remain valid.
  parser.file.text_ = std::make_unique<std::string>(std::move(text));
  if (!parser.run(*parser.file.text_)) return {std::nullopt, parser.problem};
  return {std::move(parser.file), {}};
}

CallSignMatch CountryFile::matchOf(const Alias& alias, std::string matched,
                                   std::string_view part) const {
  // The match holds its own copy of the entity's facts, so the changes below leave the entity as
  // it is for other aliases. A zone of 0 or an empty text means that the alias does not change
  // that fact.
  CallSignMatch match{entities_[alias.entity], std::move(matched), std::string(part)};
  if (alias.overrides < 0) return match;
  const Overrides& changed = overrides_[static_cast<std::size_t>(alias.overrides)];
  CountryFacts& facts = match.facts;
  if (changed.cqZone != 0) facts.cqZone = changed.cqZone;
  if (changed.ituZone != 0) facts.ituZone = changed.ituZone;
  if (!changed.continent.empty()) facts.continent = changed.continent;
  if (!changed.latitude.empty()) {
    facts.latitude = changed.latitude;
    facts.longitude = changed.longitude;
  }
  if (!changed.utcOffset.empty()) facts.utcOffset = changed.utcOffset;
  return match;
}

std::optional<CallSignMatch> CountryFile::exactCall(std::string_view call) const {
  auto found = exactCalls_.find(call);
  if (found == exactCalls_.end()) return std::nullopt;
  return matchOf(found->second, "=" + std::string(call), call);
}

std::optional<CallSignMatch> CountryFile::longestPrefix(std::string_view part) const {
  // No key longer than the longest known prefix can match, so the search starts there and drops
  // one character at a time. With a longest of 4, "JA1XYZ" is tried as "JA1X", "JA1", "JA" and
  // "J", and the first hit is the longest.
  std::string_view key = part.substr(0, std::min(part.size(), longestPrefixLength_));
  for (; !key.empty(); key.remove_suffix(1)) {
    auto found = prefixes_.find(key);
    if (found != prefixes_.end()) return matchOf(found->second, std::string(key), part);
  }
  return std::nullopt;
}

CallSignShape callSignShape(std::string_view callSign) {
  CallSignShape shape;
  shape.call = upperCase(trimmed(callSign));
  const std::string quoted = shown(shape.call);
  if (shape.call.empty() || !std::all_of(shape.call.begin(), shape.call.end(), isCallCharacter)) {
    shape.problem = quoted + " is not a call sign";
    return shape;
  }
  std::vector<std::string_view> parts = splitAt(shape.call, '/');
  if (std::any_of(parts.begin(), parts.end(), [](std::string_view p) { return p.empty(); })) {
    shape.problem = quoted + " is not a call sign: an empty part between '/'";
    return shape;
  }
  auto among = [](const auto& marks, std::string_view part) {
    return std::find(marks.begin(), marks.end(), part) != marks.end();
  };
  std::optional<char> area;  // the digit of "K1ABC/4"
  // Marks come off from the back while another part remains, so a lone "P" is kept as the call
  // itself. "K1ABC/4/P" loses "P", then "4", which becomes the area. Of two digits the one further
  // right counts.
  while (parts.size() > 1) {
    std::string_view last = parts.back();
    if (among(kNoCountryMarks, last)) {
      shape.problem = quoted + " is at sea or in the air: no country";
      return shape;
    }
    if (last.size() == 1 && isDigit(last.front())) {
      if (!area) area = last.front();
    } else if (!among(kPlainMarks, last)) {
      break;
    }
    parts.pop_back();
  }
  if (parts.size() > 2) {
    shape.problem = quoted + " is not a call sign: too many parts";
    return shape;
  }
  for (std::string_view part : parts)
    shape.stem += (shape.stem.empty() ? "" : "/") + std::string(part);
  // Of two parts the shorter decides, and the first when they are equally long: "JA/K1ABC" and
  // "K1ABC/JA" both give "JA".
  shape.deciding = parts.size() == 2 && parts[1].size() < parts[0].size() ? parts[1] : parts[0];
  if (parts.size() == 1 && area) {
    // The area digit stands after the first letter or two: K1ABC, 4X1AB, 3DA0XY.
    std::size_t digit = 1;
    while (digit < shape.deciding.size() && !isDigit(shape.deciding[digit]))
      ++digit;
    if (digit < shape.deciding.size()) shape.deciding[digit] = *area;
  }
  return shape;
}

CallSignLookup CountryFile::lookUp(std::string_view callSign) const {
  CallSignShape shape = callSignShape(callSign);
  if (!shape.problem.empty()) {
    // An exact entry may still hold what the shapes refuse ("=N2NL/MM").
    if (std::optional<CallSignMatch> match = exactCall(shape.call)) return {match, {}};
    return {std::nullopt, shape.problem};
  }
  // The call with its marks goes before the call without them, so an entry for "K1ABC/P" wins over
  // one for "K1ABC". The stem keeps its own digit; only the deciding part carries the area.
  for (const std::string& call : {shape.call, shape.stem}) {
    if (std::optional<CallSignMatch> match = exactCall(call)) return {match, {}};
  }
  if (std::optional<CallSignMatch> match = longestPrefix(shape.deciding)) return {match, {}};
  return {std::nullopt, "no country for " + shown(shape.call)};
}

}  // namespace beam
