#pragma once

#include <span>

#include "pathcalc/path_result.h"
#include "pathcalc/path_terms.h"

namespace beam {

// One row from worked-out terms: the same bits as tracePath for the same home and target.
PathResult computePath(const HomeTerms& home, const TargetTerms& target);

// The rows of many targets from one home, rows[i] for targets[i] (rows.size() must be
// targets.size()). The same bits as one computePath call per target, made faster by
// taking the targets four at a time, step by step, so that the processor overlaps the
// function calls of rows that do not depend on each other.
void computePaths(const HomeTerms& home, std::span<const TargetTerms> targets,
                  std::span<PathResult> rows);

}  // namespace beam
