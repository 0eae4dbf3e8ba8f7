#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "printing/spooler_bounds.h"

namespace beam {

// One printer or class as its own server describes it.
struct ChainStep {
  enum class Kind {
    RawPrinter,         // hands the bytes to its device unchanged
    ConvertingPrinter,  // has a driver: documents are turned into what it prints
    Forward,            // hands the bytes unchanged to a queue on another server
    Class,              // hands each job to one of its members
  };
  Kind kind = Kind::ConvertingPrinter;
  // A forward's far queue, or a class's members, as printer URIs.
  std::vector<std::string> next;
};

// What a server said of one queue; nothing, with a reason, when it could not be asked
// (the server down or silent, the request refused, the answer incomplete).
struct ChainAnswer {
  std::optional<ChainStep> step;
  std::string why;
};

// Whether the printers at the end of a chain of forwards and classes take raw bytes.
struct ChainEnd {
  enum class Kind { Raw, Converts, Unknown };
  Kind kind = Kind::Unknown;
  // For Unknown: the step that could not be answered, and why.
  std::string problem;
};

using spooler_bounds::kChainHops;
using spooler_bounds::kChainQueues;

// Follows every forward and class from the first queue to the printers at the end,
// asking each step of its own server. Raw only when every printer at the end is raw;
// a converting printer anywhere settles it; a step that cannot be answered, a chain
// longer than the bounds or one that only goes round in a loop is Unknown, never a guess.
ChainEnd followChain(std::string_view firstQueue,
                     const std::function<ChainAnswer(std::string_view queue)>& ask);

}  // namespace beam
