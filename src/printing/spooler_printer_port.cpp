/*
 * Collects a report in memory between two exchanges with the spooler. beginReport() loads the back
 * end if need be, looks at the destination and leaves the state at Collecting or Failed; write()
 * and writeCode() then add marked bytes through keep(), and endReport() or handOverCutShort()
 * sends them through submit(). A failure found by beginReport() or endReport() is stored and
 * repeated to later calls until a new beginReport() succeeds. Lines for the user gather in notes_
 * across reports.
 */
#include "printing/spooler_printer_port.h"

#include <utility>

namespace beam {

PrinterStatus printerStatusFor(SpoolerOutcome outcome) {
  switch (outcome) {
    case SpoolerOutcome::Done:
      return PrinterStatus::Ready;
    case SpoolerOutcome::Unreachable:
    case SpoolerOutcome::NoDestination:
      return PrinterStatus::Unavailable;
    case SpoolerOutcome::NoAnswer:
    case SpoolerOutcome::Ended:  // the program ends for its own reason before it shows
      return PrinterStatus::TimeOut;
    case SpoolerOutcome::Refused:
      return PrinterStatus::Fault;
  }
  return PrinterStatus::Fault;
}

std::string_view missingPartOf(SpoolerOutcome outcome) {
  switch (outcome) {
    case SpoolerOutcome::Unreachable:
      return kNoSpooler;
    case SpoolerOutcome::NoDestination:
      return kNoDestination;
    default:
      return {};
  }
}

SpoolerPrinterPort::SpoolerPrinterPort(std::unique_ptr<SpoolerConnection> connection,
                                       PageRenderer renderPages)
    : connection_(std::move(connection)), renderPages_(std::move(renderPages)) {}

SpoolerPrinterPort::SpoolerPrinterPort(SpoolerBackEndLoader loadBackEnd)
    : loadBackEnd_(std::move(loadBackEnd)) {}

// A load that fails leaves connection_ empty, so the next beginReport() calls the loader again.
bool SpoolerPrinterPort::loaded() {
  if (connection_) return true;
  SpoolerBackEnd backEnd = loadBackEnd_ ? loadBackEnd_() : SpoolerBackEnd{};
  if (!backEnd.connection) {
    if (!backEnd.problem.empty()) notes_.push_back(std::move(backEnd.problem));
    return false;
  }
  connection_ = std::move(backEnd.connection);
  renderPages_ = std::move(backEnd.pages);
  // watchForEnd() may have been called before there was a connection; the check it stored is
  // passed on here.
  connection_->watchForEnd(mustEnd_);
  return true;
}

// Unlike endReport(), this returns a failure without storing it through fail(), so the state does
// not become Failed.
PrinterStatus SpoolerPrinterPort::handOverCutShort() {
  // Print what the screen showed as printed.
  return state_ == State::Collecting ? submit() : PrinterStatus::Ready;
}

void SpoolerPrinterPort::watchForEnd(std::function<bool()> mustEnd) {
  mustEnd_ = std::move(mustEnd);
  if (connection_) connection_->watchForEnd(mustEnd_);
}

PrinterStatus SpoolerPrinterPort::beginReport() {
  report_.clear();
  destination_ = Destination{};
  if (!loaded()) return fail(PrinterStatus::Unavailable);
  const SpoolerOutcome outcome = connection_->findDestination(destination_);
  if (!destination_.problem.empty()) notes_.push_back(destination_.problem);
  if (outcome != SpoolerOutcome::Done) {
    // Unless the connection said why, what is missing is the spooler or its destination.
    const std::string_view missing = missingPartOf(outcome);
    if (destination_.problem.empty() && !missing.empty()) notes_.emplace_back(missing);
    return fail(printerStatusFor(outcome));
  }
  if (!destination_.acceptingJobs) return fail(PrinterStatus::Fault);
  if (destination_.media == MediaCondition::Empty) return fail(PrinterStatus::OutOfPaper);
  // Without draw the report goes out as raw bytes whatever the destination is, so the checks for
  // PDF do not apply.
  if (!destination_.raw && renderPages_.draw) {
    // What would stop the pages at the end is found before the first row.
    if (!destination_.takesPdf) return fail(PrinterStatus::Fault);
    if (renderPages_.missing) {
      std::string missing = renderPages_.missing();
      if (!missing.empty()) {
        notes_.push_back(std::move(missing));
        return fail(PrinterStatus::Fault);
      }
    }
  }
  state_ = State::Collecting;
  return PrinterStatus::Ready;
}

PrinterStatus SpoolerPrinterPort::write(std::uint8_t byte) {
  return keep(byte, false);
}

PrinterStatus SpoolerPrinterPort::writeCode(std::uint8_t byte) {
  return keep(byte, true);
}

PrinterStatus SpoolerPrinterPort::keep(std::uint8_t byte, bool code) {
  if (state_ == State::Failed) return failure_;
  if (state_ == State::Idle) {
    // Bytes outside a report make a report of their own.
    const PrinterStatus status = beginReport();
    // The state decides here, not the status: anything but Collecting means beginReport() failed,
    // and this byte is dropped.
    if (state_ != State::Collecting) return status;
  }
  report_.append(byte, code);
  // The paper's condition is the one found when the report began; no byte asks the spooler again.
  return destination_.media == MediaCondition::EmptyWarning ? PrinterStatus::PaperLow
                                                            : PrinterStatus::Ready;
}

PrinterStatus SpoolerPrinterPort::endReport() {
  if (state_ == State::Failed) return failure_;
  if (state_ == State::Idle) return PrinterStatus::Ready;
  const PrinterStatus status = submit();
  // After submit() the state is Collecting only if keepIfEnded() reopened the report. Calling
  // fail() then would clear the bytes that handOverCutShort() still needs.
  if (status != PrinterStatus::Ready && state_ != State::Collecting) return fail(status);
  return status;
}

PrinterStatus SpoolerPrinterPort::fail(PrinterStatus status) {
  state_ = State::Failed;
  failure_ = status;
  report_.clear();
  return status;
}

PrinterStatus SpoolerPrinterPort::submit() {
  // Whatever comes of it, this report is over: it is never handed over twice.
  state_ = State::Idle;
  // The exchange leaves report_ empty for the next report, while the local copy lets keepIfEnded()
  // put the bytes back.
  ReportBytes report = std::exchange(report_, {});
  // A report begun and ended without a byte makes no job.
  if (report.empty()) return PrinterStatus::Ready;
  std::string whatBecame;
  SpoolerOutcome outcome = SpoolerOutcome::Done;
  // This must choose as beginReport() did, since its checks on PDF and missing parts cover only
  // the drawn pages.
  if (destination_.raw || !renderPages_.draw) {
    outcome =
        connection_->submit(destination_, report.forRawPrinter(), DocumentFormat::Raw, whatBecame);
  } else {
    std::optional<std::string> pages = renderPages_.draw(report, destination_.paper);
    if (!pages) {
      notes_.push_back("the report's pages could not be drawn; nothing was printed");
      return PrinterStatus::Fault;
    }
    outcome = connection_->submit(destination_, *pages, DocumentFormat::Pdf, whatBecame);
  }
  if (!whatBecame.empty()) notes_.push_back(std::move(whatBecame));
  return keepIfEnded(report, outcome);
}

// Ended comes back as TimeOut, the same as NoAnswer, so only state_ tells the caller that the
// report is open again.
PrinterStatus SpoolerPrinterPort::keepIfEnded(ReportBytes& report, SpoolerOutcome outcome) {
  // A hand-over the program's end cut short left no job: the report stays open, for the
  // stop handling to hand over in the time it has.
  if (outcome == SpoolerOutcome::Ended) {
    report_ = std::move(report);
    state_ = State::Collecting;
  }
  return printerStatusFor(outcome);
}

}  // namespace beam
