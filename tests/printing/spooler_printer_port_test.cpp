#include "printing/spooler_printer_port.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace beam {
namespace {

// What the spooler was asked, in order: f for a look at the destination, s for a
// submission; and what was submitted.
struct SpoolerLog {
  std::string calls;
  std::vector<std::string> documents;
  std::vector<DocumentFormat> formats;
  bool watching = false;
};

struct Script {
  SpoolerOutcome find = SpoolerOutcome::Done;
  Destination destination{"beam", true, MediaCondition::Loaded, true, ""};
  SpoolerOutcome submit = SpoolerOutcome::Done;
};

class ScriptedSpooler final : public SpoolerConnection {
 public:
  ScriptedSpooler(Script script, SpoolerLog& log) : script_(std::move(script)), log_(log) {}

  void watchForEnd(std::function<bool()> mustEnd) override {
    log_.watching = static_cast<bool>(mustEnd);
  }
  SpoolerOutcome findDestination(Destination& destination) override {
    log_.calls += 'f';
    if (script_.find == SpoolerOutcome::Done) destination = script_.destination;
    return script_.find;
  }
  SpoolerOutcome submit(const Destination&, std::string_view document,
                        DocumentFormat format) override {
    log_.calls += 's';
    log_.documents.emplace_back(document);
    log_.formats.push_back(format);
    return script_.submit;
  }

 private:
  Script script_;
  SpoolerLog& log_;
};

struct SpoolerPrinterPortTest : ::testing::Test {
  SpoolerLog log;
  std::vector<std::pair<std::string, std::string>> rendered;  // report, media

  std::unique_ptr<SpoolerPrinterPort> makePort(Script script, bool withRenderer = true) {
    PageRenderer renderer;
    if (withRenderer) {
      renderer = [this](std::string_view report, std::string_view media) {
        rendered.emplace_back(report, media);
        return std::optional<std::string>("%PDF " + std::string(report));
      };
    }
    return std::make_unique<SpoolerPrinterPort>(std::make_unique<ScriptedSpooler>(script, log),
                                                renderer);
  }

