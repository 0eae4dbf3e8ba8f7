#include "console/printer/cups_printer_port.h"

#include <cups/cups.h>
#include <sys/socket.h>

#include <string>
#include <string_view>
#include <utility>

namespace beam {
namespace {

constexpr const char* kJobTitle = "beam-headings";
constexpr const char* kDocumentName = "report";

// printer-state-reasons is a comma-separated list of keywords, each perhaps with a
// severity suffix; a bare keyword is an error.
MediaCondition mediaFromStateReasons(std::string_view reasons) {
  MediaCondition media = MediaCondition::Loaded;
  while (!reasons.empty()) {
    const std::size_t comma = reasons.find(',');
    const std::string_view reason = reasons.substr(0, comma);
    reasons = comma == std::string_view::npos ? std::string_view{} : reasons.substr(comma + 1);
    if (reason == "media-empty" || reason == "media-empty-error") return MediaCondition::Empty;
    if (reason == "media-empty-warning" || reason == "media-empty-report") {
      media = MediaCondition::EmptyWarning;
    }
  }
  return media;
}

class CupsSpoolerConnection final : public SpoolerConnection {
 public:
  explicit CupsSpoolerConnection(std::chrono::milliseconds answerTimeout)
      : answerTimeout_(answerTimeout) {}
  ~CupsSpoolerConnection() override { cancelJob(); }

  CupsSpoolerConnection(const CupsSpoolerConnection&) = delete;
  CupsSpoolerConnection& operator=(const CupsSpoolerConnection&) = delete;

  SpoolerOutcome open() override {
    cancelJob();
    media_ = MediaCondition::Loaded;
    destination_.clear();
    if (!connect()) return SpoolerOutcome::Unreachable;
    cups_dest_t* dest = cupsGetNamedDest(http_, nullptr, nullptr);
    if (dest == nullptr) {
      return timedOut_ ? SpoolerOutcome::NoAnswer : SpoolerOutcome::Unreachable;
    }
    destination_ = dest->name;
    if (const char* reasons =
            cupsGetOption("printer-state-reasons", dest->num_options, dest->options)) {
      media_ = mediaFromStateReasons(reasons);
    }
    cupsFreeDests(1, dest);
    return SpoolerOutcome::Done;
  }

  MediaCondition media() const override { return media_; }

  SpoolerOutcome startJob() override {
    jobId_ = cupsCreateJob(http_, destination_.c_str(), kJobTitle, 0, nullptr);
    if (jobId_ == 0) return failure();
    if (cupsStartDocument(http_, destination_.c_str(), jobId_, kDocumentName, CUPS_FORMAT_RAW, 1) !=
        HTTP_STATUS_CONTINUE) {
      return failure();
    }
    return SpoolerOutcome::Done;
  }

  SpoolerOutcome sendByte(std::uint8_t byte) override {
    const char data = static_cast<char>(byte);
    if (cupsWriteRequestData(http_, &data, 1) != HTTP_STATUS_CONTINUE) return failure();
    // libcups would hold the byte until its buffer fills; the spooler is to have it now.
    if (httpFlushWrite(http_) < 0) return failure();
    // The spooler answers a document only once it is complete: an answer before that,
    // or a closed connection, means it did not take the data.
    if (httpWait(http_, 0) != 0 && httpUpdate(http_) != HTTP_STATUS_CONTINUE) return failure();
    return SpoolerOutcome::Done;
  }

  SpoolerOutcome finishJob() override {
    const ipp_status_t status = cupsFinishDocument(http_, destination_.c_str());
    if (status > IPP_STATUS_OK_EVENTS_COMPLETE) return failure();
    jobId_ = 0;
    close();
    return SpoolerOutcome::Done;
  }

  void cancelJob() override {
    if (jobId_ != 0) {
      // The old connection may be stuck in the middle of a request: cancel on a new one.
      close();
      if (connect()) cupsCancelJob2(http_, destination_.c_str(), jobId_, 0);
      jobId_ = 0;
    }
    close();
  }

 private:
  static int onTimeout(http_t* /*http*/, void* self) {
    static_cast<CupsSpoolerConnection*>(self)->timedOut_ = true;
    return 0;  // give up the request
  }

