/*
 * Passes the arguments to the shared option reader as the List command and keeps only its list
 * part.
 */
#include "cli/list_options.h"

#include "cli/command_line.h"

namespace beam {

ListOptionsRead readListOptions(std::span<const std::string_view> arguments) {
  CommandRead read = readCommandOptions(CommandKind::List, arguments);
  if (!read.command) return {std::nullopt, read.problem};
  return {read.command->list, {}};
}

}  // namespace beam
