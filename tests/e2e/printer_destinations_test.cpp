// Which document each kind of destination gets, and what goes with it, against private
// spoolers: raw wherever the printer at the end is raw, the user's options on the job,
// and the destinations that cannot print the report found before any of it is kept.
#include <stdlib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "print_back_end/spooler_back_end.h"
#include "printing/spooler_bounds.h"
#include "support/private_spooler.h"
#include "support/process.h"
#include "support/temporary_directory.h"

namespace beam {
namespace {

using testing::PrivateSpooler;
using testing::TemporaryDirectory;
namespace fs = std::filesystem;

bool failed(PrinterStatus s) {
  return s != PrinterStatus::Ready && s != PrinterStatus::PaperLow;
}

// The report's frame and every byte value, all written as the report's own codes: a raw
// printer gets them as they are.
std::string rawReport() {
  std::string bytes = "\x8F\r\n\x9B\x8E      BEAM HEADINGS FOR W1AW\x9B\r\n\x8C\r\n";
  for (int b = 0; b < 256; ++b)
    bytes.push_back(static_cast<char>(b));
  return bytes + "\r\n\x8C\r\n";
}

// libcups reads CUPS_SERVER and the user's options once per thread: each report is
// printed on a thread of its own, through the port the program uses.
// The lines the port leaves for after the terminal is given back go to notes.
PrinterStatus printReport(std::string_view bytes, std::vector<std::string>* notes = nullptr) {
  PrinterStatus status = PrinterStatus::Ready;
  std::thread([&] {
    SpoolerPrinterPort port(makeSpoolerBackEnd);
    status = port.beginReport();
    for (std::size_t i = 0; i < bytes.size() && !failed(status); ++i)
      status = port.writeCode(static_cast<std::uint8_t>(bytes[i]));
    if (!failed(status)) status = port.endReport();
    if (notes != nullptr) *notes = port.notes();
  }).join();
  return status;
}

// The one note a report left, or a failure.
std::string onlyNote(const std::vector<std::string>& notes) {
  EXPECT_EQ(notes.size(), 1u) << ::testing::PrintToString(notes);
  return notes.empty() ? "" : notes.front();
}

bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// Another spooler on a loopback port, for queues to forward to.
PrivateSpooler::Options onLoopback() {
  PrivateSpooler::Options options;
  options.loopbackPort = PrivateSpooler::freeLoopbackPort();
  return options;
}

std::string classUri(const PrivateSpooler& server, std::string_view className) {
  std::string uri = server.loopbackUri(className);
  return uri.replace(uri.find("/printers/"), 10, "/classes/");
}

// The size of the first page of a PDF, as pdfinfo gives it ("595.276 x 841.89 pts (A4)").
std::string pageSizeOf(const std::string& pdf) {
  TemporaryDirectory scratch("beam-pdf");
  const fs::path file = scratch.path() / "job.pdf";
  std::ofstream(file, std::ios::binary) << pdf;
  const testing::ProcessResult info = testing::runProcess({"pdfinfo", file.string()});
  const std::size_t at = info.output.find("Page size:");
  if (at == std::string::npos) return info.output;
  const std::size_t from = info.output.find_first_not_of(' ', at + 10);
  return info.output.substr(from, info.output.find('\n', from) - from);
}

class PrinterDestinationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!PrivateSpooler::installed()) GTEST_SKIP() << PrivateSpooler::kCupsd << " is missing";
    spooler_.emplace();
    ASSERT_TRUE(spooler_->running()) << spooler_->problem();
    spooler_->exportServer();
    // The user's own lpoptions live here, and nowhere else.
    previousHome_ =
        getenv("HOME") != nullptr ? std::optional<std::string>(getenv("HOME")) : std::nullopt;
    setenv("HOME", home_.path().c_str(), 1);
    fs::create_directories(home_.path() / ".cups");
  }
  void TearDown() override {
    if (previousHome_) setenv("HOME", previousHome_->c_str(), 1);
  }

  void writeLpoptions(std::string_view lines) {
    std::ofstream(home_.path() / ".cups" / "lpoptions") << lines;
  }

  // The one job the spooler printed, and what its backend was told of it.
  std::pair<std::string, std::string> onlyJob(PrivateSpooler& spooler) {
    EXPECT_TRUE(spooler.waitUntilAllJobsDone());
    const auto jobs = spooler.capturedJobs();
    EXPECT_EQ(jobs.size(), 1u);
    if (jobs.size() != 1) return {};
    return {jobs.begin()->second, spooler.capturedOptions(jobs.begin()->first).value_or("")};
  }

  PrivateSpooler& spooler() { return *spooler_; }

 private:
  std::optional<PrivateSpooler> spooler_;
  TemporaryDirectory home_{"beam-home"};
  std::optional<std::string> previousHome_;
};