  // A connection of our own: on the library's shared one a hung spooler blocks far longer.
  bool connect() {
    timedOut_ = false;
    const int msec = static_cast<int>(answerTimeout_.count());
    http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, msec,
                         nullptr);
    if (http_ == nullptr) return false;
    httpSetTimeout(http_, static_cast<double>(msec) / 1000.0, onTimeout, this);
    return true;
  }

  void close() {
    if (http_ != nullptr) httpClose(http_);
    http_ = nullptr;
  }

  SpoolerOutcome failure() const {
    return timedOut_ ? SpoolerOutcome::NoAnswer : SpoolerOutcome::Refused;
  }

  std::chrono::milliseconds answerTimeout_;
  http_t* http_ = nullptr;
  std::string destination_;
  int jobId_ = 0;
  MediaCondition media_ = MediaCondition::Loaded;
  bool timedOut_ = false;
};

}  // namespace

std::unique_ptr<SpoolerConnection> makeCupsSpoolerConnection(
    std::chrono::milliseconds answerTimeout) {
  return std::make_unique<CupsSpoolerConnection>(answerTimeout);
}

CupsPrinterPort::CupsPrinterPort() : CupsPrinterPort(makeCupsSpoolerConnection()) {}

CupsPrinterPort::CupsPrinterPort(std::unique_ptr<SpoolerConnection> connection)
    : connection_(std::move(connection)) {}

CupsPrinterPort::~CupsPrinterPort() {
  // A report cut short by a stop: print what the user saw sent.
  if (state_ == State::Printing) closeReport();
}

// The spooler has no reset to ask for, and a run that never prints must not reach it.
void CupsPrinterPort::initialise() {}

PrinterStatus CupsPrinterPort::write(std::uint8_t byte) {
  if (state_ == State::Failed) return failure_;
  if (state_ == State::Idle) {
    const PrinterStatus status = beginReport();
    if (state_ == State::Failed) return status;
  }
  const SpoolerOutcome outcome = connection_->sendByte(byte);
  if (outcome != SpoolerOutcome::Done) return fail(outcome);
  return paperWarning_ ? PrinterStatus::PaperLow : PrinterStatus::Ready;
}

void CupsPrinterPort::endReport() {
  if (state_ != State::Printing) return;
  closeReport();
  state_ = State::Idle;
}

PrinterStatus CupsPrinterPort::beginReport() {
  if (endOutcome_ != SpoolerOutcome::Done) {
    return fail(std::exchange(endOutcome_, SpoolerOutcome::Done));
  }
  SpoolerOutcome outcome = connection_->open();
  if (outcome != SpoolerOutcome::Done) return fail(outcome);
  paperWarning_ = false;
  switch (connection_->media()) {
    case MediaCondition::Empty:
      fail(SpoolerOutcome::Refused);
      failure_ = PrinterStatus::OutOfPaper;
      return failure_;
    case MediaCondition::EmptyWarning:
      paperWarning_ = true;
      break;
    case MediaCondition::Loaded:
      break;
  }
  outcome = connection_->startJob();
  if (outcome != SpoolerOutcome::Done) return fail(outcome);
  state_ = State::Printing;
  return PrinterStatus::Ready;
}

PrinterStatus CupsPrinterPort::fail(SpoolerOutcome outcome) {
  state_ = State::Failed;
  switch (outcome) {
    case SpoolerOutcome::Unreachable:
      failure_ = PrinterStatus::Unavailable;
      break;
    case SpoolerOutcome::NoAnswer:
      failure_ = PrinterStatus::TimeOut;
      break;
    case SpoolerOutcome::Refused:
    case SpoolerOutcome::Done:
      failure_ = PrinterStatus::Fault;
      break;
  }
  // Whatever went wrong, the job cannot be finished: it must not wait in the queue.
  connection_->cancelJob();
  return failure_;
}

void CupsPrinterPort::closeReport() {
  endOutcome_ = connection_->finishJob();
  if (endOutcome_ != SpoolerOutcome::Done) connection_->cancelJob();
}

}  // namespace beam
