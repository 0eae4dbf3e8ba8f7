// The real printer port against a real spooler: a private cupsd, or a socket that stays
// silent, or none at all.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/cups/cups_spooler_connection.h"
#include "print_back_end/spooler_back_end.h"
#include "support/private_spooler.h"
#include "support/temporary_directory.h"

namespace beam {
namespace {

using testing::PrivateSpooler;
using testing::TemporaryDirectory;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Whether the socket now listens at the path, for a peer that stands in for the spooler.
bool listenAt(int listener, const fs::path& socketPath) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, socketPath.c_str(), sizeof(address.sun_path) - 1);
  return bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
         listen(listener, 4) == 0;
}

bool failed(PrinterStatus s) {
  return s != PrinterStatus::Ready && s != PrinterStatus::PaperLow;
}

// What a stand-in peer has read of one HTTP request: its head, up to the blank line
// that ends it, or as much as came before the peer gave up.
struct RequestHead {
  std::string text;
  bool whole = false;
};

// Reads a request's head from the client, waiting at most `wait` for each part of it.
RequestHead readRequestHead(int client, std::chrono::milliseconds wait) {
  std::string request;
  char buffer[512];
  while (request.find("\r\n\r\n") == std::string::npos) {
    pollfd readable{client, POLLIN, 0};
    const ssize_t got = poll(&readable, 1, static_cast<int>(wait.count())) > 0
                            ? recv(client, buffer, sizeof buffer, 0)
                            : -1;
    if (got <= 0) return {request, false};
    request.append(buffer, static_cast<std::size_t>(got));
  }
  return {request.substr(0, request.find("\r\n\r\n")), true};
}

// libcups reads CUPS_SERVER once per thread and keeps it, so every port these tests make
// lives and dies on a thread of its own, after the test has pointed CUPS_SERVER where it
// wants.
template <typename Body>
void onFreshThread(Body&& body) {
  std::thread thread(std::forward<Body>(body));
  thread.join();
}

