#include "platform/cups/cups_spooler_connection.h"

#include <cups/cups.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
// A queue of CUPS' own that forwards its jobs to a queue on another server.
constexpr std::string_view kRemoteMakeAndModel = "Remote Printer";
// The user's choice of document, a destination option in the CUPS convention
// (lpoptions -p NAME -o beam-headings-output=raw|pdf); it wins over the guess.
constexpr const char* kOutputOption = "beam-headings-output";

// Options of a destination that describe the printer rather than ask anything of a job.
bool describesThePrinter(std::string_view name) {
  constexpr std::string_view kPrefixes[] = {
      "printer-", "marker-", "member-", "device-uri", "auth-info-required", kOutputOption};
  for (std::string_view prefix : kPrefixes) {
    if (name.substr(0, prefix.size()) == prefix) return true;
  }
  return false;
}

// libcups sets SIGPIPE to be ignored once it connects, and a write to a spooler that went
// away raises one. During an exchange SIGPIPE is held back; afterwards the program's own
// handling of it is put back, the spooler's own is dropped (its write failed, and that
// failure is reported), and one sent from outside is let through as it came.
class PipeSignalHeld {
 public:
  PipeSignalHeld() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    ::sigaction(SIGPIPE, nullptr, &disposition_);
    ::pthread_sigmask(SIG_BLOCK, &pipe_, &maskBefore_);
  }
  ~PipeSignalHeld() {
    sentFromOutside();
    ::sigaction(SIGPIPE, &disposition_, nullptr);
    ::pthread_sigmask(SIG_SETMASK, &maskBefore_, nullptr);
    if (fromOutside_) ::raise(SIGPIPE);  // delivered once the mask is as it was
  }
  PipeSignalHeld(const PipeSignalHeld&) = delete;
  PipeSignalHeld& operator=(const PipeSignalHeld&) = delete;

  // Takes the pending SIGPIPEs; true once one of them came from another process.
  bool sentFromOutside() {
    siginfo_t info{};
    const timespec now{};
    while (::sigtimedwait(&pipe_, &info, &now) == SIGPIPE) {
      if (info.si_code != SI_USER || info.si_pid != ::getpid()) fromOutside_ = true;
    }
    return fromOutside_;
  }

 private:
  sigset_t pipe_{};
  sigset_t maskBefore_{};
  struct sigaction disposition_ {};
  bool fromOutside_ = false;
};

