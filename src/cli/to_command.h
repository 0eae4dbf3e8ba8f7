#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/list_options.h"
#include "cli/target_reader.h"
#include "cli/to_options.h"
#include "pathcalc/home_location.h"
#include "pathcalc/path_result.h"

namespace beam {

// One target read, with its paths from the home.
struct TargetAnswer {
  Target target;
  PathResult path;
};

struct TargetAnswers {
  std::vector<TargetAnswer> answers;
  int unread = 0;     // targets that could not be read, each named on errors
  std::string fault;  // the country file could not be read: nothing was answered
};

// Every target, in order, those of "-" read from `in` one a line (blank lines passed
// over); each that cannot be read named in one line on `errors`. The country file is
// read at the first call sign: --cty's, else the installed one; without either, call
// signs are matched against the catalogue's own prefixes.
TargetAnswers answerTargets(const ToOptions& options, const HomeLocation& home, std::FILE* in,
                            std::FILE* errors);

// The answers on `out` in the format of `options` (the home, units, format and header of
// --list). kOrderly; kNoCountryFile when the country file could not be read (nothing
// written); kTargetUnread when a target could not be read, the others written;
// kOutput on a write error (a reader gone is none).
int writeTargetAnswers(const TargetAnswers& answers, const ListOptions& options, std::FILE* out,
                       std::FILE* errors);

// answerTargets, then writeTargetAnswers.
int runToCommand(const ToOptions& to, const ListOptions& options, std::FILE* in, std::FILE* out,
                 std::FILE* errors);

// runToCommand on this process's standard streams, made ready as for --list.
int toOnStandardOutput(const ToOptions& to, const ListOptions& options);

}  // namespace beam
