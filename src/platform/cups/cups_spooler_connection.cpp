#include "platform/cups/cups_spooler_connection.h"

#include <cups/cups.h>
#include <sys/socket.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "platform/cups/cups_objects.h"

namespace beam {
namespace {

using SteadyTime = std::chrono::steady_clock::time_point;

constexpr const char* kJobTitle = "beam-headings";
constexpr double kWaitSliceSeconds =
    std::chrono::duration<double>(spooler_bounds::kWaitSlice).count();
constexpr std::chrono::milliseconds kConnectSlice = spooler_bounds::kConnectSlice;
// The document goes out in pieces of this size, each a request answered in its own time.
constexpr std::size_t kWriteSize = 16 * 1024;
// CUPS names a raw queue so; its document-format-supported lists every type.
constexpr std::string_view kRawMakeAndModel = "Local Raw Printer";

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
  CupsSpoolerConnection(std::chrono::milliseconds answerTimeout,
                        std::chrono::milliseconds submissionTimeout)
      : answerTimeout_(answerTimeout), submissionTimeout_(submissionTimeout) {}

  CupsSpoolerConnection(const CupsSpoolerConnection&) = delete;
  CupsSpoolerConnection& operator=(const CupsSpoolerConnection&) = delete;

  void watchForEnd(std::function<bool()> mustEnd) override { mustEnd_ = std::move(mustEnd); }

  SpoolerOutcome findDestination(Destination& destination) override {
    beginExchange(answerTimeout_);
    if (!connect()) return waitFailure(SpoolerOutcome::Unreachable);
    nextRequest();
    const cups::Destinations found(cupsGetNamedDest(http_.get(), nullptr, nullptr));
    cups_dest_t* dest = found.get();
    if (dest == nullptr) {
      const SpoolerOutcome outcome = waitFailure(SpoolerOutcome::Unreachable);
      close();
      return outcome;
    }
    destination.name = dest->name;
    const auto option = [dest](const char* name) -> std::string_view {
      const char* value = cupsGetOption(name, dest->num_options, dest->options);
      return value != nullptr ? value : "";
    };
    destination.acceptingJobs = option("printer-is-accepting-jobs") != "false";
    destination.media = mediaFromStateReasons(option("printer-state-reasons"));
    destination.raw = option("printer-make-and-model") == kRawMakeAndModel;
    destination.defaultMedia.clear();
    SpoolerOutcome outcome = SpoolerOutcome::Done;
    if (!destination.raw) {
      nextRequest();
      const cups::DestinationInfo info(cupsCopyDestInfo(http_.get(), dest));
      cups_size_t size{};
      if (info && cupsGetDestMediaDefault(http_.get(), dest, info.get(), 0, &size)) {
        destination.defaultMedia = size.media;
      }
      // A destination that says nothing of its paper still prints on the usual size.
      if (info == nullptr) outcome = waitFailure(SpoolerOutcome::Done);
    }
    close();
    return outcome;
  }

