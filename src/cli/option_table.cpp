/*
 * Defines the command line's options as one constant table, each row joining a name to the
 * commands it goes with and a function that reads its value. A caller finds the row with
 * findOption and calls its read function, which stores the result in the shared CommandDraft and
 * returns "" or a one-line problem. Readers see one option at a time and in the order given, so
 * they record what was given in flags and optionals and leave checks across options to later. A
 * returned problem means the draft may be partly filled.
 */
#include "cli/option_table.h"

#include <algorithm>
#include <charconv>

#include "catalogue/state_names.h"
#include "cli/home_position_text.h"
#include "cli/message_text.h"
#include "cli/option_words.h"
#include "cli/text_characters.h"
#include "cli/utc_time.h"
#include "map/map_format.h"
#include "printing/paper.h"

namespace beam {
namespace {

using Value = std::optional<std::string_view>;

// The words here are both what chosenWord accepts and what noneOf lists in its error, so a new
// word needs only a new entry.
constexpr Choice<ListingScope> kScopeWords[] = {{"international", ListingScope::International},
                                                {"us", ListingScope::UnitedStates},
                                                {"both", ListingScope::Both}};
constexpr Choice<ListFormat> kFormatWords[] = {
    {"text", ListFormat::Text}, {"csv", ListFormat::Csv}, {"json", ListFormat::Json}};

// The name the U.S. list spells, or "ALL", for a state given by its menu number or its
// name in either case.
std::optional<std::string> stateNameFor(std::string_view text) {
  // A text that is a number from end to end is settled here and never tried as a name: "0" gives
  // none, and "07" gives the seventh state. from_chars takes a minus sign, so signs are ruled out
  // first. Text such as "7x", or a number too large for int, goes on to the names and fails there.
  int number = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (!text.empty() && text.front() != '-' && text.front() != '+' && error == std::errc() &&
      end == text.data() + text.size()) {
    if (number == kAllStatesChoice) return std::string(kAllStates);
    // Menu numbers start at 1 and kStates at 0, so number 1 is kStates[0].
    if (number >= 1 && number < kAllStatesChoice) return std::string(kStates[number - 1].name);
    return std::nullopt;
  }
  if (sameLetters(text, kAllStates) || sameLetters(text, "ALL STATES")) {
    return std::string(kAllStates);
  }
  // The list abbreviates the one name a person writes out in full.
  if (sameLetters(text, "DISTRICT OF COLUMBIA")) return std::string("DIST. OF COLUMBIA");
  // The full name and the postal abbreviation both give the name in the list's spelling, so the
  // rest of the program compares one form only.
  for (const UsState& state : kStates) {
    if (sameLetters(text, state.name) || sameLetters(text, state.postal))
      return std::string(state.name);
  }
  return std::nullopt;
}

// The command options only choose the command; the front door acts on that.
std::string chooseCommand(std::string_view, Value, CommandDraft&) {
  // Succeeds without touching the draft, because the row's `selects` already carries the choice.
  return {};
}

std::string readMapFile(std::string_view name, Value value, CommandDraft& draft) {
  if (value->empty()) return std::string(name) + " needs a file name";
  // The file name's ending decides the map's format, so a name without a known one is refused
  // here, before any work is done.
  if (!mapFormatFor(*value)) {
    return std::string(name) + ": " + quotedValue(*value) +
           " is not a .pdf, .svg or .png file name";
  }
  draft.map.file = std::string(*value);
  return {};
}

// A sheet of the paper table, by its word or its spooler names, in any case.
std::string readPaper(std::string_view name, Value value, CommandDraft& draft) {
  // The result points into the paper table and is null for an unknown name; the paper itself is
  // copied to the draft.
  const NamedPaper* named = namedPaper(*value);
  if (named == nullptr) {
    std::string problem = std::string(name) + ": " + quotedValue(*value) + " is none of ";
    // The first entry is known by its address, which is how the list gets ", " between words but
    // not before the first.
    for (const NamedPaper& each : kNamedPapers)
      problem += std::string(&each == kNamedPapers ? "" : ", ") + std::string(each.word);
    return problem;
  }
  draft.map.paper = named->paper;
  return {};
}

std::string readHome(std::string_view name, Value value, CommandDraft& draft) {
  HomePositionRead read = readHomePosition(*value);
  if (!read.home) return std::string(name) + ": " + read.problem;
  // Replaces the whole home, its place name included. homeGiven is needed because the draft starts
  // with DEFAULT_HOME, so the value alone can't show whether --home was used.
  draft.list.home = *read.home;
  draft.homeGiven = true;
  return {};
}

std::string readPlace(std::string_view name, Value value, CommandDraft& draft) {
  if (holdsControlCharacter(*value)) return std::string(name) + ": a control character";
  // Kept apart from draft.list.home because readHome overwrites that object: a name stored there
  // would be lost when --home comes after --place. An empty name is accepted and still counts as
  // given.
  draft.place = std::string(*value);
  return {};
}

std::string readCall(std::string_view name, Value value, CommandDraft& draft) {
  if (holdsControlCharacter(*value)) return std::string(name) + ": a control character";
  // The call sign is printed in the header of the text listing, so a control character is refused;
  // otherwise the text is taken as it stands, even when empty.
  draft.list.settings.callSign = std::string(*value);
  return {};
}

std::string readScope(std::string_view name, Value value, CommandDraft& draft) {
  // Stays an optional in the draft, so that a scope left out can be told from one that was asked
  // for.
  draft.scope = chosenWord(*value, kScopeWords);
  if (!draft.scope) return noneOf(name, *value, kScopeWords);
  return {};
}

std::string readState(std::string_view name, Value value, CommandDraft& draft) {
  std::optional<std::string> state = stateNameFor(*value);
  if (!state) {
    return std::string(name) + ": no state " + quotedValue(*value) +
           " (a name such as TEXAS, a postal abbreviation such as TX or DC, or its number 1 "
           "to " +
           std::to_string(kAllStatesChoice) + " in the state menu)";
  }
  // stateNameFor has already put the name in the list's own spelling, so "tx" and "TEXAS" are
  // stored alike.
  draft.list.settings.stateName = *state;
  draft.stateGiven = true;
  return {};
}

std::string readFormat(std::string_view name, Value value, CommandDraft& draft) {
  std::optional<ListFormat> format = chosenWord(*value, kFormatWords);
  if (!format) return noneOf(name, *value, kFormatWords);
  draft.list.format = *format;
  return {};
}

std::string readUnits(std::string_view name, Value value, CommandDraft& draft) {
  // The error text grows while the units are searched and is dropped on a match, so one pass does
  // both jobs. The comma is left out after the last row, which is recognized by its unit; units
  // must therefore be unique in the table.
  std::string problem = std::string(name) + ": " + quotedValue(*value) + " is none of ";
  for (const DistanceUnitRow& row : kDistanceUnits) {
    if (sameLetters(*value, row.word)) {
      draft.list.units = row.unit;
      return {};
    }
    problem += row.word;
    problem += row.unit == kDistanceUnits.back().unit ? "" : ", ";
  }
  return problem;
}

std::string readNoHeader(std::string_view, Value, CommandDraft& draft) {
  draft.list.csvHeader = false;
  return {};
}

std::string readTo(std::string_view name, Value value, CommandDraft& draft) {
  if (value->empty())
    return std::string(name) + " needs a target: a locator, a position or a call sign";
  // Adds to the targets rather than replacing them, as --to may be repeated; they stay in the
  // order given. "-" is stored like any other text.
  draft.to.targets.emplace_back(*value);
  return {};
}

// --greyline, or --greyline=TIME: the night side now, or at that moment.
std::string readGreyLine(std::string_view name, Value value, CommandDraft& draft) {
  // Set before the value is looked at, so the bare flag is enough. Without a value greyLineAt
  // keeps its default, which leaves the moment unset.
  draft.map.greyLine = true;
  if (!value) return {};
  const std::optional<std::int64_t> at = readUtcTime(*value);
  if (!at) {
    return std::string(name) + ": " + quotedValue(*value) +
           " is no moment of ISO 8601, such as 2027-03-20T12:00Z";
  }
  draft.map.greyLineAt = *at;
  return {};
}

std::string readCountryFileName(std::string_view name, Value value, CommandDraft& draft) {
  if (value->empty()) return std::string(name) + " needs a file name";
  draft.to.countryFile = std::string(*value);
  return {};
}

// A whole number of `low` to `high` in plain digits, or none.
std::optional<int> wholeNumber(std::string_view text, int low, int high) {
  int number = 0;
  // from_chars stops at the first character that is no digit and reports overflow through `error`.
  // The digit test also keeps out "-5", which it would otherwise read. Leading zeros pass: "0050"
  // is 50.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (text.empty() ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
      error != std::errc() || end != text.data() + text.size() || number < low || number > high)
    return std::nullopt;
  return number;
}

// --rotate, or --rotate=HOST[:PORT]: rotctld's address, its port 4533 unless given.
std::string readRotate(std::string_view name, Value value, CommandDraft& draft) {
  draft.to.rotate.rotate = true;
  if (!value) return {};
  std::string_view host = *value;
  std::string port = "4533";
  std::size_t colon = host.rfind(':');
  // The last colon starts a port only when no "]" follows it, so the colons inside a bracketed
  // IPv6 address are left alone. "[::1]" keeps port 4533, while "[::1]:4534" splits into "[::1]"
  // and "4534".
  if (colon != std::string_view::npos && host.find(']', colon) == std::string_view::npos) {
    // A colon with nothing after it is refused too, since wholeNumber takes no empty text:
    // "shack:" does not fall back to the default port.
    if (!wholeNumber(host.substr(colon + 1), 1, 65535)) {
      return std::string(name) + ": port " + quotedValue(host.substr(colon + 1)) +
             " is not 1 to 65535";
    }
    port = host.substr(colon + 1);
    host = host.substr(0, colon);
  }
  // Tested after the port is cut off, so ":4533" is caught as having no host.
  if (host.empty() || host.find_first_of(" /") != std::string_view::npos)
    return std::string(name) + ": " + quotedValue(*value) + " is not HOST or HOST:PORT";
  // The address in the draft has its port written out whether or not one was given. The flag
  // records that it came from the user.
  draft.to.rotate.address = std::string(host) + ":" + port;
  draft.rotateAddressGiven = true;
  return {};
}

std::string readRotatorModel(std::string_view name, Value value, CommandDraft& draft) {
  std::optional<int> model = wholeNumber(*value, 1, 999999);
  if (!model) {
    return std::string(name) + ": " + quotedValue(*value) +
           " is not a model number (rotctl --list shows them)";
  }
  // Naming a model asks for turning by itself, without --rotate. The device, long path, wait and
  // timeout readers below do not switch it on.
  draft.to.rotate.rotate = true;
  draft.to.rotate.model = *model;
  draft.rotatorGiven = true;
  return {};
}

std::string readRotatorPort(std::string_view name, Value value, CommandDraft& draft) {
  if (value->empty()) return std::string(name) + " needs a device, such as /dev/ttyUSB0";
  draft.to.rotate.device = std::string(*value);
  return {};
}

std::string readLongPath(std::string_view, Value, CommandDraft& draft) {
  draft.to.rotate.longPath = true;
  return {};
}

std::string readNoWait(std::string_view, Value, CommandDraft& draft) {
  // Waiting is the state these options start from; this flag can only turn it off.
  draft.to.rotate.wait = false;
  return {};
}

std::string readRotateTimeout(std::string_view name, Value value, CommandDraft& draft) {
  // The upper limit is one hour, and 0 is refused rather than taken as no limit.
  std::optional<int> seconds = wholeNumber(*value, 1, 3600);
  if (!seconds) {
    return std::string(name) + ": " + quotedValue(*value) + " is not 1 to 3600 seconds";
  }
  draft.to.rotate.timeout = std::chrono::seconds(*seconds);
  return {};
}

using enum CommandKind;
using enum OptionValue;

// The commands that take the home, place, call sign and units; a command added here gains all
// those options at once.
constexpr CommandSet kListing = commandsOf(List, Map, To);

// Each row gives the name, how it takes a value, its commands, the command it selects and its
// reader. The readers of Required rows use *value without a test, so such a row may only be read
// with a value present; an Optional row needs a reader that tests for one first, as readGreyLine
// and readRotate do. --map and --to select a command and take a value as well.
constexpr OptionRow kOptions[] = {
    {"--help", None, commandsOf(Help), Help, chooseCommand},
    {"--version", None, commandsOf(Version), Version, chooseCommand},
    {"--list", None, commandsOf(List), List, chooseCommand},
    {"--home", Required, kListing, std::nullopt, readHome},
    {"--place", Required, kListing, std::nullopt, readPlace},
    {"--call", Required, kListing, std::nullopt, readCall},
    {"--scope", Required, commandsOf(List, Map), std::nullopt, readScope},
    {"--state", Required, commandsOf(List, Map), std::nullopt, readState},
    {"--format", Required, commandsOf(List, To), std::nullopt, readFormat},
    {"--units", Required, kListing, std::nullopt, readUnits},
    {"--no-header", None, commandsOf(List, To), std::nullopt, readNoHeader},
    {"--map", Required, commandsOf(Map), Map, readMapFile},
    {"--paper", Required, commandsOf(Map), std::nullopt, readPaper},
    {"--greyline", Optional, commandsOf(Map), std::nullopt, readGreyLine},
    // With --map, --to names the one target the map draws the paths to.
    {"--to", Required, commandsOf(To, Map), To, readTo, true},
    {"--cty", Required, commandsOf(To, Map), std::nullopt, readCountryFileName},
    {"--rotate", Optional, commandsOf(To), std::nullopt, readRotate},
    {"--rotator", Required, commandsOf(To), std::nullopt, readRotatorModel},
    {"--rotator-port", Required, commandsOf(To), std::nullopt, readRotatorPort},
    {"--long-path", None, commandsOf(To), std::nullopt, readLongPath},
    {"--no-wait", None, commandsOf(To), std::nullopt, readNoWait},
    {"--rotate-timeout", Required, commandsOf(To), std::nullopt, readRotateTimeout},
};

}  // namespace

// A view of the static table, valid as long as the program runs.
std::span<const OptionRow> optionTable() {
  return kOptions;
}

const OptionRow* findOption(std::string_view name) {
  // The comparison is exact, so the caller has to cut "=value" off the argument before asking.
  auto row = std::find_if(std::begin(kOptions), std::end(kOptions),
                          [&](const OptionRow& option) { return option.name == name; });
  return row == std::end(kOptions) ? nullptr : row;
}

}  // namespace beam
