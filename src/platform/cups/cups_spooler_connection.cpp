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
#include "printing/paper.h"
#include "printing/printer_chain.h"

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
                        DocumentFormat format, std::string& whatBecame) override {
    PipeSignalHeld pipeSignal;
    pipeSignal_ = &pipeSignal;
    const SpoolerOutcome outcome = handOver(destination, document, format, whatBecame);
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
    const SpoolerOutcome outcome = describe(dest, destination);
    close();
    return outcome;
  }

  // What the destination takes, the sheet, the job's options checked and the printers at
  // the end, each found before the first row.
  SpoolerOutcome describe(cups_dest_t* dest, Destination& destination) {
    const auto option = [dest](const char* name) -> std::string_view {
      const char* value = cupsGetOption(name, dest->num_options, dest->options);
      return value != nullptr ? value : "";
    };
    const std::string queue = destination.name;
    const std::string_view chosen = option(kOutputOption);
    if (!chosen.empty() && !equalInAnyCase(chosen, "raw") && !equalInAnyCase(chosen, "pdf")) {
      destination.problem = std::string(kOutputOption) + "=" + std::string(chosen) + " on " +
                            queue + " is neither raw nor pdf: " + chooseOutput(queue);
      return SpoolerOutcome::Refused;
    }
    nextRequest();
    const cups::DestinationInfo info(cupsCopyDestInfo(http_.get(), dest));
    if (!info && (ended_ || timedOut_)) return waitFailure(SpoolerOutcome::Done);
    // document-format-supported lists what the spooler can turn into what the printer
    // takes. A destination that says nothing of itself is given the benefit of the
    // doubt, and prints on the usual size.
    destination.takesPdf = !info || cupsCheckDestSupported(http_.get(), dest, info.get(),
                                                           "document-format", CUPS_FORMAT_PDF) != 0;
    destination.paper = paperOf(dest, info.get(), option("media"), option("PageSize"));
    if (info) {
      if (std::string refusal = refusedOption(dest, info.get(), destination.jobOptions);
          !refusal.empty()) {
        destination.problem = queue + " refuses " + refusal;
        return SpoolerOutcome::Refused;
      }
    }
    if (std::string refusal = validated(queue, destination.jobOptions); !refusal.empty()) {
      if (ended_ || timedOut_) return waitFailure(SpoolerOutcome::Refused);
      destination.problem = queue + " refuses the job: " + refusal;
      return SpoolerOutcome::Refused;
    }
    if (!chosen.empty()) {
      destination.raw = equalInAnyCase(chosen, "raw");
      return SpoolerOutcome::Done;
    }
    const long type = std::strtol(std::string(option("printer-type")).c_str(), nullptr, 10);
    const ChainEnd end =
        followChain(localUri((type & CUPS_PRINTER_CLASS) != 0 ? "classes" : "printers", queue),
                    [this](std::string_view uri) { return askStep(uri); });
    farServers_.clear();
    if (ended_) return SpoolerOutcome::Ended;
    if (end.kind == ChainEnd::Kind::Unknown) {
      destination.problem = "cannot tell whether the printer at the end of " + queue +
                            " takes raw bytes (" + end.problem + "); " + chooseOutput(queue);
      return SpoolerOutcome::Unreachable;
    }
    destination.raw = end.kind == ChainEnd::Kind::Raw;
    return SpoolerOutcome::Done;
  }

  static std::string chooseOutput(std::string_view queue) {
    const std::string set = "lpoptions -p " + std::string(queue) + " -o " + kOutputOption;
    return "choose with " + set + "=raw (a printer that takes the bytes as they are) or " + set +
           "=pdf (pages)";
  }

  // The sheet of the first media name libcups can size: the user's media, the user's
  // page size, the destination's default; the report's own sheet when none says.
  Paper paperOf(cups_dest_t* dest, cups_dinfo_t* info, std::string_view media,
                std::string_view pageSize) {
    for (std::string_view names : {media, pageSize}) {
      // A media value may name a source or a type after the size: "A4,tray-1".
      while (!names.empty()) {
        const std::size_t comma = names.find(',');
        const std::string name(names.substr(0, comma));
        names = comma == std::string_view::npos ? std::string_view{} : names.substr(comma + 1);
        if (std::optional<Paper> paper = sizeOf(dest, info, name)) return *paper;
      }
    }
    if (info != nullptr) {
      // cupsGetDestMediaDefault reads only the options, and takes Letter for a default.
      nextRequest();
      ipp_attribute_t* media = cupsFindDestDefault(http_.get(), dest, info, "media");
      const char* name = media != nullptr ? ippGetString(media, 0, nullptr) : nullptr;
      if (name != nullptr) {
        if (std::optional<Paper> paper = sizeOf(dest, info, name)) return *paper;
      }
    }
    return kReportPaper;
  }

  // A standard name is its standard size (a driver's A4 may be a point off); any other
  // is what the destination says of it.
  std::optional<Paper> sizeOf(cups_dest_t* dest, cups_dinfo_t* info, const std::string& name) {
    if (name.empty()) return std::nullopt;
    const pwg_media_t* known = pwgMediaForPWG(name.c_str());
    if (known == nullptr) known = pwgMediaForLegacy(name.c_str());
    if (known == nullptr) known = pwgMediaForPPD(name.c_str());
    if (known != nullptr && known->width > 0 && known->length > 0)
      return paperOfHundredthsOfMm(known->width, known->length);
    cups_size_t size{};
    if (info != nullptr) {
      nextRequest();
      if (cupsGetDestMediaByName(http_.get(), dest, info, name.c_str(), CUPS_MEDIA_FLAGS_DEFAULT,
                                 &size) &&
          size.width > 0 && size.length > 0) {
        return paperOfHundredthsOfMm(size.width, size.length);
      }
    }
    return std::nullopt;
  }

  // The options whose values the spooler refuses a job for when the destination does
  // not list them, though it lets them through a validation; the first refused, as
  // "NAME=VALUE (what it takes)".
  std::string refusedOption(cups_dest_t* dest, cups_dinfo_t* info,
                            const std::vector<std::pair<std::string, std::string>>& options) {
    constexpr std::string_view kCheckedOptions[] = {"copies", "number-up"};
    for (const auto& [name, value] : options) {
      if (std::find(std::begin(kCheckedOptions), std::end(kCheckedOptions), name) ==
          std::end(kCheckedOptions)) {
        continue;
      }
      ipp_attribute_t* supported = cupsFindDestSupported(http_.get(), dest, info, name.c_str());
      if (supported == nullptr ||
          cupsCheckDestSupported(http_.get(), dest, info, name.c_str(), value.c_str()) != 0) {
        continue;
      }
      char values[256];
      ippAttributeString(supported, values, sizeof values);
      return name + "=" + value + " (it takes " + values + ")";
    }
    return {};
  }

  // Validate-Job with the job's options: empty when the spooler would take the job, else
  // its reason.
  std::string validated(const std::string& queue,
                        const std::vector<std::pair<std::string, std::string>>& options) {
    cups::Message request(ippNewRequest(IPP_OP_VALIDATE_JOB));
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 localUri("printers", queue).c_str());
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, kJobTitle);
    encodeOptions(request.get(), options);
    nextRequest();
    const cups::Message response(
        cupsDoRequest(http_.get(), request.release(), ("/printers/" + queue).c_str()));
    if (!response) return ended_ || timedOut_ ? "no answer" : cupsLastErrorString();
    const ipp_status_t status = ippGetStatusCode(response.get());
    // A spooler that does not validate leaves it to the job.
    if (status <= IPP_STATUS_OK_EVENTS_COMPLETE ||
        status == IPP_STATUS_ERROR_OPERATION_NOT_SUPPORTED) {
      return {};
    }
    const std::string_view message = attributeText(response.get(), "status-message");
    return message.empty() ? ippErrorString(status) : std::string(message);
  }

  static void encodeOptions(ipp_t* request,
                            const std::vector<std::pair<std::string, std::string>>& options) {
    // The user's options, in the groups the spooler expects them in.
    cups_option_t* encoded = nullptr;
    int count = 0;
    for (const auto& [name, value] : options)
      count = cupsAddOption(name.c_str(), value.c_str(), count, &encoded);
    cupsEncodeOptions2(request, count, encoded, IPP_TAG_OPERATION);
    cupsEncodeOptions2(request, count, encoded, IPP_TAG_JOB);
    cupsFreeOptions(count, encoded);
  }

  // One queue of the chain, asked of its own server: the program's spooler for its own
  // queues, a connection of the program's own to any other, each request bounded.
  ChainAnswer askStep(std::string_view uri) {
    char scheme[32];
    char user[256];
    char host[256];
    char resource[1024];
    int port = 0;
    const std::string text(uri);
    if (httpSeparateURI(HTTP_URI_CODING_ALL, text.c_str(), scheme, sizeof scheme, user, sizeof user,
                        host, sizeof host, &port, resource, sizeof resource) < HTTP_URI_STATUS_OK) {
      return {std::nullopt, "not a printer address"};
    }
    const std::string_view kind = scheme;
    if (kind != "ipp" && kind != "ipps" && kind != "http" && kind != "https")
      return {std::nullopt, "not a printer address"};
    http_t* server = serverFor(host, port, kind == "ipps" || kind == "https");
    const std::string where = std::string(host) + ":" + std::to_string(port);
    if (server == nullptr) {
      if (ended_) return {std::nullopt, "ended"};
      return {std::nullopt, timedOut_ ? "the server at " + where + " did not answer in time"
                                      : "the server at " + where + " cannot be reached"};
    }
    timedOut_ = false;
    std::string refusal;
    const cups::Message answer = printerAttributes(
        server, text.c_str(), resource,
        {"printer-type", "printer-make-and-model", "device-uri", "member-names"}, &refusal);
    if (!answer) {
      return {std::nullopt, timedOut_ ? "the server at " + where + " did not answer in time"
                                      : "the server at " + where + " says " + refusal};
    }
    ipp_attribute_t* typeAttribute = ippFindAttribute(answer.get(), "printer-type", IPP_TAG_ENUM);
    const int type = typeAttribute != nullptr ? ippGetInteger(typeAttribute, 0) : 0;
    ChainStep step;
    if ((type & CUPS_PRINTER_CLASS) != 0) {
      step.kind = ChainStep::Kind::Class;
      ipp_attribute_t* names = ippFindAttribute(answer.get(), "member-names", IPP_TAG_NAME);
      for (int i = 0; names != nullptr && i < ippGetCount(names); ++i) {
        const char* member = ippGetString(names, i, nullptr);
        if (member == nullptr) continue;
        // On the server the class was asked of, as that server was reached.
        char memberUri[HTTP_MAX_URI];
        httpAssembleURIf(HTTP_URI_CODING_ALL, memberUri, sizeof memberUri, scheme, nullptr, host,
                         port, "/printers/%s", member);
        step.next.emplace_back(memberUri);
      }
      return {step, {}};
    }
    const std::string_view makeAndModel = attributeText(answer.get(), "printer-make-and-model");
    if (makeAndModel != kRawMakeAndModel && makeAndModel != kRemoteMakeAndModel) {
      step.kind = ChainStep::Kind::ConvertingPrinter;
      return {step, {}};
    }
    // No driver: where its bytes go, unchanged, decides.
    const std::string_view device = attributeText(answer.get(), "device-uri");
    const std::string_view deviceScheme = device.substr(0, device.find(':'));
    if (deviceScheme == "ipp" || deviceScheme == "ipps" || deviceScheme == "http" ||
        deviceScheme == "https") {
      step.kind = ChainStep::Kind::Forward;
      step.next.emplace_back(device);
    } else if (!device.empty() || makeAndModel == kRawMakeAndModel) {
      step.kind = ChainStep::Kind::RawPrinter;
    } else {
      return {std::nullopt, "the server at " + where + " does not say where the queue sends jobs"};
    }
    return {step, {}};
  }

  // The program's spooler for its own address, else a connection opened for the walk and
  // kept until it ends; nullptr when the server cannot be reached.
  http_t* serverFor(const char* host, int port, bool encrypted) {
    if (std::string_view(host) == "localhost" && port == ippPort()) return http_.get();
    const std::string key = std::string(encrypted ? "s:" : ":") + host + ":" + std::to_string(port);
    for (auto& [name, connection] : farServers_) {
      if (name == key) return connection.get();
    }
    if (ended_) return nullptr;
    cups::Connection connection = openConnection(
        host, port, encrypted ? HTTP_ENCRYPTION_ALWAYS : HTTP_ENCRYPTION_IF_REQUESTED);
    if (!connection) return nullptr;
    farServers_.emplace_back(key, std::move(connection));
    return farServers_.back().second.get();
  }

  // One Get-Printer-Attributes request on an open connection, bounded as every other.
  cups::Message printerAttributes(http_t* server, const char* printerUri, const char* resource,
                                  const std::vector<const char*>& names,
                                  std::string* refusal = nullptr) {
    cups::Message request(ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES));
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printerUri);
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    ippAddStrings(request.get(), IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  static_cast<int>(names.size()), nullptr, names.data());
    nextRequest();
    // cupsDoRequest takes the request and frees it.
    cups::Message response(cupsDoRequest(server, request.release(), resource));
    if (!response || ippGetStatusCode(response.get()) > IPP_STATUS_OK_EVENTS_COMPLETE) {
      if (refusal != nullptr) *refusal = cupsLastErrorString();
      return nullptr;
    }
    return response;
  }

  std::string localUri(std::string_view collection, std::string_view name) const {
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/%.*s/%.*s", static_cast<int>(collection.size()), collection.data(),
                     static_cast<int>(name.size()), name.data());
    return uri;
  }

  SpoolerOutcome handOver(const Destination& destination, std::string_view document,
                          DocumentFormat format, std::string& whatBecame) {
    beginExchange(submissionTimeout_);
    if (!connect()) {
      const SpoolerOutcome outcome = waitFailure(SpoolerOutcome::Unreachable);
      whatBecame = notHandedOver(destination.name, outcome, "");
      return outcome;
    }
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
    encodeOptions(request.get(), destination.jobOptions);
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
    if (status != HTTP_STATUS_CONTINUE || httpFlushWrite(http_.get()) < 0) {
      return abandon(destination.name, whatBecame, "");
    }
    nextRequest();
    const cups::Message response(cupsGetResponse(http_.get(), resource.c_str()));
    const bool accepted =
        response && ippGetStatusCode(response.get()) <= IPP_STATUS_OK_EVENTS_COMPLETE;
    if (!accepted) {
      const std::string_view message =
          response ? attributeText(response.get(), "status-message") : "";
      return abandon(destination.name, whatBecame,
                     message.empty() ? std::string(cupsLastErrorString()) : std::string(message));
    }
    whatBecame = jobLine(destination.name, response.get(), uri, resource.c_str());
    close();
    return SpoolerOutcome::Done;
  }

  // The job as the spooler took it: its number, and whether it prints, waits, is held or
  // waits on a stopped queue, and why.
  std::string jobLine(const std::string& queue, ipp_t* response, const char* printerUri,
                      const char* resource) {
    ipp_attribute_t* id = ippFindAttribute(response, "job-id", IPP_TAG_INTEGER);
    ipp_attribute_t* state = ippFindAttribute(response, "job-state", IPP_TAG_ENUM);
    ipp_attribute_t* reasons = ippFindAttribute(response, "job-state-reasons", IPP_TAG_KEYWORD);
    char reasonText[512] = "";
    if (reasons != nullptr) ippAttributeString(reasons, reasonText, sizeof reasonText);
    const std::string why = reasonText;
    const std::string number =
        queue + "-" + std::to_string(id != nullptr ? ippGetInteger(id, 0) : 0);
    const std::string job = "job " + number;
    switch (state != nullptr ? static_cast<ipp_jstate_t>(ippGetInteger(state, 0))
                             : IPP_JSTATE_PENDING) {
      case IPP_JSTATE_PENDING:
        if (std::optional<std::string> stopped = stopReason(printerUri, resource)) {
          return job + " waits: " + queue + " is stopped" + *stopped + " (cupsenable " + queue +
                 " starts it)";
        }
        return job + " waits to print";
      case IPP_JSTATE_HELD:
        return job + " is held (" + why + "; lp -i " + number + " -H resume releases it)";
      case IPP_JSTATE_PROCESSING:
        return job + " is printing";
      case IPP_JSTATE_STOPPED:
        return job + " has stopped (" + why + ")";
      case IPP_JSTATE_CANCELED:
        return job + " was cancelled";
      case IPP_JSTATE_ABORTED:
        return job + " was aborted (" + why + ")";
      case IPP_JSTATE_COMPLETED:
        return job + " is printed";
    }
    return job + " is with the spooler";
  }

  // For a stopped queue the reason it gives, as ", REASON" (empty when it gives none);
  // nothing for a queue that is not stopped, or when the spooler does not say.
  std::optional<std::string> stopReason(const char* printerUri, const char* resource) {
    const cups::Message answer = printerAttributes(http_.get(), printerUri, resource,
                                                   {"printer-state", "printer-state-message"});
    ipp_attribute_t* state =
        answer ? ippFindAttribute(answer.get(), "printer-state", IPP_TAG_ENUM) : nullptr;
    if (state == nullptr || ippGetInteger(state, 0) != IPP_PSTATE_STOPPED) return std::nullopt;
    const std::string_view message = attributeText(answer.get(), "printer-state-message");
    return message.empty() ? std::string() : ", " + std::string(message);
  }

  // One line for a report the spooler did not take.
  static std::string notHandedOver(const std::string& queue, SpoolerOutcome outcome,
                                   const std::string& reason) {
    switch (outcome) {
      case SpoolerOutcome::Ended:
        return {};
      case SpoolerOutcome::NoAnswer:
        return "the spooler did not answer in time; the report was not printed";
      case SpoolerOutcome::Unreachable:
      case SpoolerOutcome::NoDestination:
        return "no spooler took the report; it was not printed";
      case SpoolerOutcome::Refused:
      case SpoolerOutcome::Done:
        break;
    }
    return queue + " refused the report" + (reason.empty() ? "" : ": " + reason) +
           "; it was not printed";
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
  bool connect() {
    http_ = openConnection(cupsServer(), ippPort(), cupsEncryption());
    return static_cast<bool>(http_);
  }

  cups::Connection openConnection(const char* host, int port, http_encryption_t encryption) {
    nextRequest();
    for (;;) {
      const SteadyTime start = std::chrono::steady_clock::now();
      if (start >= requestDeadline_) {
        timedOut_ = true;
        return nullptr;
      }
      const auto slice = std::min<std::chrono::milliseconds>(
          kConnectSlice, std::chrono::ceil<std::chrono::milliseconds>(requestDeadline_ - start));
      cups::Connection connection(httpConnect2(host, port, nullptr, AF_UNSPEC, encryption, 1,
                                               static_cast<int>(slice.count()), nullptr));
      if (connection) {
        httpSetTimeout(connection.get(), kWaitSliceSeconds, onTimeout, this);
        if (!answers(connection.get())) return nullptr;
        return connection;
      }
      // Refused before the slice was out: nothing listens there.
      if (std::chrono::steady_clock::now() < start + slice) return nullptr;
      if (!keepWaiting()) return nullptr;
    }
  }

  // libcups gives the spooler a fixed second to take each request of its own, in a wait
  // that hears no end request. A first request whose answer is awaited in the slices
  // that do hear one (OPTIONS, which any HTTP server answers) makes sure the spooler is
  // answering before those requests go out.
  bool answers(http_t* server) {
    nextRequest();
    // An HTTP/1.1 server turns a request without Host away, and libcups would then open
    // connections of its own for the requests after it.
    char host[256];
    httpClearFields(server);
    httpSetField(server, HTTP_FIELD_HOST, httpGetHostname(server, host, sizeof host));
    if (httpOptions(server, "*") != 0) return false;
    http_status_t status = HTTP_STATUS_CONTINUE;
    while (status == HTTP_STATUS_CONTINUE)
      status = httpUpdate(server);
    httpFlush(server);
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
  SpoolerOutcome abandon(const std::string& queue, std::string& whatBecame,
                         const std::string& reason) {
    const SpoolerOutcome outcome = waitFailure(SpoolerOutcome::Refused);
    whatBecame = notHandedOver(queue, outcome, reason);
    close();
    return outcome;
  }

  void close() {
    farServers_.clear();
    http_.reset();
  }

  std::chrono::milliseconds answerTimeout_;
  std::chrono::milliseconds submissionTimeout_;
  std::function<bool()> mustEnd_;
  cups::Connection http_;
  // The other servers a chain of queues led to, while it is followed.
  std::vector<std::pair<std::string, cups::Connection>> farServers_;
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
