/*
 * Reads the map's one target through answerTargets, the home already in the request being the
 * start of its path. The request changes only after the checks pass: a country file fault comes
 * first, then unread targets, then the count.
 */
#include "cli/map_target.h"

#include "cli/to_command.h"
#include "process/exit_status.h"

namespace beam {

int readMapTarget(const ToOptions& to, MapOptions& options, std::FILE* in, std::FILE* errors) {
  if (to.targets.empty()) return exit_status::kOrderly;
  const TargetAnswers answers = answerTargets(to, options.request.home, in, errors);
  if (!answers.fault.empty()) {
    std::fprintf(errors, "beam-headings: --cty: %s\n", answers.fault.c_str());
    return exit_status::kNoCountryFile;
  }
  if (answers.unread > 0) return exit_status::kTargetUnread;
  // One --to can still give several answers or none, because "-" reads targets from `in`.
  if (answers.answers.size() != 1) {
    std::fprintf(errors, "beam-headings: --to: the map draws the paths to one target, not %zu\n",
                 answers.answers.size());
    return exit_status::kUsage;
  }
  const Target& target = answers.answers.front().target;
  // A call sign by itself in capitals, a locator or a position as it was given.
  options.request.target = MapTarget{
      target.place, target.kind == TargetKind::CallSign ? target.place.prefix : target.given};
  return exit_status::kOrderly;
}

}  // namespace beam
