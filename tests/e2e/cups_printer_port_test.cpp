// The port's mapping of spooler outcomes onto printer status, against a scripted spooler.
#include "console/printer/cups_printer_port.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace beam {
namespace {

// What the scripted spooler was asked, kept by the test so that it outlives the port.
struct SpoolerLog {
  std::string calls;  // one letter a call: o(pen) s(tart) f(inish) c(ancel); bytes in `sent`
  std::string sent;
};

// The defaults describe a spooler on which everything succeeds, so a test sets only the fields for
// the outcome it is about.
struct Script {
  SpoolerOutcome open = SpoolerOutcome::Done;
  MediaCondition media = MediaCondition::Loaded;
  SpoolerOutcome start = SpoolerOutcome::Done;
  std::optional<std::size_t> failByte;  // index, counted over all reports
  SpoolerOutcome byteFailure = SpoolerOutcome::Refused;
  SpoolerOutcome finish = SpoolerOutcome::Done;
};

class ScriptedSpooler final : public SpoolerConnection {
 public:
  ScriptedSpooler(Script script, SpoolerLog& log) : script_(script), log_(log) {}

  SpoolerOutcome open() override {
    log_.calls += 'o';
    return script_.open;
  }
  MediaCondition media() const override { return script_.media; }
  SpoolerOutcome startJob() override {
    log_.calls += 's';
    return script_.start;
  }
  SpoolerOutcome sendByte(std::uint8_t byte) override {
    // Bytes are counted only when a failure is scripted, and the failing byte is not logged: with
    // index 2, "ABCD" leaves "AB" in `sent`. The counter then moves past the index, so a later
    // byte would be accepted. A port that forgot its failure would be caught by that.
    if (script_.failByte && bytes_++ == *script_.failByte) return script_.byteFailure;
    log_.sent.push_back(static_cast<char>(byte));
    return SpoolerOutcome::Done;
  }
  SpoolerOutcome finishJob() override {
    log_.calls += 'f';
    return script_.finish;
  }
  void cancelJob() override { log_.calls += 'c'; }

 private:
  Script script_;
  // Refers to the fixture's log, which has to outlive the port that owns this spooler; the tests
  // read it after port.reset().
  SpoolerLog& log_;
  std::size_t bytes_ = 0;
};

struct PortTest : ::testing::Test {
  SpoolerLog log;

  std::unique_ptr<CupsPrinterPort> makePort(Script script) {
    return std::make_unique<CupsPrinterPort>(std::make_unique<ScriptedSpooler>(script, log));
  }

