// The real printer port against a real spooler: a private cupsd, or a socket that stays
// silent, or none at all.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "console/printer/cups_printer_port.h"
#include "support/private_spooler.h"
#include "support/temporary_directory.h"

namespace beam {
namespace {

using testing::PrivateSpooler;
using testing::TemporaryDirectory;
namespace fs = std::filesystem;

bool failed(PrinterStatus s) {
  return s != PrinterStatus::Ready && s != PrinterStatus::PaperLow;
}

// libcups reads CUPS_SERVER once per thread and keeps it, so every port these tests make
// lives and dies on a thread of its own, after the test has pointed CUPS_SERVER where it
// wants.
template <typename Body>
void onFreshThread(Body&& body) {
  std::thread thread(std::forward<Body>(body));
  thread.join();
}

// Sends the bytes as one report; returns the first failure (at its start, at a byte or
// at its end), or the status of its end. Without an end the port goes with the report
// still open, as at a stop in the middle of a listing.
PrinterStatus printReport(std::string_view bytes, bool end = true) {
  PrinterStatus status = PrinterStatus::Ready;
  onFreshThread([&] {
    CupsPrinterPort port;
    port.initialise();
    status = port.beginReport();
    for (std::size_t i = 0; i < bytes.size() && !failed(status); ++i)
      status = port.write(static_cast<std::uint8_t>(bytes[i]));
    if (end && !failed(status)) status = port.endReport();
  });
  return status;
}

class SpoolerPrintingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!PrivateSpooler::installed()) GTEST_SKIP() << PrivateSpooler::kCupsd << " is not installed";
  }

  // Starts a private spooler and points this process's clients at it.
  bool startSpooler(const PrivateSpooler::Options& options = {}) {
    spooler_.emplace(options);
    if (!spooler_->running()) {
      ADD_FAILURE() << spooler_->problem();
      return false;
    }
    spooler_->exportServer();
    return true;
  }

  PrivateSpooler& spooler() { return *spooler_; }

 private:
  std::optional<PrivateSpooler> spooler_;
};

TEST_F(SpoolerPrintingTest, BytesArriveUnchanged) {
  ASSERT_TRUE(startSpooler());
  std::string everyByte;
  for (int b = 0; b < 256; ++b)
    everyByte.push_back(static_cast<char>(b));
  // A report's frame: start line, title line in control bytes, a row, page change.
  const std::string reportLike =
      "\x8F\r\n\x9B\x8E"
      "BEAM HEADINGS FOR W1AW\x9B\r\n"
      "VK     AUSTRALIA             12   192  10123\r\n\x8C\r\n";
  for (const std::string& bytes : {everyByte, reportLike}) {
    const PrinterStatus status = printReport(bytes);
    EXPECT_EQ(status, PrinterStatus::Ready);
  }
  ASSERT_TRUE(spooler().waitUntilAllJobsDone());
  const auto jobs = spooler().capturedJobs();
  ASSERT_EQ(jobs.size(), 2U);
  EXPECT_EQ(jobs.begin()->second, everyByte);
  EXPECT_EQ(jobs.rbegin()->second, reportLike);
}

TEST_F(SpoolerPrintingTest, ARejectingQueueIsADeviceFault) {
  ASSERT_TRUE(startSpooler());
  ASSERT_TRUE(spooler().rejectJobs(PrivateSpooler::kDefaultQueue));
  const PrinterStatus status = printReport("ROW\r\n");
  EXPECT_EQ(status, PrinterStatus::Fault);
  EXPECT_TRUE(spooler().jobIds(PrivateSpooler::Jobs::NotCompleted).empty());
}

TEST_F(SpoolerPrintingTest, MediaEmptyIsOutOfPaper) {
  ASSERT_TRUE(startSpooler());
  ASSERT_TRUE(spooler().setStateReasons(PrivateSpooler::kDefaultQueue, "media-empty"));
  const PrinterStatus status = printReport("ROW\r\n");
  EXPECT_EQ(status, PrinterStatus::OutOfPaper);
  // Nothing was queued to print once paper is back.
  EXPECT_TRUE(spooler().jobIds(PrivateSpooler::Jobs::NotCompleted).empty());
  EXPECT_TRUE(spooler().jobIds(PrivateSpooler::Jobs::Completed).empty());
}