// Sends the bytes as one report, each as the report's own code, which a raw queue gets
// as it is; returns the first failure (at its start, at a byte or
// at its end), or the status of its end. Without an end the report is handed over cut
// short, as after a stop in the middle of a listing.
PrinterStatus printReport(std::string_view bytes, bool end = true) {
  PrinterStatus status = PrinterStatus::Ready;
  onFreshThread([&] {
    SpoolerPrinterPort port(makeSpoolerBackEnd);
    port.initialise();
    status = port.beginReport();
    for (std::size_t i = 0; i < bytes.size() && !failed(status); ++i)
      status = port.writeCode(static_cast<std::uint8_t>(bytes[i]));
    if (end && !failed(status)) status = port.endReport();
    if (!end) port.handOverCutShort();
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
    SpoolerPrinterPort port(makeSpoolerBackEnd);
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

// Peers that keep the program waiting. The kernel completes connections to a listening
// socket by itself, so a listener that never reads takes the connection and never
// answers; one whose queue of connections is full never takes the connection at all; the
// third answers the first request, as a spooler would, then reads the next in gulps far
// apart and never answers it: each piece is taken in time, the whole far too slowly.
enum class Deafness { TakesNothing, TakesNoConnection, TakesTheDocumentSlowly };

class DeafSpooler {
 public:
  explicit DeafSpooler(Deafness deafness, const fs::path& socketPath) {
    if (deafness == Deafness::TakesNoConnection) {
      listener_ = socket(AF_INET, SOCK_STREAM, 0);
      sockaddr_in address{};
      address.sin_family = AF_INET;
      address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      socklen_t length = sizeof address;
      if (bind(listener_, reinterpret_cast<const sockaddr*>(&address), length) != 0 ||
          listen(listener_, 0) != 0 ||
          getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        return;
      }
      // The one connection the queue holds; every later one waits to be taken.
      held_ = socket(AF_INET, SOCK_STREAM, 0);
      if (connect(held_, reinterpret_cast<const sockaddr*>(&address), length) != 0) return;
      server_ = "127.0.0.1:" + std::to_string(ntohs(address.sin_port));
      return;
    }
    listener_ = socket(AF_UNIX, SOCK_STREAM, 0);
    if (!listenAt(listener_, socketPath)) return;
    server_ = socketPath.string();
    if (deafness == Deafness::TakesTheDocumentSlowly) {
      reader_ = std::thread([this] { readInGulps(); });
    }
  }
  ~DeafSpooler() {
    stop_ = true;
    if (reader_.joinable()) reader_.join();
    for (int fd : {held_, listener_})
      if (fd >= 0) close(fd);
  }

  DeafSpooler(const DeafSpooler&) = delete;
  DeafSpooler& operator=(const DeafSpooler&) = delete;

  // What CUPS_SERVER is to name; empty when the peer could not be set up.
  const std::string& server() const { return server_; }

 private:
  // Each connection taken has its first request answered, as a spooler would, and then
  // one gulp of 64 KB read every half second.
  void readInGulps() {
    std::vector<int> clients;
    std::vector<char> gulp(64 * 1024);
    while (!stop_) {
      pollfd listening{listener_, POLLIN, 0};
      if (poll(&listening, 1, 0) > 0) {
        const int client = accept(listener_, nullptr, nullptr);
        if (client >= 0 && answerFirstRequest(client)) clients.push_back(client);
      }
      for (int client : clients)
        recv(client, gulp.data(), gulp.size(), MSG_DONTWAIT);
      std::this_thread::sleep_for(500ms);
    }
    for (int client : clients)
      close(client);
  }

  static bool answerFirstRequest(int client) {
    if (!readRequestHead(client, 2000ms).whole) {
      close(client);
      return false;
    }
    constexpr std::string_view kAnswer = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n";
    return send(client, kAnswer.data(), kAnswer.size(), MSG_NOSIGNAL) ==
           static_cast<ssize_t>(kAnswer.size());
  }

  int listener_ = -1;
  int held_ = -1;
  std::string server_;
  std::thread reader_;
  std::atomic<bool> stop_ = false;
};

using Elapsed = std::chrono::duration<double>;

// The time an action takes, in seconds.
template <typename Action>
double secondsFor(Action&& action) {
  const auto start = std::chrono::steady_clock::now();
  action();
  return Elapsed(std::chrono::steady_clock::now() - start).count();
}

// Short bounds, so that the bounds themselves are seen at work in little time.
constexpr std::chrono::milliseconds kAnswerBound = 1000ms;
constexpr std::chrono::milliseconds kHandOverBound = 2500ms;

// The port the program uses, with those bounds and its end request after endAfter.
std::unique_ptr<SpoolerPrinterPort> portWithShortBounds(
    std::optional<std::chrono::milliseconds> endAfter = std::nullopt) {
  auto port = std::make_unique<SpoolerPrinterPort>(
      makeCupsSpoolerConnection(kAnswerBound, kHandOverBound), PageRenderer{});
  if (endAfter) {
    const auto end = std::chrono::steady_clock::now() + *endAfter;
    port->watchForEnd([end] { return std::chrono::steady_clock::now() >= end; });
  }
  return port;
}

class DeafSpoolerTest : public ::testing::TestWithParam<Deafness> {
 protected:
  void SetUp() override {
    unsetenv("PRINTER");
    unsetenv("LPDEST");
    peer_.emplace(GetParam(), directory_.socket());
    ASSERT_FALSE(peer_->server().empty()) << "the peer could not be set up";
    setenv("CUPS_SERVER", peer_->server().c_str(), 1);
  }

  TemporaryDirectory directory_{"beam-socket"};
  std::optional<DeafSpooler> peer_;
};

INSTANTIATE_TEST_SUITE_P(Peers, DeafSpoolerTest,
                         ::testing::Values(Deafness::TakesNothing, Deafness::TakesNoConnection),
                         [](const ::testing::TestParamInfo<Deafness>& info) {
                           return info.param == Deafness::TakesNothing ? "TakesNothing"
                                                                       : "TakesNoConnection";
                         });

TEST_P(DeafSpoolerTest, TheLookAtTheDestinationTimesOutAtItsBound) {
  PrinterStatus status = PrinterStatus::Ready;
  double seconds = 0;
  onFreshThread([&] {
    auto port = portWithShortBounds();
    seconds = secondsFor([&] { status = port->beginReport(); });
  });
  EXPECT_EQ(status, PrinterStatus::TimeOut);
  EXPECT_GE(seconds, Elapsed(kAnswerBound).count() - 0.05);
  EXPECT_LT(seconds, Elapsed(kAnswerBound).count() + 1.0);
}

// An end request (a signal, the terminal gone) is heard within a second however the
// spooler keeps the program waiting; the port gives up as though it had timed out.
TEST_P(DeafSpoolerTest, AnEndRequestCutsTheWaitShort) {
  PrinterStatus status = PrinterStatus::Ready;
  double seconds = 0;
  onFreshThread([&] {
    SpoolerPrinterPort port(makeSpoolerBackEnd);
    const auto end = std::chrono::steady_clock::now() + 300ms;
    port.watchForEnd([end] { return std::chrono::steady_clock::now() >= end; });
    seconds = secondsFor([&] { status = port.beginReport(); });
  });
  EXPECT_EQ(status, PrinterStatus::TimeOut);
  EXPECT_LT(seconds, 1.0);
}

// A peer that answers every request it is sent with an empty 200 and keeps the request
// heads, each connection closed after one request; it gives up after a few seconds.
class RecordingPeer {
 public:
  explicit RecordingPeer(const fs::path& socketPath) {
    listener_ = socket(AF_UNIX, SOCK_STREAM, 0);
    if (!listenAt(listener_, socketPath)) return;
    thread_ = std::thread([this] { serve(); });
  }
  ~RecordingPeer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) close(listener_);
  }
  RecordingPeer(const RecordingPeer&) = delete;
  RecordingPeer& operator=(const RecordingPeer&) = delete;

  std::vector<std::string> heads() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    return heads_;
  }

 private:
  void serve() {
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (!stop_ && std::chrono::steady_clock::now() < end) {
      pollfd listening{listener_, POLLIN, 0};
      if (poll(&listening, 1, 50) <= 0) continue;
      const int client = accept(listener_, nullptr, nullptr);
      if (client < 0) continue;
      heads_.push_back(readRequestHead(client, 1000ms).text);
      constexpr std::string_view kAnswer =
          "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
      send(client, kAnswer.data(), kAnswer.size(), MSG_NOSIGNAL);
      close(client);
    }
  }

  int listener_ = -1;
  std::thread thread_;
  std::atomic<bool> stop_ = false;
  std::vector<std::string> heads_;
};

