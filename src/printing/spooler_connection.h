#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "printing/paper.h"

namespace beam {

// How one exchange with the print spooler came out.
enum class SpoolerOutcome {
  Done,
  Unreachable,    // no spooler to talk to
  NoDestination,  // the spooler answered, but has no default destination
  NoAnswer,       // the spooler took the connection but did not answer in time
  Refused,        // the spooler answered no, or did not take the data
  Ended,          // the wait was cut short because the program must end
};

// What the destination says about its paper, from its printer-state-reasons.
enum class MediaCondition {
  Loaded,
  EmptyWarning,  // out of paper, but the destination says it can still go on
  Empty,
};

// The default destination as it describes itself.
struct Destination {
  std::string name;
  bool acceptingJobs = true;
  MediaCondition media = MediaCondition::Loaded;
  // A raw queue hands the bytes to the printer unchanged; any other converts documents.
  bool raw = false;
  // The sheet the job will print on: the user's own choice of media, else the
  // destination's default, as the spooler sizes it; the report's own when neither says.
  Paper paper = kReportPaper;
  // Whether it takes PDF documents, itself or through the spooler's conversions.
  bool takesPdf = true;
  // The user's and the destination's job options (copies, sides, media, ...), sent with
  // the job as any other printing program sends them.
  std::vector<std::pair<std::string, std::string>> jobOptions;
  // Why the destination cannot take the report, in one line for after the terminal is
  // given back, with what the user can do about it; empty when nothing needs saying.
  std::string problem;
};

enum class DocumentFormat { Raw, Pdf };

// The two exchanges a printed report needs: a look at the default destination when the
// report begins, and the whole report handed over as one job when it ends. Neither is
// left open in between. The real one speaks to the spooler through libcups.
class SpoolerConnection {
 public:
  virtual ~SpoolerConnection() = default;

  // Every later wait on the spooler asks this, at least every quarter second, and gives
  // up with Ended once it says yes. Empty: waits run to their bound.
  virtual void watchForEnd(std::function<bool()> mustEnd) = 0;

  // Finds the default destination and what it says of itself, follows it to the
  // printers at the end and checks the job's options with it.
  virtual SpoolerOutcome findDestination(Destination& destination) = 0;

  // Hands the document to the destination as one job. The job exists on the spooler
  // only once the document is whole: a submission cut short leaves no job behind.
  // whatBecame gets one line for after the terminal is given back: the job's number and
  // state, or why the spooler did not take it (empty after an end request).
  virtual SpoolerOutcome submit(const Destination& destination, std::string_view document,
                                DocumentFormat format, std::string& whatBecame) = 0;
};

}  // namespace beam