TEST_F(PrinterDestinationsTest, AClassOfRawPrintersGetsTheBytes) {
  ASSERT_TRUE(spooler().addToClass("rawclass", PrivateSpooler::kDefaultQueue));
  ASSERT_TRUE(spooler().setDefault("rawclass"));
  EXPECT_EQ(printReport(rawReport()), PrinterStatus::Ready);
  EXPECT_EQ(onlyJob(spooler()).first, rawReport());
}

TEST_F(PrinterDestinationsTest, AClassWithADriverQueueGetsPages) {
  ASSERT_TRUE(spooler().addPdfQueue("pdf"));
  ASSERT_TRUE(spooler().addToClass("mixed", PrivateSpooler::kDefaultQueue));
  ASSERT_TRUE(spooler().addToClass("mixed", "pdf"));
  ASSERT_TRUE(spooler().setDefault("mixed"));
  EXPECT_EQ(printReport("ROW\r\n"), PrinterStatus::Ready);
  EXPECT_TRUE(onlyJob(spooler()).first.starts_with("%PDF-"));
}

// A -> B -> C, each on a server of its own: raw all the way to C's raw queue.
TEST_F(PrinterDestinationsTest, AChainOfForwardsToARawQueueGetsTheBytes) {
  PrivateSpooler far(onLoopback());
  PrivateSpooler middle(onLoopback());
  ASSERT_TRUE(far.running()) << far.problem();
  ASSERT_TRUE(middle.running()) << middle.problem();
  ASSERT_TRUE(middle.addForwardingQueue("onward", far.loopbackUri(PrivateSpooler::kDefaultQueue)));
  ASSERT_TRUE(spooler().addForwardingQueue("chain", middle.loopbackUri("onward")));
  ASSERT_TRUE(spooler().setDefault("chain"));
  std::vector<std::string> notes;
  EXPECT_EQ(printReport(rawReport(), &notes), PrinterStatus::Ready);
  EXPECT_TRUE(spooler().waitUntilAllJobsDone());
  EXPECT_TRUE(middle.waitUntilAllJobsDone());
  EXPECT_EQ(onlyJob(far).first, rawReport());
  EXPECT_TRUE(contains(onlyNote(notes), "job chain-")) << ::testing::PrintToString(notes);
}

TEST_F(PrinterDestinationsTest, AForwardToAClassOfRawQueuesOnAnotherServerGetsTheBytes) {
  PrivateSpooler far(onLoopback());
  ASSERT_TRUE(far.running()) << far.problem();
  ASSERT_TRUE(far.addQueue("second"));
  ASSERT_TRUE(far.addToClass("raws", PrivateSpooler::kDefaultQueue));
  ASSERT_TRUE(far.addToClass("raws", "second"));
  ASSERT_TRUE(spooler().addForwardingQueue("toclass", classUri(far, "raws")));
  ASSERT_TRUE(spooler().setDefault("toclass"));
  EXPECT_EQ(printReport(rawReport()), PrinterStatus::Ready);
  EXPECT_TRUE(spooler().waitUntilAllJobsDone());
  EXPECT_EQ(onlyJob(far).first, rawReport());
}

TEST_F(PrinterDestinationsTest, AClassWhoseMemberForwardsToARawQueueGetsTheBytes) {
  PrivateSpooler far(onLoopback());
  ASSERT_TRUE(far.running()) << far.problem();
  ASSERT_TRUE(
      spooler().addForwardingQueue("viaremote", far.loopbackUri(PrivateSpooler::kDefaultQueue)));
  ASSERT_TRUE(spooler().addToClass("forwards", "viaremote"));
  ASSERT_TRUE(spooler().setDefault("forwards"));
  EXPECT_EQ(printReport(rawReport()), PrinterStatus::Ready);
  EXPECT_TRUE(spooler().waitUntilAllJobsDone());
  EXPECT_EQ(onlyJob(far).first, rawReport());
}

