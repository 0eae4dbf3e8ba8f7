#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/list_command.h"
#include "support/captured_stream.h"

namespace beam::testing {

// What `--list` with these arguments wrote, and the status it ended with.
struct ListRun {
  int status = -1;
  std::string output;
  std::string errors;
};

inline ListRun listWith(std::vector<std::string_view> arguments) {
  CapturedStream out;
  CapturedStream errors;
  ListRun result;
  result.status = runListCommand(arguments, out.file(), errors.file());
  result.output = out.text();
  result.errors = errors.text();
  return result;
}

}  // namespace beam::testing