  // Writes the text, stopping at the first failure; returns the status of the last byte.
  static PrinterStatus writeAll(CupsPrinterPort& port, std::string_view text) {
    PrinterStatus status = PrinterStatus::Ready;
    for (char c : text) {
      status = port.write(static_cast<std::uint8_t>(c));
      if (status != PrinterStatus::Ready && status != PrinterStatus::PaperLow) break;
    }
    return status;
  }
};

// Compares the underlying numbers, so a mismatch is reported as two integers.
void expectStatus(PrinterStatus actual, PrinterStatus expected) {
  EXPECT_EQ(static_cast<int>(actual), static_cast<int>(expected));
}

// Neither initialise(), endReport() nor destruction may open a connection; the first written byte
// does that.
TEST_F(PortTest, ARunThatNeverPrintsNeverReachesTheSpooler) {
  auto port = makePort({});
  port->initialise();
  port->endReport();
  port.reset();
  EXPECT_EQ(log.calls, "");
}

TEST_F(PortTest, EachReportIsOneFinishedJob) {
  auto port = makePort({});
  port->initialise();
  expectStatus(writeAll(*port, "AB"), PrinterStatus::Ready);
  port->endReport();
  expectStatus(writeAll(*port, "C"), PrinterStatus::Ready);
  port->endReport();
  port.reset();
  // Each report opens the spooler anew before starting its job. The second endReport() has already
  // finished the last job, so destroying the port adds no further f.
  EXPECT_EQ(log.calls, "osfosf");
  EXPECT_EQ(log.sent, "ABC");
}

struct FailureCase {
  const char* name;
  Script script;
  PrinterStatus expected;
  const char* calls;  // up to the port's destruction
  const char* sent;
};

class PortFailureTest : public PortTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(PortFailureTest, MapsOntoPrinterStatusAndLeavesNoJob) {
  const FailureCase& c = GetParam();
  auto port = makePort(c.script);
  expectStatus(writeAll(*port, "ABCD"), c.expected);
  // A failed port stays failed and asks the spooler nothing more.
  const std::string callsAtFailure = log.calls;
  expectStatus(port->write('E'), c.expected);
  port->endReport();
  port.reset();
  EXPECT_EQ(log.calls, callsAtFailure);
  EXPECT_EQ(log.calls, c.calls);
  EXPECT_EQ(log.sent, c.sent);
}

Script failingOpen(SpoolerOutcome outcome) {
  Script s;
  s.open = outcome;
  return s;
}
Script failingStart(SpoolerOutcome outcome) {
  Script s;
  s.start = outcome;
  return s;
}
Script failingByte(std::size_t index, SpoolerOutcome outcome) {
  Script s;
  s.failByte = index;
  s.byteFailure = outcome;
  return s;
}
Script withMedia(MediaCondition media) {
  Script s;
  s.media = media;
  return s;
}

// NoAnswer becomes TimeOut at every stage, Refused becomes Fault, and Unreachable becomes
// Unavailable. Empty media is found between opening and starting, hence "oc" without an s. A
// cancel is expected even when open() itself failed. The names become part of the test names, so
// they must stay unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, PortFailureTest,
    ::testing::Values(FailureCase{"NoSpooler", failingOpen(SpoolerOutcome::Unreachable),
                                  PrinterStatus::Unavailable, "oc", ""},
                      FailureCase{"SilentAtOpen", failingOpen(SpoolerOutcome::NoAnswer),
                                  PrinterStatus::TimeOut, "oc", ""},
                      FailureCase{"OutOfPaper", withMedia(MediaCondition::Empty),
                                  PrinterStatus::OutOfPaper, "oc", ""},
                      FailureCase{"JobRefused", failingStart(SpoolerOutcome::Refused),
                                  PrinterStatus::Fault, "osc", ""},
                      FailureCase{"SilentAtStart", failingStart(SpoolerOutcome::NoAnswer),
                                  PrinterStatus::TimeOut, "osc", ""},
                      FailureCase{"DataRefused", failingByte(2, SpoolerOutcome::Refused),
                                  PrinterStatus::Fault, "osc", "AB"},
                      FailureCase{"SilentInData", failingByte(2, SpoolerOutcome::NoAnswer),
                                  PrinterStatus::TimeOut, "osc", "AB"}),
    [](const auto& info) { return std::string(info.param.name); });

// EmptyWarning, unlike Empty, lets the job start and finish; it shows only in the status, which is
// PaperLow instead of Ready.
TEST_F(PortTest, PaperRunningOutWithoutAnErrorIsNoFailure) {
  auto port = makePort(withMedia(MediaCondition::EmptyWarning));
  expectStatus(writeAll(*port, "AB"), PrinterStatus::PaperLow);
  port->endReport();
  EXPECT_EQ(log.calls, "osf");
  EXPECT_EQ(log.sent, "AB");
}

TEST_F(PortTest, AReportCutShortIsFinishedWithWhatWasSent) {
  auto port = makePort({});
  writeAll(*port, "AB");
  // No endReport() came before this, so the destructor has to finish the open job, and the two
  // bytes are kept instead of cancelled.
  port.reset();
  EXPECT_EQ(log.calls, "osf");
  EXPECT_EQ(log.sent, "AB");
}

TEST_F(PortTest, AReportThatCannotBeFinishedIsCancelled) {
  Script script;
  script.finish = SpoolerOutcome::Refused;
  auto port = makePort(script);
  writeAll(*port, "AB");
  port.reset();
  // The destructor tries to finish first and cancels only after the refusal, which gives f before
  // c.
  EXPECT_EQ(log.calls, "osfc");
}

// endReport() has no status to give: a refused ending fails the next report's first byte.
TEST_F(PortTest, ARefusedEndingFailsTheNextByte) {
  Script script;
  script.finish = SpoolerOutcome::NoAnswer;
  auto port = makePort(script);
  writeAll(*port, "AB");
  port->endReport();
  // The cancel has to follow within endReport(), before another byte is written or the port is
  // destroyed.
  EXPECT_EQ(log.calls, "osfc");
  expectStatus(port->write('C'), PrinterStatus::TimeOut);
  port.reset();
  // The search starts at index 2, behind the o and s of the first report. Any later o or s would
  // mean that the failed port had opened a connection or started a job for C.
  EXPECT_EQ(log.calls.find_first_of("os", 2), std::string::npos) << log.calls;
  EXPECT_EQ(log.sent, "AB");
}

}  // namespace
}  // namespace beam
