/*
 * Walks the queues depth first from the first one, with a stack of queues still to ask and a list
 * of those already asked. Each answer ends the walk, marks a raw end, notes a problem or puts
 * further queues on the stack. A noted problem does not stop the walk at once, because a
 * converting printer found later still outranks it.
 */
#include "printing/printer_chain.h"

#include <algorithm>
#include <utility>

namespace beam {
namespace {

struct Pending {
  std::string queue;
  int hops = 0;
};

}  // namespace

ChainEnd followChain(std::string_view firstQueue,
                     const std::function<ChainAnswer(std::string_view queue)>& ask) {
  std::vector<Pending> pending{{std::string(firstQueue), 0}};
  std::vector<std::string> asked;
  std::string unknown;
  bool rawEnd = false;
  while (!pending.empty()) {
    Pending at = std::move(pending.back());
    pending.pop_back();
    // A queue met again adds no printer of its own.
    if (std::find(asked.begin(), asked.end(), at.queue) != asked.end()) continue;
    // The first queue has 0 hops, so a queue 8 steps away is still asked and one 9 steps away is
    // not.
    if (at.hops > kChainHops) {
      unknown = at.queue + ": more than " + std::to_string(kChainHops) + " steps from the queue";
      continue;
    }
    // Repeats were skipped above, so only a 33rd different queue gets here.
    if (static_cast<int>(asked.size()) == kChainQueues) {
      unknown = at.queue + ": more than " + std::to_string(kChainQueues) + " queues to ask";
      break;
    }
    asked.push_back(at.queue);
    ChainAnswer answer = ask(at.queue);
    if (!answer.step) {
      unknown = at.queue + ": " + answer.why;
      continue;
    }
    switch (answer.step->kind) {
      case ChainStep::Kind::ConvertingPrinter:
        return {ChainEnd::Kind::Converts, {}};
      case ChainStep::Kind::RawPrinter:
        rawEnd = true;
        break;
      case ChainStep::Kind::Forward:
      case ChainStep::Kind::Class:
        if (answer.step->next.empty()) unknown = at.queue + ": it names no printer to go on to";
        for (std::string& next : answer.step->next)
          pending.push_back({std::move(next), at.hops + 1});
        break;
    }
  }
  if (!unknown.empty()) return {ChainEnd::Kind::Unknown, unknown};
  // A loop such as A to B to A ends here: both were asked, yet neither gave a problem or a
  // printer.
  if (!rawEnd)
    return {ChainEnd::Kind::Unknown, std::string(firstQueue) + ": no printer at the end"};
  return {ChainEnd::Kind::Raw, {}};
}

}  // namespace beam