TEST_F(SpoolerPrintingTest, NoDefaultDestinationIsUnavailable) {
  ASSERT_TRUE(startSpooler());
  ASSERT_TRUE(spooler().removeQueue(PrivateSpooler::kDefaultQueue));
  const PrinterStatus status = printReport("ROW\r\n");
  EXPECT_EQ(status, PrinterStatus::Unavailable);
}

TEST_F(SpoolerPrintingTest, AReportCutShortPrintsWhatWasSent) {
  ASSERT_TRUE(startSpooler());
  const PrinterStatus status = printReport("\x8F\r\nFIRST ROW\r\nSEC", /*end=*/false);
  EXPECT_FALSE(failed(status));
  ASSERT_TRUE(spooler().waitUntilAllJobsDone());
  const auto jobs = spooler().capturedJobs();
  ASSERT_EQ(jobs.size(), 1U);
  EXPECT_EQ(jobs.begin()->second, "\x8F\r\nFIRST ROW\r\nSEC");
}

// A spooler that will not take the whole document: a fault, and no job is made at all,
// so none waits in the queue for a document that never comes.
TEST_F(SpoolerPrintingTest, ADocumentTheSpoolerWillNotTakeLeavesNoJob) {
  PrivateSpooler::Options options;
  options.maxRequestSize = 2048;
  ASSERT_TRUE(startSpooler(options));
  const PrinterStatus status = printReport(std::string(64 * 1024, 'X'));
  EXPECT_EQ(status, PrinterStatus::Fault);
  ASSERT_TRUE(spooler().waitUntilAllJobsDone());
  EXPECT_TRUE(spooler().jobIds(PrivateSpooler::Jobs::NotCompleted).empty());
  EXPECT_TRUE(spooler().capturedJobs().empty());
}

// A spooler gone in mid-report costs the listing nothing; the report has nowhere to go
// at its end.
TEST_F(SpoolerPrintingTest, ASpoolerThatDiesInMidReportIsGoneAtTheEnd) {
  ASSERT_TRUE(startSpooler());
  PrinterStatus status = PrinterStatus::Ready;
  PrinterStatus atEnd = PrinterStatus::Ready;
  onFreshThread([&] {
    CupsPrinterPort port;
    port.beginReport();
    for (char c : std::string_view("FIRST ROW\r\n"))
      port.write(static_cast<std::uint8_t>(c));
    spooler().crash();
    for (int i = 0; i < 100 && !failed(status); ++i)
      status = port.write('X');
    atEnd = port.endReport();
  });
  EXPECT_EQ(status, PrinterStatus::Ready);
  EXPECT_EQ(atEnd, PrinterStatus::Unavailable);
}

class SpoolerAbsentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("CUPS_SERVER", directory_.socket().c_str(), 1);
    unsetenv("PRINTER");
    unsetenv("LPDEST");
  }
  TemporaryDirectory directory_{"beam-socket"};
};

TEST_F(SpoolerAbsentTest, NoSpoolerIsUnavailable) {
  const PrinterStatus status = printReport("ROW\r\n");
  EXPECT_EQ(status, PrinterStatus::Unavailable);
}

// The kernel completes connections to a listening socket by itself, so a listener that
// never reads is a spooler that takes the connection and never answers.
TEST_F(SpoolerAbsentTest, ASilentSpoolerTimesOut) {
  const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, directory_.socket().c_str(), sizeof(address.sun_path) - 1);
  ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
  ASSERT_EQ(listen(listener, 4), 0);
  const PrinterStatus status = printReport("ROW\r\n");
  close(listener);
  EXPECT_EQ(status, PrinterStatus::TimeOut);
}

}  // namespace
}  // namespace beam