// A printer's attribute as a string; empty when it has none.
std::string_view attributeText(ipp_t* response, const char* name) {
  ipp_attribute_t* attribute = ippFindAttribute(response, name, IPP_TAG_ZERO);
  const char* text = attribute != nullptr ? ippGetString(attribute, 0, nullptr) : nullptr;
  return text != nullptr ? text : "";
}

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
    PipeSignalHeld pipeSignal;
    pipeSignal_ = &pipeSignal;
    const SpoolerOutcome outcome = lookAtDestination(destination);
    pipeSignal_ = nullptr;
    return outcome;
  }

  SpoolerOutcome submit(const Destination& destination, std::string_view document,
                        DocumentFormat format) override {
    PipeSignalHeld pipeSignal;
    pipeSignal_ = &pipeSignal;
    const SpoolerOutcome outcome = handOver(destination, document, format);
    pipeSignal_ = nullptr;
    return outcome;
  }

 private:
  SpoolerOutcome lookAtDestination(Destination& destination) {
    beginExchange(answerTimeout_);
    if (!connect()) return waitFailure(SpoolerOutcome::Unreachable);
    nextRequest();
    const cups::Destinations found(cupsGetNamedDest(http_.get(), nullptr, nullptr));
    cups_dest_t* dest = found.get();
    if (dest == nullptr) {
      const SpoolerOutcome outcome = waitFailure(SpoolerOutcome::NoDestination);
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
    destination.jobOptions.clear();
    for (int i = 0; i < dest->num_options; ++i) {
      const cups_option_t& each = dest->options[i];
      if (!describesThePrinter(each.name))
        destination.jobOptions.emplace_back(each.name, each.value);
    }
    SpoolerOutcome outcome = SpoolerOutcome::Done;
    const std::string_view chosen = option(kOutputOption);
    if (chosen == "raw" || chosen == "pdf") {
      destination.raw = chosen == "raw";
    } else {
      destination.raw = printsRaw(dest, option("printer-make-and-model"));
      if (ended_ || timedOut_) outcome = waitFailure(SpoolerOutcome::Done);
    }
    destination.defaultMedia.clear();
    destination.takesPdf = true;
    if (!destination.raw && outcome == SpoolerOutcome::Done) {
      nextRequest();
      const cups::DestinationInfo info(cupsCopyDestInfo(http_.get(), dest));
      cups_size_t size{};
      if (const std::string_view chosenMedia = option("media"); !chosenMedia.empty()) {
        destination.defaultMedia = chosenMedia;
      } else if (info && cupsGetDestMediaDefault(http_.get(), dest, info.get(), 0, &size)) {
        destination.defaultMedia = size.media;
      }
      // document-format-supported lists what the spooler can turn into what the printer
      // takes. A destination that says nothing of itself is given the benefit of the
      // doubt, and still prints on the usual size.
      if (info) {
        destination.takesPdf = cupsCheckDestSupported(http_.get(), dest, info.get(),
                                                      "document-format", CUPS_FORMAT_PDF) != 0;
      } else {
        outcome = waitFailure(SpoolerOutcome::Done);
      }
    }
    close();
    return outcome;
  }

  // Whether what finally prints takes raw bytes: a raw queue; a class whose members all
  // are; a queue forwarding to a raw queue on another server, by that queue's own word.
  bool printsRaw(cups_dest_t* dest, std::string_view makeAndModel) {
    if (makeAndModel == kRawMakeAndModel) return true;
    const char* type = cupsGetOption("printer-type", dest->num_options, dest->options);
    const long typeBits = type != nullptr ? std::strtol(type, nullptr, 10) : 0;
    if ((typeBits & CUPS_PRINTER_CLASS) != 0) return membersPrintRaw(dest->name);
    if (makeAndModel == kRemoteMakeAndModel) {
      const char* device = cupsGetOption("device-uri", dest->num_options, dest->options);
      return device != nullptr && remoteQueueIsRaw(device);
    }
    return false;
  }

  // One Get-Printer-Attributes request on the open connection, bounded as every other.
  cups::Message printerAttributes(const char* printerUri, const char* resource,
                                  const std::vector<const char*>& names) {
    cups::Message request(ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES));
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printerUri);
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    ippAddStrings(request.get(), IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  static_cast<int>(names.size()), nullptr, names.data());
    nextRequest();
    // cupsDoRequest takes the request and frees it.
    cups::Message response(cupsDoRequest(http_.get(), request.release(), resource));
    if (!response || ippGetStatusCode(response.get()) > IPP_STATUS_OK_EVENTS_COMPLETE)
      return nullptr;
    return response;
  }

  std::string localUri(std::string_view collection, std::string_view name) const {
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/%.*s/%.*s", static_cast<int>(collection.size()), collection.data(),
                     static_cast<int>(name.size()), name.data());
    return uri;
  }

  bool membersPrintRaw(const char* className) {
    const cups::Message members =
        printerAttributes(localUri("classes", className).c_str(), "/", {"member-names"});
    ipp_attribute_t* names =
        members ? ippFindAttribute(members.get(), "member-names", IPP_TAG_NAME) : nullptr;
    const int count = names != nullptr ? ippGetCount(names) : 0;
    if (count == 0) return false;
    for (int i = 0; i < count; ++i) {
      const char* member = ippGetString(names, i, nullptr);
      if (member == nullptr) return false;
      const cups::Message attributes =
          printerAttributes(localUri("printers", member).c_str(), "/", {"printer-make-and-model"});
      if (!attributes ||
          attributeText(attributes.get(), "printer-make-and-model") != kRawMakeAndModel) {
        return false;
      }
    }
    return true;
  }

  // The other server is asked on a bounded connection of its own; the spooler's stays open.
  bool remoteQueueIsRaw(const char* deviceUri) {
    char scheme[32];
    char user[256];
    char host[256];
    char resource[1024];
    int port = 0;
    if (httpSeparateURI(HTTP_URI_CODING_ALL, deviceUri, scheme, sizeof scheme, user, sizeof user,
                        host, sizeof host, &port, resource, sizeof resource) < HTTP_URI_STATUS_OK) {
      return false;
    }
    const std::string_view kind = scheme;
    if (kind != "ipp" && kind != "ipps" && kind != "http" && kind != "https") return false;
    cups::Connection spooler = std::move(http_);
    const http_encryption_t encryption =
        kind == "ipps" || kind == "https" ? HTTP_ENCRYPTION_ALWAYS : HTTP_ENCRYPTION_IF_REQUESTED;
    bool raw = false;
    if (connectTo(host, port, encryption)) {
      const cups::Message attributes =
          printerAttributes(deviceUri, resource, {"printer-make-and-model"});
      raw = attributes &&
            attributeText(attributes.get(), "printer-make-and-model") == kRawMakeAndModel;
    }
    http_ = std::move(spooler);
    return raw;
  }

  SpoolerOutcome handOver(const Destination& destination, std::string_view document,
                          DocumentFormat format) {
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
    // The user's options, in the groups the spooler expects them in.
    cups_option_t* options = nullptr;
    int optionCount = 0;
    for (const auto& [name, value] : destination.jobOptions)
      optionCount = cupsAddOption(name.c_str(), value.c_str(), optionCount, &options);
    cupsEncodeOptions2(request.get(), optionCount, options, IPP_TAG_OPERATION);
    cupsEncodeOptions2(request.get(), optionCount, options, IPP_TAG_JOB);
    cupsFreeOptions(optionCount, options);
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

  static int onTimeout(http_t* /*http*/, void* self) {
    return static_cast<CupsSpoolerConnection*>(self)->keepWaiting() ? 1 : 0;
  }

  bool keepWaiting() {
    if ((pipeSignal_ != nullptr && pipeSignal_->sentFromOutside()) || (mustEnd_ && mustEnd_())) {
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
  bool connect() { return connectTo(cupsServer(), ippPort(), cupsEncryption()); }

  bool connectTo(const char* host, int port, http_encryption_t encryption) {
    nextRequest();
    for (;;) {
      const SteadyTime start = std::chrono::steady_clock::now();
      if (start >= requestDeadline_) {
        timedOut_ = true;
        return false;
      }
      const auto slice = std::min<std::chrono::milliseconds>(
          kConnectSlice, std::chrono::ceil<std::chrono::milliseconds>(requestDeadline_ - start));
      http_.reset(httpConnect2(host, port, nullptr, AF_UNSPEC, encryption, 1,
                               static_cast<int>(slice.count()), nullptr));
      if (http_) {
        httpSetTimeout(http_.get(), kWaitSliceSeconds, onTimeout, this);
        return answers();
      }
      // Refused before the slice was out: nothing listens there.
      if (std::chrono::steady_clock::now() < start + slice) return false;
      if (!keepWaiting()) return false;
    }
  }

  // libcups gives the spooler a fixed second to take each request of its own, in a wait
  // that hears no end request. A first request whose answer is awaited in the slices
  // that do hear one (OPTIONS, which any HTTP server answers) makes sure the spooler is
  // answering before those requests go out.
  bool answers() {
    nextRequest();
    // An HTTP/1.1 server turns a request without Host away, and libcups would then open
    // connections of its own for the requests after it.
    char host[256];
    httpClearFields(http_.get());
    httpSetField(http_.get(), HTTP_FIELD_HOST, httpGetHostname(http_.get(), host, sizeof host));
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
  PipeSignalHeld* pipeSignal_ = nullptr;  // during an exchange
};

}  // namespace

std::unique_ptr<SpoolerConnection> makeCupsSpoolerConnection(
    std::chrono::milliseconds answerTimeout, std::chrono::milliseconds submissionTimeout) {
  return std::make_unique<CupsSpoolerConnection>(answerTimeout, submissionTimeout);
}

}  // namespace beam
