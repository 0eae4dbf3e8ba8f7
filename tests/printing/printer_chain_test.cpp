/*
 * Drives followChain with a table of queues in place of servers and checks what it concludes about
 * the printers a chain ends in. walk() answers each question from the table and notes the queue's
 * name, so the tests can look at the verdict as well as at the questions that led to it. One
 * converting printer decides the matter, while raw needs every branch followed to a raw printer. A
 * bound reached, a loop, an empty class or a queue that cannot be asked leaves it unknown.
 */
#include "printing/printer_chain.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace beam {
namespace {

using Kind = ChainStep::Kind;

// Servers as a table of queues; a queue missing from it cannot be asked.
using Servers = std::map<std::string, ChainStep>;

// The names stand in the order asked, and a queue asked twice would stand there twice.
struct Walk {
  ChainEnd end;
  std::vector<std::string> asked;
};

// The walk starts at "a" unless told otherwise, so the tables below have their first queue under
// that name.
Walk walk(const Servers& servers, const std::string& first = "a") {
  Walk result;
  result.end = followChain(first, [&](std::string_view queue) {
    result.asked.emplace_back(queue);
    const auto found = servers.find(std::string(queue));
    // An answer without a step means the queue could not be asked; the text beside it is the
    // reason, which the walk passes on in its problem.
    if (found == servers.end()) return ChainAnswer{std::nullopt, "the server cannot be reached"};
    return ChainAnswer{found->second, {}};
  });
  return result;
}

// A straight chain a -> q1 -> ... -> qN, the last of that kind.
Servers chainOf(int forwards, Kind last) {
  // With forwards = 2 this makes three queues: a forwards to q1, q1 to q2, and q2 is of the last
  // kind. With 0 the loop does not run and a itself is the last.
  Servers servers;
  std::string at = "a";
  for (int i = 1; i <= forwards; ++i) {
    const std::string next = "q" + std::to_string(i);
    servers[at] = {Kind::Forward, {next}};
    at = next;
  }
  servers[at] = {last, {}};
  return servers;
}

struct ChainCase {
  const char* name;
  Servers servers;
  ChainEnd::Kind expected;
};

class ChainRuleTest : public ::testing::TestWithParam<ChainCase> {};

TEST_P(ChainRuleTest, RawOnlyWhenEveryPrinterAtTheEndIsRaw) {
  EXPECT_EQ(walk(GetParam().servers).end.kind, GetParam().expected);
}

// The two bound cases differ by a single forward and both end in a raw queue. Exactly kChainHops
// forwards still give Raw; one more gives Unknown, since the walk stops before it has learned what
// the end is.
INSTANTIATE_TEST_SUITE_P(
    Chains, ChainRuleTest,
    ::testing::Values(
        ChainCase{"RawQueue", chainOf(0, Kind::RawPrinter), ChainEnd::Kind::Raw},
        ChainCase{"DriverQueue", chainOf(0, Kind::ConvertingPrinter), ChainEnd::Kind::Converts},
        ChainCase{"ForwardOfAForwardOfARawQueue", chainOf(2, Kind::RawPrinter),
                  ChainEnd::Kind::Raw},
        ChainCase{"ForwardsToADriverQueue", chainOf(2, Kind::ConvertingPrinter),
                  ChainEnd::Kind::Converts},
        ChainCase{"AsManyStepsAsTheBound", chainOf(kChainHops, Kind::RawPrinter),
                  ChainEnd::Kind::Raw},
        ChainCase{"OneStepPastTheBound", chainOf(kChainHops + 1, Kind::RawPrinter),
                  ChainEnd::Kind::Unknown},
        ChainCase{"ForwardToAClassOfRawQueues",
                  {{"a", {Kind::Forward, {"c"}}},
                   {"c", {Kind::Class, {"r1", "r2"}}},
                   {"r1", {Kind::RawPrinter, {}}},
                   {"r2", {Kind::RawPrinter, {}}}},
                  ChainEnd::Kind::Raw},
        ChainCase{"ClassWhoseOnlyMemberForwardsToARawQueue",
                  {{"a", {Kind::Class, {"f"}}},
                   {"f", {Kind::Forward, {"r"}}},
                   {"r", {Kind::RawPrinter, {}}}},
                  ChainEnd::Kind::Raw},
        ChainCase{"ClassWithOneDriverQueue",
                  {{"a", {Kind::Class, {"r", "d"}}},
                   {"r", {Kind::RawPrinter, {}}},
                   {"d", {Kind::ConvertingPrinter, {}}}},
                  ChainEnd::Kind::Converts},
        // A printer that converts settles it, whatever could not be asked.
        ChainCase{"DriverQueueBesideAMemberThatCannotBeAsked",
                  {{"a", {Kind::Class, {"d", "gone"}}}, {"d", {Kind::ConvertingPrinter, {}}}},
                  ChainEnd::Kind::Converts},
        ChainCase{"RawQueueBesideAMemberThatCannotBeAsked",
                  {{"a", {Kind::Class, {"gone", "r"}}}, {"r", {Kind::RawPrinter, {}}}},
                  ChainEnd::Kind::Unknown},
        ChainCase{
            "ForwardToADownServer", {{"a", {Kind::Forward, {"gone"}}}}, ChainEnd::Kind::Unknown},
        ChainCase{"EmptyClass", {{"a", {Kind::Class, {}}}}, ChainEnd::Kind::Unknown},
        ChainCase{"LoopOfForwards",
                  {{"a", {Kind::Forward, {"b"}}}, {"b", {Kind::Forward, {"a"}}}},
                  ChainEnd::Kind::Unknown}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChainWalkTest, EachQueueIsAskedOnceAndTheProblemNamesTheStep) {
  // Two members forwarding to one raw queue: it is asked once.
  const Walk shared = walk({{"a", {Kind::Class, {"f1", "f2"}}},
                            {"f1", {Kind::Forward, {"r"}}},
                            {"f2", {Kind::Forward, {"r"}}},
                            {"r", {Kind::RawPrinter, {}}}});
  EXPECT_EQ(shared.end.kind, ChainEnd::Kind::Raw);
  // Both f1 and f2 lead to r, so a walk that kept no note of the queues already met would ask it a
  // second time.
  EXPECT_EQ(std::count(shared.asked.begin(), shared.asked.end(), "r"), 1);

  const Walk down = walk({{"a", {Kind::Forward, {"ipp://far/printers/c"}}}});
  // The problem starts with the queue that gave no answer, not with a, where the walk began.
  EXPECT_EQ(down.end.problem, "ipp://far/printers/c: the server cannot be reached");
}

TEST(ChainWalkTest, AClassTooWideIsNotAskedPastTheBound) {
  Servers servers;
  ChainStep wide{Kind::Class, {}};
  // Twice as many members as the bound, all of them raw, so that only the bound can keep the
  // verdict from being Raw.
  for (int i = 0; i < 2 * kChainQueues; ++i) {
    const std::string member = "r" + std::to_string(i);
    wide.next.push_back(member);
    servers[member] = {Kind::RawPrinter, {}};
  }
  servers["a"] = wide;
  const Walk result = walk(servers);
  EXPECT_EQ(result.end.kind, ChainEnd::Kind::Unknown);
  // The count includes a itself, so at most kChainQueues - 1 members were asked. The others might
  // convert, which is why the raw answers so far are not enough.
  EXPECT_EQ(static_cast<int>(result.asked.size()), kChainQueues);
}

}  // namespace
}  // namespace beam
