#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cli/command.h"

namespace beam {

// The commands an option belongs to, as a set of CommandKind bits.
using CommandSet = unsigned;
constexpr CommandSet commandsOf(CommandKind kind) {
  return 1U << static_cast<unsigned>(kind);
}
template <typename... Kinds>
constexpr CommandSet commandsOf(CommandKind kind, Kinds... more) {
  return commandsOf(kind) | commandsOf(more...);
}

enum class OptionValue {
  None,      // a flag: --name alone; --name=value is refused
  Required,  // --name=value or --name value (the next argument, whatever it looks like)
  Optional,  // --name or --name=value; never takes the next argument
};

// The options read so far, before the checks that need all of them.
struct CommandDraft {
  ListOptions list;           // home, settings, format, units and header, for --list and --map
  MapOptions map;             // the file and the paper; its request is filled from `list`
  ToOptions to;               // the targets, the country file and the rotator
  bool rotatorGiven = false;  // --rotator=MODEL
  bool rotateAddressGiven = false;  // --rotate=HOST[:PORT]
  std::optional<std::string> place;
  std::optional<ListingScope> scope;
  bool homeGiven = false;
  bool stateGiven = false;
};

// One option of the front door. A name is spelled exactly as here (no other letter
// case, no abbreviation); the words of a value are read in either case. Every option may
// be given once but the repeatable ones.
struct OptionRow {
  std::string_view name;  // "--home"
  OptionValue value = OptionValue::None;
  CommandSet commands = 0;  // the commands it goes with
  // The command the option asks for (--list, --map, --help, --version), if any.
  std::optional<CommandKind> selects;
  // Reads the value (std::nullopt for a flag, or an optional value left out) into the
  // draft; returns the problem, one line naming the option, or "".
  std::string (*read)(std::string_view name, std::optional<std::string_view> value,
                      CommandDraft& draft) = nullptr;
  bool repeatable = false;  // may be given more than once (--to)
};

// Every option, in the order the usage text shows them.
std::span<const OptionRow> optionTable();

// The row of that exact name, or nullptr.
const OptionRow* findOption(std::string_view name);

}  // namespace beam