// The far end cannot be asked: no guess, nothing queued, and a line that names the queue
// and the way out.
TEST_F(PrinterDestinationsTest, AForwardWhoseFarServerIsDownIsUnavailableAtTheStart) {
  PrivateSpooler far(onLoopback());
  ASSERT_TRUE(far.running()) << far.problem();
  ASSERT_TRUE(
      spooler().addForwardingQueue("faraway", far.loopbackUri(PrivateSpooler::kDefaultQueue)));
  ASSERT_TRUE(spooler().setDefault("faraway"));
  far.crash();
  std::vector<std::string> notes;
  EXPECT_EQ(printReport(rawReport(), &notes), PrinterStatus::Unavailable);
  const std::string note = onlyNote(notes);
  EXPECT_TRUE(contains(note, "faraway")) << note;
  EXPECT_TRUE(contains(note, "lpoptions -p faraway -o beam-headings-output=raw")) << note;
  EXPECT_TRUE(contains(note, "beam-headings-output=pdf")) << note;
  EXPECT_TRUE(spooler().jobIds(PrivateSpooler::Jobs::NotCompleted).empty());
  EXPECT_TRUE(spooler().jobIds(PrivateSpooler::Jobs::Completed).empty());

  // The user's choice needs no answer from the far end.
  writeLpoptions("Dest faraway beam-headings-output=raw\n");
  EXPECT_EQ(printReport(rawReport()), PrinterStatus::Ready);
}

// A far server that takes the connection and never answers holds the start line no
// longer than the look at the destination's bound.
TEST_F(PrinterDestinationsTest, AForwardWhoseFarServerHangsIsUnavailableWithinTheBound) {
  PrivateSpooler far(onLoopback());
  ASSERT_TRUE(far.running()) << far.problem();
  ASSERT_TRUE(
      spooler().addForwardingQueue("faraway", far.loopbackUri(PrivateSpooler::kDefaultQueue)));
  ASSERT_TRUE(spooler().setDefault("faraway"));
  far.hang();
  std::vector<std::string> notes;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(printReport(rawReport(), &notes), PrinterStatus::Unavailable);
  EXPECT_LT(std::chrono::steady_clock::now() - start,
            kSpoolerAnswerTimeout + std::chrono::seconds(1));
  EXPECT_TRUE(contains(onlyNote(notes), "did not answer in time"))
      << ::testing::PrintToString(notes);
  far.resume();
}

TEST_F(PrinterDestinationsTest, AChoiceOfDocumentThatIsNeitherRawNorPdfIsAFault) {
  const struct {
    const char* value;
    PrinterStatus status;
  } cases[] = {{"foo", PrinterStatus::Fault},
               {"", PrinterStatus::Ready},
               {"RAW", PrinterStatus::Ready},
               {"Pdf", PrinterStatus::Ready},
               {"raw,pdf", PrinterStatus::Fault}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    writeLpoptions("Dest beam beam-headings-output=" + std::string(c.value) + "\n");
    std::vector<std::string> notes;
    EXPECT_EQ(printReport("ROW\r\n", &notes), c.status);
    if (c.status == PrinterStatus::Fault) {
      const std::string note = onlyNote(notes);
      EXPECT_TRUE(contains(note, "beam-headings-output=" + std::string(c.value))) << note;
      EXPECT_TRUE(contains(note, "=raw")) << note;
      EXPECT_TRUE(contains(note, "=pdf")) << note;
    }
  }
  ASSERT_TRUE(spooler().waitUntilAllJobsDone());
  EXPECT_EQ(spooler().capturedJobs().size(), 3u);
}

// An option the spooler would refuse the job for stops the report before its first row,
// with the reason.
TEST_F(PrinterDestinationsTest, AnOptionTheSpoolerRefusesIsAFaultAtTheStart) {
  writeLpoptions("Dest beam copies=0\n");
  std::vector<std::string> notes;
  PrinterStatus atStart = PrinterStatus::Ready;
  std::thread([&] {
    SpoolerPrinterPort port(makeSpoolerBackEnd);
    atStart = port.beginReport();
    notes = port.notes();
  }).join();
  EXPECT_EQ(atStart, PrinterStatus::Fault);
  const std::string note = onlyNote(notes);
  EXPECT_TRUE(contains(note, "copies=0")) << note;
  EXPECT_TRUE(spooler().jobIds(PrivateSpooler::Jobs::Completed).empty());
}

