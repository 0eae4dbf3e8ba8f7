#pragma once

#include <cstdint>

namespace beam {

// How one request to the print spooler came out.
enum class SpoolerOutcome {
  Done,
  Unreachable,  // no spooler to talk to, or it has no default destination
  NoAnswer,     // the spooler took the connection but did not answer in time
  Refused,      // the spooler answered no, or did not take the data
};

// What the destination says about its paper, from its printer-state-reasons.
enum class MediaCondition {
  Loaded,
  EmptyWarning,  // out of paper, but the destination says it can still go on
  Empty,
};

// The handful of spooler requests that one printed report needs, in the order the port
// makes them: open, startJob, sendByte for every byte, then finishJob, or cancelJob when
// the job cannot be finished. The real one speaks to the spooler through libcups.
class SpoolerConnection {
 public:
  virtual ~SpoolerConnection() = default;

  // Connects and looks up the default destination.
  virtual SpoolerOutcome open() = 0;

  // The destination's paper as open() found it.
  virtual MediaCondition media() const = 0;

  // Creates a raw job on the default destination and begins its one document.
  virtual SpoolerOutcome startJob() = 0;

  // Hands one byte of the document to the spooler, now, not when a buffer fills.
  virtual SpoolerOutcome sendByte(std::uint8_t byte) = 0;

  // Ends the document so that the job prints with what it holds, and closes.
  virtual SpoolerOutcome finishJob() = 0;

  // Cancels the job started last, if there is one, and closes. Never left pending.
  virtual void cancelJob() = 0;
};

}  // namespace beam
