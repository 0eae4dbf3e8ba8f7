#pragma once

#include <cstdio>
#include <span>
#include <string_view>

#include "cli/list_options.h"

namespace beam {

// `beam-headings --list [OPTIONS]`: the listing written to `out` for scripts. Returns the
// exit status: 0 when it is written, or when its reader went away (a closed pipe);
// 2 for bad options, with one line on `errors` and nothing on `out`; 74 when `out`
// cannot be written, with one line on `errors`.
int runListCommand(std::span<const std::string_view> arguments, std::FILE* out, std::FILE* errors);

// The listing of options already read, with runListCommand's statuses but 2.
int writeListing(const ListOptions& options, std::FILE* out, std::FILE* errors);

// writeListing on this process's standard output and error, made ready for it: a
// reader that goes away shows as a failed write rather than as SIGPIPE, and the output
// is written in large blocks.
int listOnStandardOutput(const ListOptions& options);

}  // namespace beam