// Every report that reached the spooler says what became of its job.
TEST_F(PrinterDestinationsTest, TheJobLineSaysWhatBecameOfTheJob) {
  std::vector<std::string> notes;
  ASSERT_EQ(printReport("ROW\r\n", &notes), PrinterStatus::Ready);
  const std::string waiting = onlyNote(notes);
  EXPECT_TRUE(waiting.starts_with("job beam-1 ")) << waiting;

  writeLpoptions("Dest beam job-hold-until=indefinite\n");
  ASSERT_EQ(printReport("ROW\r\n", &notes), PrinterStatus::Ready);
  const std::string held = onlyNote(notes);
  EXPECT_TRUE(held.starts_with("job beam-2 is held")) << held;
  EXPECT_TRUE(contains(held, "lp -i beam-2 -H resume")) << held;

  writeLpoptions("");
  ASSERT_EQ(spooler().runClient({"cupsdisable", "-r", "paper jam in tray 2", "beam"}), 0);
  ASSERT_EQ(printReport("ROW\r\n", &notes), PrinterStatus::Ready);
  const std::string stopped = onlyNote(notes);
  EXPECT_TRUE(stopped.starts_with("job beam-3 waits: beam is stopped")) << stopped;
  EXPECT_TRUE(contains(stopped, "paper jam in tray 2")) << stopped;
}

TEST_F(PrinterDestinationsTest, AQueueForwardingToARawQueueOnAnotherServerGetsTheBytes) {
  PrivateSpooler::Options options;
  options.loopbackPort = PrivateSpooler::freeLoopbackPort();
  ASSERT_NE(options.loopbackPort, 0);
  PrivateSpooler server(options);
  ASSERT_TRUE(server.running()) << server.problem();
  ASSERT_TRUE(
      spooler().addForwardingQueue("viaremote", server.loopbackUri(PrivateSpooler::kDefaultQueue)));
  ASSERT_TRUE(spooler().setDefault("viaremote"));
  EXPECT_EQ(printReport(rawReport()), PrinterStatus::Ready);
  EXPECT_TRUE(spooler().waitUntilAllJobsDone());
  EXPECT_EQ(onlyJob(server).first, rawReport());
}

// The user's destination options, as lpoptions writes them, win over the guess.
TEST_F(PrinterDestinationsTest, TheUsersChoiceOfDocumentWins) {
  ASSERT_TRUE(spooler().addPdfQueue("pdf"));
  writeLpoptions("Dest beam beam-headings-output=pdf\nDest pdf beam-headings-output=raw\n");
  EXPECT_EQ(printReport("ROW\r\n"), PrinterStatus::Ready);
  EXPECT_TRUE(onlyJob(spooler()).first.starts_with("%PDF-"));

  ASSERT_TRUE(spooler().setDefault("pdf"));
  EXPECT_EQ(printReport(rawReport()), PrinterStatus::Ready);
  ASSERT_TRUE(spooler().waitUntilAllJobsDone());
  const auto jobs = spooler().capturedJobs();
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_EQ(jobs.rbegin()->second, rawReport());
}

