// Which document each kind of destination gets, and what goes with it, against private
// spoolers: raw wherever the printer at the end is raw, the user's options on the job,
// and the destinations that cannot print the report found before any of it is kept.
#include <stdlib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "print_back_end/spooler_back_end.h"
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
PrinterStatus printReport(std::string_view bytes) {
  PrinterStatus status = PrinterStatus::Ready;
  std::thread([&] {
    SpoolerPrinterPort port(makeSpoolerBackEnd);
    status = port.beginReport();
    for (std::size_t i = 0; i < bytes.size() && !failed(status); ++i)
      status = port.writeCode(static_cast<std::uint8_t>(bytes[i]));
    if (!failed(status)) status = port.endReport();
  }).join();
  return status;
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