// An HTTP/1.1 server turns away a request without Host (cupsd answers 400 Bad Request):
// the program's own first request, the probe, carries one as libcups' requests do.
TEST(SpoolerProbeTest, EveryRequestCarriesAHost) {
  const TemporaryDirectory directory("beam-socket");
  RecordingPeer peer(directory.socket());
  setenv("CUPS_SERVER", directory.socket().c_str(), 1);
  unsetenv("PRINTER");
  unsetenv("LPDEST");
  onFreshThread([&] {
    auto port = portWithShortBounds();
    port->beginReport();
  });
  const std::vector<std::string> heads = peer.heads();
  ASSERT_FALSE(heads.empty());
  EXPECT_TRUE(heads.front().starts_with("OPTIONS ")) << heads.front();
  for (const std::string& head : heads)
    EXPECT_NE(head.find("\r\nHost: "), std::string::npos) << head;
}

TEST(DeafSpoolerHandOverTest, TheWholeHandOverIsBoundedThoughEachPieceIsTakenInTime) {
  const TemporaryDirectory directory("beam-socket");
  const DeafSpooler peer(Deafness::TakesTheDocumentSlowly, directory.socket());
  ASSERT_FALSE(peer.server().empty());
  setenv("CUPS_SERVER", peer.server().c_str(), 1);
  SpoolerOutcome outcome = SpoolerOutcome::Done;
  double seconds = 0;
  onFreshThread([&] {
    auto connection = makeCupsSpoolerConnection(kAnswerBound, kHandOverBound);
    Destination destination;
    destination.name = "beam";
    destination.raw = true;
    const std::string document(4 * 1024 * 1024, 'X');
    std::string whatBecame;
    seconds = secondsFor([&] {
      outcome = connection->submit(destination, document, DocumentFormat::Raw, whatBecame);
    });
  });
  EXPECT_EQ(outcome, SpoolerOutcome::NoAnswer);
  EXPECT_GE(seconds, Elapsed(kHandOverBound).count() - 0.05);
  EXPECT_LT(seconds, Elapsed(kHandOverBound).count() + 1.0);
}

}  // namespace
}  // namespace beam