  static PrinterStatus writeAll(PrinterPort& port, std::string_view text) {
    PrinterStatus status = PrinterStatus::Ready;
    for (char c : text) {
      status = port.write(static_cast<std::uint8_t>(c));
      if (status != PrinterStatus::Ready && status != PrinterStatus::PaperLow) break;
    }
    return status;
  }
};

TEST_F(SpoolerPrinterPortTest, ARunThatNeverPrintsNeverReachesTheSpooler) {
  auto port = makePort({});
  port->initialise();
  EXPECT_EQ(port->endReport(), PrinterStatus::Ready);
  port.reset();
  EXPECT_EQ(log.calls, "");
}

TEST_F(SpoolerPrinterPortTest, TheDestinationIsSeenAtTheStartAndTheReportSentWholeAtItsEnd) {
  auto port = makePort({});
  EXPECT_EQ(port->beginReport(), PrinterStatus::Ready);
  EXPECT_EQ(log.calls, "f");
  EXPECT_EQ(writeAll(*port, "\x8F\r\nAB\x8C\r\n"), PrinterStatus::Ready);
  EXPECT_EQ(log.calls, "f") << "the listing never waits on the spooler";
  EXPECT_EQ(port->endReport(), PrinterStatus::Ready);
  EXPECT_EQ(port->beginReport(), PrinterStatus::Ready);
  EXPECT_EQ(writeAll(*port, "C"), PrinterStatus::Ready);
  EXPECT_EQ(port->endReport(), PrinterStatus::Ready);
  port.reset();
  EXPECT_EQ(log.calls, "fsfs");
  EXPECT_EQ(log.documents, (std::vector<std::string>{"\x8F\r\nAB\x8C\r\n", "C"}));
  EXPECT_EQ(log.formats, (std::vector<DocumentFormat>{DocumentFormat::Raw, DocumentFormat::Raw}));
  EXPECT_TRUE(rendered.empty()) << "a raw queue gets the bytes as they are";
}

TEST_F(SpoolerPrinterPortTest, AnyOtherDestinationGetsThePagesOnItsPaper) {
  Script script;
  script.destination.raw = false;
  script.destination.defaultMedia = "iso_a4_210x297mm";
  auto port = makePort(script);
  port->beginReport();
  writeAll(*port, "ROW\r\n");
  EXPECT_EQ(port->endReport(), PrinterStatus::Ready);
  ASSERT_EQ(rendered.size(), 1u);
  EXPECT_EQ(rendered[0], (std::pair<std::string, std::string>{"ROW\r\n", "iso_a4_210x297mm"}));
  EXPECT_EQ(log.documents, std::vector<std::string>{"%PDF ROW\r\n"});
  EXPECT_EQ(log.formats, std::vector<DocumentFormat>{DocumentFormat::Pdf});
}

TEST_F(SpoolerPrinterPortTest, PagesThatCannotBeDrawnAreAFaultAndNothingIsSent) {
  Script script;
  script.destination.raw = false;
  auto port = std::make_unique<SpoolerPrinterPort>(
      std::make_unique<ScriptedSpooler>(script, log),
      [](std::string_view, std::string_view) { return std::optional<std::string>(); });
  port->beginReport();
  writeAll(*port, "ROW\r\n");
  EXPECT_EQ(port->endReport(), PrinterStatus::Fault);
  port.reset();
  EXPECT_EQ(log.calls, "f");
}

struct CheckCase {
  const char* name;
  Script script;
  PrinterStatus expected;
};

class DestinationCheckTest : public SpoolerPrinterPortTest,
                             public ::testing::WithParamInterface<CheckCase> {};

TEST_P(DestinationCheckTest, FailsAtTheStartLineAndSendsNothing) {
  auto port = makePort(GetParam().script);
  EXPECT_EQ(port->beginReport(), GetParam().expected);
  // A failed port stays failed and asks the spooler nothing more.
  EXPECT_EQ(port->write('A'), GetParam().expected);
  EXPECT_EQ(port->endReport(), GetParam().expected);
  port.reset();
  EXPECT_EQ(log.calls, "f");
}

Script withDestination(bool accepting, MediaCondition media) {
  Script script;
  script.destination.acceptingJobs = accepting;
  script.destination.media = media;
  return script;
}

INSTANTIATE_TEST_SUITE_P(
    Destinations, DestinationCheckTest,
    ::testing::Values(CheckCase{"no spooler", Script{.find = SpoolerOutcome::Unreachable},
                                PrinterStatus::Unavailable},
                      CheckCase{"no answer", Script{.find = SpoolerOutcome::NoAnswer},
                                PrinterStatus::TimeOut},
                      CheckCase{"not accepting", withDestination(false, MediaCondition::Loaded),
                                PrinterStatus::Fault},
                      CheckCase{"out of paper", withDestination(true, MediaCondition::Empty),
                                PrinterStatus::OutOfPaper}),
    [](const auto& info) {
      std::string name = info.param.name;
      for (char& c : name)
        if (c == ' ') c = '_';
      return name;
    });

struct SubmitCase {
  SpoolerOutcome outcome;
  PrinterStatus expected;
};

class SubmissionTest : public SpoolerPrinterPortTest,
                       public ::testing::WithParamInterface<SubmitCase> {};

TEST_P(SubmissionTest, AFailedHandOverIsReportedAndNeverRepeated) {
  auto port = makePort(Script{.submit = GetParam().outcome});
  port->beginReport();
  writeAll(*port, "ROW\r\n");
  EXPECT_EQ(port->endReport(), GetParam().expected);
  port.reset();
  EXPECT_EQ(log.calls, "fs");
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, SubmissionTest,
    ::testing::Values(SubmitCase{SpoolerOutcome::Refused, PrinterStatus::Fault},
                      SubmitCase{SpoolerOutcome::NoAnswer, PrinterStatus::TimeOut},
                      SubmitCase{SpoolerOutcome::Unreachable, PrinterStatus::Unavailable}));

TEST_F(SpoolerPrinterPortTest, APaperWarningLetsTheReportGoOn) {
  auto port = makePort(withDestination(true, MediaCondition::EmptyWarning));
  EXPECT_EQ(port->beginReport(), PrinterStatus::Ready);
  EXPECT_EQ(writeAll(*port, "AB"), PrinterStatus::PaperLow);
  EXPECT_EQ(port->endReport(), PrinterStatus::Ready);
  EXPECT_EQ(log.documents, std::vector<std::string>{"AB"});
}

TEST_F(SpoolerPrinterPortTest, AReportCutShortIsSentWithWhatItHolds) {
  auto port = makePort({});
  port->beginReport();
  writeAll(*port, "\x8F\r\nFIRST ROW\r\nSEC");
  // A stop in the middle of the listing.
  EXPECT_EQ(port->handOverCutShort(), PrinterStatus::Ready);
  EXPECT_EQ(log.calls, "fs");
  EXPECT_EQ(log.documents, std::vector<std::string>{"\x8F\r\nFIRST ROW\r\nSEC"});
  // Handed over once: a second stop, or the end, finds no report open.
  EXPECT_EQ(port->handOverCutShort(), PrinterStatus::Ready);
  EXPECT_EQ(port->endReport(), PrinterStatus::Ready);
  EXPECT_EQ(log.calls, "fs");
}

// Going away never waits on the spooler: only the stop handling hands a report over.
TEST_F(SpoolerPrinterPortTest, APortThatGoesWithAReportOpenSendsNothing) {
  auto port = makePort({});
  port->beginReport();
  writeAll(*port, "ROW\r\n");
  port.reset();
  EXPECT_EQ(log.calls, "f");
}

TEST_F(SpoolerPrinterPortTest, AStopWithNoReportOpenSendsNothing) {
  auto ended = makePort({});
  ended->beginReport();
  writeAll(*ended, "ROW\r\n");
  ended->endReport();
  EXPECT_EQ(ended->handOverCutShort(), PrinterStatus::Ready);
  EXPECT_EQ(log.calls, "fs");

  Script refused;
  refused.destination.acceptingJobs = false;
  auto failed = makePort(refused);
  EXPECT_EQ(failed->beginReport(), PrinterStatus::Fault);
  EXPECT_EQ(failed->handOverCutShort(), PrinterStatus::Ready);
  EXPECT_EQ(log.calls, "fsf");
}

TEST_F(SpoolerPrinterPortTest, BytesOutsideAReportMakeOneOfTheirOwn) {
  auto port = makePort({});
  EXPECT_EQ(writeAll(*port, "AB"), PrinterStatus::Ready);
  EXPECT_EQ(port->endReport(), PrinterStatus::Ready);
  EXPECT_EQ(log.calls, "fs");
}

TEST_F(SpoolerPrinterPortTest, TheEndCheckReachesTheConnection) {
  auto port = makePort({});
  port->watchForEnd([] { return false; });
  EXPECT_TRUE(log.watching);
  port->watchForEnd(nullptr);
  EXPECT_FALSE(log.watching);
}

}  // namespace
}  // namespace beam
