#include "cli/list_options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <set>

#include "catalogue/state_names.h"
#include "cli/home_position_text.h"
#include "cli/message_text.h"
#include "cli/text_characters.h"

namespace beam {
namespace {

constexpr std::array<std::string_view, 7> kOptionNames = {
    "--home", "--place", "--call", "--scope", "--state", "--format", "--units"};
constexpr std::string_view kNoHeader = "--no-header";

bool sameLetters(std::string_view a, std::string_view b) {
  auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return upper(x) == upper(y); });
}

// The words an option's value may be, in either case, and what each chooses.
template <typename T>
struct Choice {
  std::string_view word;
  T value;
};

constexpr Choice<ListingScope> kScopeWords[] = {{"international", ListingScope::International},
                                                {"us", ListingScope::UnitedStates},
                                                {"both", ListingScope::Both}};
constexpr Choice<ListFormat> kFormatWords[] = {
    {"text", ListFormat::Text}, {"csv", ListFormat::Csv}, {"json", ListFormat::Json}};
constexpr Choice<DistanceUnit> kUnitWords[] = {{"mi", DistanceUnit::Miles},
                                               {"km", DistanceUnit::Kilometres},
                                               {"nmi", DistanceUnit::NauticalMiles}};

template <typename T, std::size_t N>
std::optional<T> chosenWord(std::string_view value, const Choice<T> (&choices)[N]) {
  for (const Choice<T>& choice : choices) {
    if (sameLetters(value, choice.word)) return choice.value;
  }
  return std::nullopt;
}

// "--name: 'value' is none of a, b, c".
template <typename T, std::size_t N>
std::string noneOf(std::string_view name, std::string_view value, const Choice<T> (&choices)[N]) {
  std::string problem = std::string(name) + ": " + quotedValue(value) + " is none of ";
  for (std::size_t i = 0; i < N; ++i) {
    if (i > 0) problem += ", ";
    problem += choices[i].word;
  }
  return problem;
}

// The name the U.S. list spells, or "ALL", for a state given by its menu number or its
// name in either case.
std::optional<std::string> stateNameFor(std::string_view text) {
  int number = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (!text.empty() && text.front() != '-' && text.front() != '+' && error == std::errc() &&
      end == text.data() + text.size()) {
    if (number == kAllStatesChoice) return std::string(kAllStates);
    if (number >= 1 && number < kAllStatesChoice) return std::string(kStates[number - 1].name);
    return std::nullopt;
  }
  if (sameLetters(text, kAllStates) || sameLetters(text, "ALL STATES")) {
    return std::string(kAllStates);
  }
  for (const UsState& state : kStates) {
    if (sameLetters(text, state.name) || sameLetters(text, state.postal))
      return std::string(state.name);
  }
  return std::nullopt;
}

}  // namespace

bool listOptionTakesValue(std::string_view name) {
  return std::find(kOptionNames.begin(), kOptionNames.end(), name) != kOptionNames.end();
}

bool isListOption(std::string_view name) {
  return name == kNoHeader || listOptionTakesValue(name);
}

ListOptionsRead readListOptions(std::span<const std::string_view> arguments) {
  ListOptions options;
  options.settings.scope = ListingScope::Both;
  std::optional<std::string> place;
  std::optional<ListingScope> scope;
  bool homeGiven = false;
  bool stateGiven = false;
  std::set<std::string_view> given;

  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
    std::size_t equals = argument.find('=');
    std::string_view name = argument.substr(0, equals);
    if (!argument.starts_with("--"))
      return {std::nullopt, "unexpected argument " + quotedValue(argument)};
    if (!isListOption(name)) return {std::nullopt, "unknown option " + quotedValue(name)};
    if (!given.insert(name).second) return {std::nullopt, std::string(name) + " given twice"};
    if (name == kNoHeader) {
      if (equals != std::string_view::npos)
        return {std::nullopt, std::string(kNoHeader) + " takes no value"};
      options.csvHeader = false;
      continue;
    }

    std::string_view value;
    if (equals != std::string_view::npos) {
      value = argument.substr(equals + 1);
    } else if (i + 1 < arguments.size()) {
      value = arguments[++i];
    } else {
      return {std::nullopt, std::string(name) + " needs a value"};
    }

    if (name == "--home") {
      HomePositionRead read = readHomePosition(value);
      if (!read.home) return {std::nullopt, "--home: " + read.problem};
      options.home = *read.home;
      homeGiven = true;
    } else if (name == "--place" || name == "--call") {
      if (holdsControlCharacter(value))
        return {std::nullopt, std::string(name) + ": a control character"};
      if (name == "--place") {
        place = std::string(value);
      } else {
        options.settings.callSign = std::string(value);
      }
    } else if (name == "--scope") {
      scope = chosenWord(value, kScopeWords);
      if (!scope) return {std::nullopt, noneOf(name, value, kScopeWords)};
    } else if (name == "--state") {
      std::optional<std::string> state = stateNameFor(value);
      if (!state) {
        return {std::nullopt, "--state: no state " + quotedValue(value) +
                                  " (a name such as TEXAS, a postal abbreviation such as TX "
                                  "or DC, or its number 1 to " +
                                  std::to_string(kAllStatesChoice) + " in the state menu)"};
      }
      options.settings.stateName = *state;
      stateGiven = true;
    } else if (name == "--format") {
      std::optional<ListFormat> format = chosenWord(value, kFormatWords);
      if (!format) return {std::nullopt, noneOf(name, value, kFormatWords)};
      options.format = *format;
    } else if (name == "--units") {
      std::optional<DistanceUnit> units = chosenWord(value, kUnitWords);
      if (!units) return {std::nullopt, noneOf(name, value, kUnitWords)};
      options.units = *units;
    }
  }

  if (!options.csvHeader && options.format != ListFormat::Csv)
    return {std::nullopt, std::string(kNoHeader) + ": only with --format=csv"};
  // One state is chosen from the U.S. list only.
  if (stateGiven && scope && *scope != ListingScope::UnitedStates) {
    return {std::nullopt, "--state: only with the U.S. list, not with --scope=" +
                              std::string(*scope == ListingScope::Both ? "both" : "international")};
  }
  if (stateGiven) scope = ListingScope::UnitedStates;
  if (scope) options.settings.scope = *scope;
  options.home.placeName = place ? *place : homeGiven ? std::string() : DEFAULT_HOME.placeName;
  return {options, {}};
}

}  // namespace beam
