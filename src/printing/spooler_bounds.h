#pragma once

#include <chrono>

namespace beam {

// The bounds of every exchange with the print spooler, in one place; the README and
// the architecture map point here instead of repeating the figures.
namespace spooler_bounds {

// How long any one spooler request may go unanswered before it counts as a time-out
// ("Device Timeout"), and how long the whole hand-over of a report may take.
inline constexpr std::chrono::milliseconds kAnswer{5000};
inline constexpr std::chrono::milliseconds kSubmission{15000};
// How often a wait on the spooler wakes to look at its bounds and for an end request.
inline constexpr std::chrono::milliseconds kWaitSlice{200};
// How long one try to connect may wait for the spooler to take the connection: long
// enough for a slow network's handshake, short enough to hear an end request in time.
inline constexpr std::chrono::milliseconds kConnectSlice{500};
// The chain from the destination to the printers at the end (forwards to other servers,
// the members of classes) is followed at most this many steps deep, asking at most this
// many queues in all; each step is one request, and the whole look at the destination,
// the chain included, has kAnswer.
inline constexpr int kChainHops = 8;
inline constexpr int kChainQueues = 32;
// Once the terminal is given back after an end signal, what a report cut short still
// has to reach the spooler, so that the program ends within a second of the signal.
inline constexpr std::chrono::milliseconds kHandOverGrace{300};

}  // namespace spooler_bounds

// The names the tests and the connection use for the first two.
inline constexpr std::chrono::milliseconds kSpoolerAnswerTimeout = spooler_bounds::kAnswer;
inline constexpr std::chrono::milliseconds kSpoolerSubmissionTimeout = spooler_bounds::kSubmission;

}  // namespace beam