// The user's media, else the user's page size, else the queue's default, each sized by
// the spooler: pages of that size.
TEST_F(PrinterDestinationsTest, PagesAreOnTheSheetTheJobPrintsOn) {
  const struct {
    const char* name;
    const char* queueDefault;
    const char* lpoptions;
    const char* pageSize;
  } cases[] = {
      {"queue default", "Letter", "", "612 x 792 pts (letter)"},
      {"media=A4", "Letter", "media=A4", "595.276 x 841.89 pts (A4)"},
      {"PageSize=A4", "Letter", "PageSize=A4", "595.276 x 841.89 pts (A4)"},
      {"queue defaulting to A4", "A4", "", "595.276 x 841.89 pts (A4)"},
      {"media=na_legal_8.5x14in", "A4", "media=na_legal_8.5x14in", "612 x 1008 pts"},
      {"media=iso_a5_148x210mm", "Letter", "media=iso_a5_148x210mm", "419.528 x 595.276 pts"},
      {"media unknown to the spooler", "A4", "media=no-such-sheet", "595.276 x 841.89 pts (A4)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(spooler().addPdfQueue("pdf", c.queueDefault));
    ASSERT_TRUE(spooler().setDefault("pdf"));
    writeLpoptions(std::string("Dest pdf ") + c.lpoptions + "\n");
    EXPECT_EQ(printReport("ROW\r\n"), PrinterStatus::Ready);
    ASSERT_TRUE(spooler().waitUntilAllJobsDone());
    const auto jobs = spooler().capturedJobs();
    ASSERT_FALSE(jobs.empty());
    EXPECT_EQ(pageSizeOf(jobs.rbegin()->second), c.pageSize);
  }
}

// What lpadmin -o PageSize=A4 leaves: the queue's media-default is A4.
TEST_F(PrinterDestinationsTest, AQueueSetToA4ByItsAdministratorGetsA4Pages) {
  ASSERT_TRUE(spooler().addPdfQueue("pdf", "Letter"));
  ASSERT_EQ(spooler().runClient({"lpadmin", "-p", "pdf", "-o", "PageSize=A4"}), 0);
  ASSERT_TRUE(spooler().setDefault("pdf"));
  EXPECT_EQ(printReport("ROW\r\n"), PrinterStatus::Ready);
  EXPECT_EQ(pageSizeOf(onlyJob(spooler()).first), "595.276 x 841.89 pts (A4)");
}

TEST_F(PrinterDestinationsTest, TheUsersPrintOptionsGoWithTheJob) {
  ASSERT_TRUE(spooler().addPdfQueue("pdf", "Letter"));
  ASSERT_TRUE(spooler().setDefault("pdf"));
  writeLpoptions("Dest pdf media=iso_a4_210x297mm sides=two-sided-long-edge copies=2\n");
  EXPECT_EQ(printReport("ROW\r\n"), PrinterStatus::Ready);
  const auto [document, options] = onlyJob(spooler());
  EXPECT_NE(options.find("copies=2\n"), std::string::npos) << options;
  EXPECT_NE(options.find("media=iso_a4_210x297mm"), std::string::npos) << options;
  EXPECT_NE(options.find("sides=two-sided-long-edge"), std::string::npos) << options;
  // The pages are drawn on the paper the job prints on.
  TemporaryDirectory scratch("beam-pdf");
  const fs::path file = scratch.path() / "job.pdf";
  std::ofstream(file, std::ios::binary) << document;
  const testing::ProcessResult info = testing::runProcess({"pdfinfo", file.string()});
  EXPECT_NE(info.output.find("(A4)"), std::string::npos) << info.output;
}

TEST_F(PrinterDestinationsTest, ADestinationThatTakesNoPdfStopsAtTheStart) {
  ASSERT_TRUE(spooler().addDriverQueue("textonly", "Letter", "text/plain"));
  ASSERT_TRUE(spooler().setDefault("textonly"));
  PrinterStatus atStart = PrinterStatus::Ready;
  std::thread([&] {
    SpoolerPrinterPort port(makeSpoolerBackEnd);
    atStart = port.beginReport();
  }).join();
  EXPECT_EQ(atStart, PrinterStatus::Fault);
  EXPECT_TRUE(spooler().jobIds(PrivateSpooler::Jobs::NotCompleted).empty());
  EXPECT_TRUE(spooler().jobIds(PrivateSpooler::Jobs::Completed).empty());
}

// Every request the program makes is one the spooler takes: none is turned away for a
// missing Host field.
TEST_F(PrinterDestinationsTest, TheSpoolerTakesEveryRequest) {
  ASSERT_TRUE(spooler().addPdfQueue("pdf"));
  ASSERT_TRUE(spooler().setDefault("pdf"));
  EXPECT_EQ(printReport("ROW\r\n"), PrinterStatus::Ready);
  onlyJob(spooler());
  std::ifstream errors(spooler().errorLog());
  const std::string errorLog{std::istreambuf_iterator<char>(errors), {}};
  EXPECT_EQ(errorLog.find("Bad Request"), std::string::npos) << errorLog;
  EXPECT_EQ(errorLog.find("Missing Host"), std::string::npos) << errorLog;
  std::ifstream access(spooler().errorLog().parent_path() / "access_log");
  const std::string accessLog{std::istreambuf_iterator<char>(access), {}};
  EXPECT_EQ(accessLog.find("\" 400 "), std::string::npos) << accessLog;
}

}  // namespace
}  // namespace beam