  SpoolerOutcome submit(const Destination& destination, std::string_view document,
                        DocumentFormat format) override {
    beginExchange(submissionTimeout_);
    if (!connect()) return waitFailure(SpoolerOutcome::Unreachable);
    const std::string resource = "/printers/" + destination.name;
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "%s", resource.c_str());
    // One Print-Job request carries the whole document: the spooler makes the job only
    // once it has all of it, so a hand-over cut short leaves nothing in the queue.
    const cups::Message request(ippNewRequest(IPP_OP_PRINT_JOB));
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, kJobTitle);
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr,
                 format == DocumentFormat::Pdf ? CUPS_FORMAT_PDF : CUPS_FORMAT_RAW);
    nextRequest();
    // The length of the whole body: the request, then the document.
    http_status_t status = cupsSendRequest(http_.get(), request.get(), resource.c_str(),
                                           ippLength(request.get()) + document.size());
    for (std::size_t at = 0; status == HTTP_STATUS_CONTINUE && at < document.size();) {
      const std::size_t size = std::min(kWriteSize, document.size() - at);
      nextRequest();
      status = cupsWriteRequestData(http_.get(), document.data() + at, size);
      at += size;
    }
    // libcups holds a short document back in its buffer: the spooler is to have it all.
    if (status != HTTP_STATUS_CONTINUE || httpFlushWrite(http_.get()) < 0) return abandon();
    nextRequest();
    const cups::Message response(cupsGetResponse(http_.get(), resource.c_str()));
    const bool accepted =
        response && ippGetStatusCode(response.get()) <= IPP_STATUS_OK_EVENTS_COMPLETE;
    if (!accepted) return abandon();
    close();
    return SpoolerOutcome::Done;
  }

 private:
  static int onTimeout(http_t* /*http*/, void* self) {
    return static_cast<CupsSpoolerConnection*>(self)->keepWaiting() ? 1 : 0;
  }

  bool keepWaiting() {
    if (mustEnd_ && mustEnd_()) {
      ended_ = true;
      return false;
    }
    if (std::chrono::steady_clock::now() >= requestDeadline_) {
      timedOut_ = true;
      return false;
    }
    return true;
  }

  void beginExchange(std::chrono::milliseconds bound) {
    close();
    timedOut_ = false;
    ended_ = false;
    exchangeDeadline_ = std::chrono::steady_clock::now() + bound;
  }

  // Each request has its answer time, within what is left of the exchange.
  void nextRequest() {
    requestDeadline_ =
        std::min(exchangeDeadline_, std::chrono::steady_clock::now() + answerTimeout_);
  }

  // A connection of our own: on the library's shared one a hung spooler blocks far longer.
  // libcups waits for a connection without asking anyone, so it is tried in slices, and
  // an end request is heard between them.
  bool connect() {
    nextRequest();
    for (;;) {
      const SteadyTime start = std::chrono::steady_clock::now();
      if (start >= requestDeadline_) {
        timedOut_ = true;
        return false;
      }
      const auto slice = std::min<std::chrono::milliseconds>(
          kConnectSlice, std::chrono::ceil<std::chrono::milliseconds>(requestDeadline_ - start));
      http_.reset(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                               static_cast<int>(slice.count()), nullptr));
      if (http_) {
        httpSetTimeout(http_.get(), kWaitSliceSeconds, onTimeout, this);
        return answers();
      }
      // Refused before the slice was out: nothing listens there.
      if (std::chrono::steady_clock::now() < start + slice) return false;
      if (mustEnd_ && mustEnd_()) {
        ended_ = true;
        return false;
      }
    }
  }

  // libcups gives the spooler a fixed second to take each request of its own, in a wait
  // that hears no end request. A first request whose answer is awaited in the slices
  // that do hear one (OPTIONS, which any HTTP server answers) makes sure the spooler is
  // answering before those requests go out.
  bool answers() {
    nextRequest();
    if (httpOptions(http_.get(), "*") != 0) return false;
    http_status_t status = HTTP_STATUS_CONTINUE;
    while (status == HTTP_STATUS_CONTINUE)
      status = httpUpdate(http_.get());
    httpFlush(http_.get());
    return status != HTTP_STATUS_ERROR;
  }

  // What a request that came back empty-handed means: a wait given up, or otherwise.
  SpoolerOutcome waitFailure(SpoolerOutcome otherwise) const {
    if (ended_) return SpoolerOutcome::Ended;
    if (timedOut_) return SpoolerOutcome::NoAnswer;
    return otherwise;
  }

  // The document did not get through: dropping the connection drops the request with
  // it, and no job was made.
  SpoolerOutcome abandon() {
    const SpoolerOutcome outcome = waitFailure(SpoolerOutcome::Refused);
    close();
    return outcome;
  }

  void close() { http_.reset(); }

  std::chrono::milliseconds answerTimeout_;
  std::chrono::milliseconds submissionTimeout_;
  std::function<bool()> mustEnd_;
  cups::Connection http_;
  SteadyTime exchangeDeadline_{};
  SteadyTime requestDeadline_{};
  bool timedOut_ = false;
  bool ended_ = false;
};

}  // namespace

std::unique_ptr<SpoolerConnection> makeCupsSpoolerConnection(
    std::chrono::milliseconds answerTimeout, std::chrono::milliseconds submissionTimeout) {
  return std::make_unique<CupsSpoolerConnection>(answerTimeout, submissionTimeout);
}

}  // namespace beam
