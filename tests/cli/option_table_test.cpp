// The option table against the usage text: neither can name an option, its value or
// its command without the other.
#include "cli/option_table.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/usage_text.h"

namespace beam {
namespace {

// Each "--name" in the text, with whether "=" (or "[=") follows it.
std::map<std::string, bool> optionsIn(std::string_view text) {
  std::map<std::string, bool> found;
  for (std::size_t at = text.find("--"); at != std::string_view::npos;
       at = text.find("--", at + 2)) {
    std::size_t end = at + 2;
    while (end < text.size() &&
           (std::islower(static_cast<unsigned char>(text[end])) || text[end] == '-')) {
      ++end;
    }
    const bool value = end < text.size() && (text[end] == '=' || text.substr(end, 2) == "[=");
    found[std::string(text.substr(at, end - at))] = value;
    at = end - 2;
  }
  return found;
}

bool takesValue(const OptionRow& row) {
  return row.value != OptionValue::None;
}

// The synopsis: one block a command, each starting "beam-headings".
std::vector<std::string_view> synopsisBlocks() {
  const std::string_view usage = kUsageText.substr(0, kUsageText.find("\n\n"));
  std::vector<std::string_view> blocks;
  for (std::size_t at = usage.find("beam-headings"); at != std::string_view::npos;) {
    const std::size_t next = usage.find("beam-headings", at + 1);
    blocks.push_back(usage.substr(at, next == std::string_view::npos ? next : next - at));
    at = next;
  }
  return blocks;
}

TEST(OptionTable, EveryCommandsSynopsisNamesExactlyItsOptions) {
  for (std::string_view block : synopsisBlocks()) {
    const std::map<std::string, bool> shown = optionsIn(block);
    ASSERT_FALSE(shown.empty()) << block;
    // The command is the first option its block names.
    const std::size_t at = block.find("--");
    const OptionRow* command = findOption(block.substr(at, block.find_first_of("=] ", at) - at));
    ASSERT_TRUE(command && command->selects) << block;
    // Its options are those that go with the command it selects (one such as --to may
    // go with another command too).
    CommandSet commands = commandsOf(*command->selects);
    // --help and --version share one line.
    if (command->selects == CommandKind::Help || command->selects == CommandKind::Version)
      commands = commandsOf(CommandKind::Help, CommandKind::Version);
    std::map<std::string, bool> expected;
    for (const OptionRow& row : optionTable()) {
      if (row.commands & commands) expected[std::string(row.name)] = takesValue(row);
    }
    EXPECT_EQ(shown, expected) << block;
  }
}

TEST(OptionTable, TheOptionsListDescribesEveryOptionAndNoOther) {
  const std::string_view options = kUsageText.substr(kUsageText.find("\nOptions:\n"));
  std::map<std::string, bool> described;
  std::size_t start = 0;
  while (start < options.size()) {
    std::size_t end = options.find('\n', start);
    if (end == std::string_view::npos) end = options.size();
    std::string_view line = options.substr(start, end - start);
    start = end + 1;
    const std::size_t first = line.find_first_not_of(' ');
    if (first == std::string_view::npos || !line.substr(first).starts_with("--")) continue;
    // The option the line describes is its first word; the rest is its explanation.
    const std::map<std::string, bool> named =
        optionsIn(line.substr(first, line.find(' ', first) - first));
    described.insert(named.begin(), named.end());
  }
  std::map<std::string, bool> expected;
  for (const OptionRow& row : optionTable())
    expected[std::string(row.name)] = takesValue(row);
  EXPECT_EQ(described, expected);
}

TEST(OptionTable, EveryOptionIsFoundByItsExactNameAndReadsItsValue) {
  std::set<std::string_view> names;
  for (const OptionRow& row : optionTable()) {
    EXPECT_TRUE(names.insert(row.name).second) << row.name << " twice in the table";
    EXPECT_EQ(findOption(row.name), &row);
    if (row.selects) {
      EXPECT_TRUE(row.commands & commandsOf(*row.selects)) << row.name;
    }
  }
  EXPECT_EQ(findOption("--hom"), nullptr);
  EXPECT_EQ(findOption("--HOME"), nullptr);
}

// A unit is a row of its table; --units takes its word and the usage text names it.
TEST(OptionTable, UnitsAreTheUnitTablesWords) {
  std::string words;
  for (const DistanceUnitRow& row : kDistanceUnits) {
    words += (words.empty() ? "" : "|") + std::string(row.word);
    const std::string option = "--units=" + std::string(row.word);
    const std::vector<std::string_view> arguments = {"--list", option};
    CommandRead read = readCommandLine(arguments);
    ASSERT_TRUE(read.command) << read.problem;
    EXPECT_EQ(read.command->list.units, row.unit);
    EXPECT_EQ(&unitRow(row.unit), &row) << row.word << ": one row a unit";
    // The map's rings, as --map's --units line tells them.
    const std::string ring = std::to_string(row.ringStep) + " " + std::string(row.word);
    EXPECT_NE(kUsageText.find(ring), std::string_view::npos) << ring;
  }
  EXPECT_NE(kUsageText.find("[--units=" + words + "]"), std::string_view::npos) << words;
}

// --help is read in the same 80-column terminal the program runs in: a longer line wraps
// there and breaks the text's columns.
TEST(UsageText, EveryLineFitsEightyColumns) {
  std::string_view rest = kUsageText;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    EXPECT_LE(line.size(), 80u) << line;
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  }
}

}  // namespace
}  // namespace beam
