#include "printing/spooler_printer_port.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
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

// The fields not set here keep their defaults, with which beginReport is expected to answer Ready.
Destination rawQueue() {
  Destination destination;
  destination.name = "beam";
  destination.raw = true;
  return destination;
}

struct Script {
  SpoolerOutcome find = SpoolerOutcome::Done;
  Destination destination = rawQueue();
  SpoolerOutcome submit = SpoolerOutcome::Done;
  // What the spooler says of the destination, and of each job it is handed.
  std::string problem;
  std::string whatBecame = "job beam-1 waits to print";
};

class ScriptedSpooler final : public SpoolerConnection {
 public:
  // The port owns this connection and destroys it, so the log is taken by reference and must
  // outlive the port.
  ScriptedSpooler(Script script, SpoolerLog& log) : script_(std::move(script)), log_(log) {}

  void watchForEnd(std::function<bool()> mustEnd) override {
    log_.watching = static_cast<bool>(mustEnd);
  }
  SpoolerOutcome findDestination(Destination& destination) override {
    log_.calls += 'f';
    if (script_.find == SpoolerOutcome::Done) destination = script_.destination;
    destination.problem = script_.problem;
    return script_.find;
  }
  SpoolerOutcome submit(const Destination&, std::string_view document, DocumentFormat format,
                        std::string& whatBecame) override {
    log_.calls += 's';
    whatBecame = script_.whatBecame;
    log_.documents.emplace_back(document);
    log_.formats.push_back(format);
    return script_.submit;
  }

 private:
  Script script_;
  SpoolerLog& log_;
};

Script finding(SpoolerOutcome outcome, std::string problem = "") {
  Script script;
  script.find = outcome;
  script.problem = std::move(problem);
  return script;
}

Script submitting(SpoolerOutcome outcome, std::string whatBecame = "") {
  Script script;
  script.submit = outcome;
  script.whatBecame = std::move(whatBecame);
  return script;
}

struct SpoolerPrinterPortTest : ::testing::Test {
  SpoolerLog log;
  std::vector<std::pair<std::string, Paper>> rendered;  // report, sheet
  std::vector<std::string> codeMarks;                   // of each rendered report: c a code, t text
  std::string missingFont;                              // what the renderer says is missing

  std::unique_ptr<SpoolerPrinterPort> makePort(Script script, bool withRenderer = true) {
    PageRenderer renderer;
    if (withRenderer) {
      renderer.missing = [this] { return missingFont; };
      renderer.draw = [this](const ReportBytes& report, const Paper& paper) {
        rendered.emplace_back(report.bytes(), paper);
        std::string marks;
        for (std::size_t i = 0; i < report.size(); ++i)
          marks += report.isCode(i) ? 'c' : 't';
        codeMarks.push_back(marks);
        return std::optional<std::string>("%PDF " + report.bytes());
      };
    }
    return std::make_unique<SpoolerPrinterPort>(std::make_unique<ScriptedSpooler>(script, log),
                                                renderer);
  }

  // Bytes as the report writes them with nothing typed among them: the control bytes
  // (those below 32 and the four with bit 7 set) as its codes, the rest as text.
  static PrinterStatus writeAll(PrinterPort& port, std::string_view text) {
    PrinterStatus status = PrinterStatus::Ready;
    for (char c : text) {
      const auto byte = static_cast<std::uint8_t>(c);
      const bool code = byte < 32 || byte == 0x8C || byte == 0x8E || byte == 0x8F || byte == 0x9B;
      status = code ? port.writeCode(byte) : port.write(byte);
      if (status != PrinterStatus::Ready && status != PrinterStatus::PaperLow) break;
    }
    return status;
  }
};

TEST_F(SpoolerPrinterPortTest, ARunThatNeverPrintsNeverReachesTheSpooler) {
  auto port = makePort({});
  port->initialise();
  EXPECT_EQ(port->endReport(), PrinterStatus::Ready);
  // The port is destroyed before the log is read, so a request made on its way out would show too.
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
  // The destination is looked up again for the second report, not remembered from the first.
  EXPECT_EQ(log.calls, "fsfs");
  EXPECT_EQ(log.documents, (std::vector<std::string>{"\x8F\r\nAB\x8C\r\n", "C"}));
  EXPECT_EQ(log.formats, (std::vector<DocumentFormat>{DocumentFormat::Raw, DocumentFormat::Raw}));
  EXPECT_TRUE(rendered.empty()) << "a raw queue gets the bytes as they are";
}

TEST_F(SpoolerPrinterPortTest, AnyOtherDestinationGetsThePagesOnItsPaper) {
  Script script;
  script.destination.raw = false;
  script.destination.paper = kA5Paper;
  auto port = makePort(script);
  port->beginReport();
  writeAll(*port, "ROW\r\n");
  EXPECT_EQ(port->endReport(), PrinterStatus::Ready);
  ASSERT_EQ(rendered.size(), 1u);
  EXPECT_EQ(rendered[0], (std::pair<std::string, Paper>{"ROW\r\n", kA5Paper}));
  EXPECT_EQ(log.documents, std::vector<std::string>{"%PDF ROW\r\n"});
  EXPECT_EQ(log.formats, std::vector<DocumentFormat>{DocumentFormat::Pdf});
}

TEST_F(SpoolerPrinterPortTest, PagesThatCannotBeDrawnAreAFaultAndNothingIsSent) {
  Script script;
  script.destination.raw = false;
  auto port = std::make_unique<SpoolerPrinterPort>(
      std::make_unique<ScriptedSpooler>(script, log),
      PageRenderer{{},
                   [](const ReportBytes&, const Paper&) { return std::optional<std::string>(); }});
  port->beginReport();
  writeAll(*port, "ROW\r\n");
  EXPECT_EQ(port->endReport(), PrinterStatus::Fault);
  EXPECT_EQ(port->notes().size(), 1u);
  port.reset();
  EXPECT_EQ(log.calls, "f");
}

// What would stop the pages at the end stops the report at its start instead.
TEST_F(SpoolerPrinterPortTest, NoPdfOrNoFontStopsAtTheStartLine) {
  Script noPdf;
  noPdf.destination.raw = false;
  noPdf.destination.takesPdf = false;
  auto port = makePort(noPdf);
  EXPECT_EQ(port->beginReport(), PrinterStatus::Fault);
  EXPECT_TRUE(port->notes().empty());

  Script pdf;
  pdf.destination.raw = false;
  missingFont = "no font";
  port = makePort(pdf);
  EXPECT_EQ(port->beginReport(), PrinterStatus::Fault);
  EXPECT_EQ(port->notes(), std::vector<std::string>{"no font"});
  EXPECT_EQ(port->write('A'), PrinterStatus::Fault);

  // A raw queue needs neither.
  Script raw;
  raw.destination.takesPdf = false;
  port = makePort(raw);
  EXPECT_EQ(port->beginReport(), PrinterStatus::Ready);
  EXPECT_TRUE(rendered.empty());
}

// The renderer is told which bytes the report wrote as its codes, so that the pages show
// a typed letter as typed.
TEST_F(SpoolerPrinterPortTest, TheReportsOwnCodesReachTheRendererMarked) {
  Script script;
  script.destination.raw = false;
  auto port = makePort(script);
  port->beginReport();
  // The same value goes in once as a code and once as text, so the marks must follow from the
  // method called and not from the byte: c, t, t, c.
  port->writeCode(0x8C);
  port->write(0x8C);
  port->write('A');
  port->writeCode('\r');
  EXPECT_EQ(port->endReport(), PrinterStatus::Ready);
  ASSERT_EQ(codeMarks.size(), 1u);
  EXPECT_EQ(codeMarks[0], "cttc");
  // The literal is split because a hex escape takes in all hex digits that follow, and A is one.
  EXPECT_EQ(rendered[0].first,
            "\x8C\x8C"
            "A\r");
}

// Only the report's own codes control a raw printer: a typed letter that shares its byte
// with one goes as its plain letter, a typed control character not at all.
TEST_F(SpoolerPrinterPortTest, TypedTextNeverActsAsAControlOnARawPrinter) {
  struct Case {
    std::string_view typed;
    std::string_view sent;
  };
  constexpr Case kCases[] = {
      {"\x8C", "i"},  // î, the page end
      {"\x8E", "A"},  // Ä, double width after an escape
      {"\x8F", "A"},  // Å, normal width
      {"\x9B", "c"},  // ¢, the escape
      {"\x0C\x0E\x0F", ""},
      {"W1AW \x84\x8D\x9A", "W1AW \x84\x8D\x9A"},  // ä, ì, Ü: letters to the printer too
  };
  for (const Case& each : kCases) {
    log = {};
    auto port = makePort({});
    port->beginReport();
    port->writeCode(0x9B);
    for (char c : each.typed)
      port->write(static_cast<std::uint8_t>(c));
    port->writeCode(0x8C);
    EXPECT_EQ(port->endReport(), PrinterStatus::Ready);
    ASSERT_EQ(log.documents.size(), 1u);
    EXPECT_EQ(log.documents[0], "\x9B" + std::string(each.sent) + "\x8C")
        << ::testing::PrintToString(each.typed);
  }
}

// Each report leaves one line for after the terminal is given back: what became of its
// job, or why the destination could not take it; a hand-over the end cut short, none.
TEST_F(SpoolerPrinterPortTest, EachReportLeavesItsLineForAfterTheTerminal) {
  auto port = makePort({});
  port->beginReport();
  writeAll(*port, "ROW\r\n");
  port->endReport();
  port->beginReport();
  writeAll(*port, "ROW\r\n");
  port->endReport();
  EXPECT_EQ(port->notes(),
            (std::vector<std::string>{"job beam-1 waits to print", "job beam-1 waits to print"}));

  port = makePort(finding(SpoolerOutcome::Unreachable, "choose raw or pdf"));
  EXPECT_EQ(port->beginReport(), PrinterStatus::Unavailable);
  EXPECT_EQ(port->notes(), std::vector<std::string>{"choose raw or pdf"});

  port = makePort(submitting(SpoolerOutcome::Ended));
  port->beginReport();
  writeAll(*port, "ROW\r\n");
  port->endReport();
  EXPECT_TRUE(port->notes().empty());
}

// A hand-over the program's end cut short made no job: the stop handling hands it over.
TEST_F(SpoolerPrinterPortTest, AHandOverCutShortByTheEndIsHandedOverByTheStop) {
  auto port = makePort(submitting(SpoolerOutcome::Ended));
  port->beginReport();
  writeAll(*port, "ROW\r\n");
  EXPECT_EQ(port->endReport(), PrinterStatus::TimeOut);
  EXPECT_EQ(port->handOverCutShort(), PrinterStatus::TimeOut);
  EXPECT_EQ(log.calls, "fss");
  EXPECT_EQ(log.documents, (std::vector<std::string>{"ROW\r\n", "ROW\r\n"}));
}

struct CheckCase {
  const char* name;
  Script script;
  PrinterStatus expected;
  std::string_view missing = {};  // the line for after the terminal is given back
};

// Joins the fixture's log and makePort to a parameter, which a plain TEST_F fixture does not have.
class DestinationCheckTest : public SpoolerPrinterPortTest,
                             public ::testing::WithParamInterface<CheckCase> {};

TEST_P(DestinationCheckTest, FailsAtTheStartLineAndSendsNothing) {
  auto port = makePort(GetParam().script);
  EXPECT_EQ(port->beginReport(), GetParam().expected);
  const std::vector<std::string> notes =
      GetParam().missing.empty() ? std::vector<std::string>{}
                                 : std::vector<std::string>{std::string(GetParam().missing)};
  EXPECT_EQ(port->notes(), notes);
  // A failed port stays failed and asks the spooler nothing more.
  EXPECT_EQ(port->write('A'), GetParam().expected);
  EXPECT_EQ(port->endReport(), GetParam().expected);
  port.reset();
  EXPECT_EQ(log.calls, "f");
}

// Starts from the raw queue, so neither PDF support nor a font can be the cause of the status.
Script withDestination(bool accepting, MediaCondition media) {
  Script script;
  script.destination.acceptingJobs = accepting;
  script.destination.media = media;
  return script;
}

INSTANTIATE_TEST_SUITE_P(
    Destinations, DestinationCheckTest,
    ::testing::Values(CheckCase{"no spooler", finding(SpoolerOutcome::Unreachable),
                                PrinterStatus::Unavailable, kNoSpooler},
                      CheckCase{"no destination", finding(SpoolerOutcome::NoDestination),
                                PrinterStatus::Unavailable, kNoDestination},
                      CheckCase{"no answer", finding(SpoolerOutcome::NoAnswer),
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
  auto port = makePort(submitting(GetParam().outcome));
  port->beginReport();
  writeAll(*port, "ROW\r\n");
  EXPECT_EQ(port->endReport(), GetParam().expected);
  port.reset();
  EXPECT_EQ(log.calls, "fs");
}

// Ended is left out, as a hand-over cut short that way is sent again by handOverCutShort and has
// its own test.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, SubmissionTest,
    ::testing::Values(SubmitCase{SpoolerOutcome::Refused, PrinterStatus::Fault},
                      SubmitCase{SpoolerOutcome::NoAnswer, PrinterStatus::TimeOut},
                      SubmitCase{SpoolerOutcome::Unreachable, PrinterStatus::Unavailable}));

TEST_F(SpoolerPrinterPortTest, APaperWarningLetsTheReportGoOn) {
  auto port = makePort(withDestination(true, MediaCondition::EmptyWarning));
  EXPECT_EQ(port->beginReport(), PrinterStatus::Ready);
  // The warning comes back from the writes, while beginReport and endReport answer Ready. Both
  // letters are in the document because writeAll goes on after PaperLow.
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
  // The port has failed, yet the answer is Ready and not Fault: the refused start left no report
  // open to hand over.
  EXPECT_EQ(failed->handOverCutShort(), PrinterStatus::Ready);
  // Both ports write to the same log: "fs" is from the first, the last f from the refused one.
  EXPECT_EQ(log.calls, "fsf");
}

TEST_F(SpoolerPrinterPortTest, BytesOutsideAReportMakeOneOfTheirOwn) {
  auto port = makePort({});
  // No beginReport comes first, so the write itself has to open the report and look up the
  // destination, which is the f below.
  EXPECT_EQ(writeAll(*port, "AB"), PrinterStatus::Ready);
  EXPECT_EQ(port->endReport(), PrinterStatus::Ready);
  EXPECT_EQ(log.calls, "fs");
}

// The back end is loaded when the first report begins, once, and hears the end check
// given before it was there.
TEST_F(SpoolerPrinterPortTest, TheBackEndIsLoadedByTheFirstReport) {
  int loads = 0;
  SpoolerPrinterPort port([&] {
    ++loads;
    return SpoolerBackEnd{std::make_unique<ScriptedSpooler>(Script{}, log), {}, {}};
  });
  port.initialise();
  port.watchForEnd([] { return false; });
  EXPECT_EQ(port.endReport(), PrinterStatus::Ready);
  EXPECT_EQ(loads, 0);
  for (int report = 0; report < 2; ++report) {
    EXPECT_EQ(port.beginReport(), PrinterStatus::Ready);
    EXPECT_EQ(writeAll(port, "ROW\r\n"), PrinterStatus::Ready);
    EXPECT_EQ(port.endReport(), PrinterStatus::Ready);
  }
  EXPECT_EQ(loads, 1);
  EXPECT_TRUE(log.watching);
  EXPECT_EQ(log.calls, "fsfs");
}

TEST_F(SpoolerPrinterPortTest, ABackEndThatCannotBeLoadedIsUnavailable) {
  SpoolerPrinterPort port([] { return SpoolerBackEnd{nullptr, {}, "no module"}; });
  EXPECT_EQ(port.beginReport(), PrinterStatus::Unavailable);
  EXPECT_EQ(port.notes(), std::vector<std::string>{"no module"});
  EXPECT_EQ(port.write('A'), PrinterStatus::Unavailable);
  EXPECT_EQ(port.handOverCutShort(), PrinterStatus::Ready);
}

TEST_F(SpoolerPrinterPortTest, TheEndCheckReachesTheConnection) {
  auto port = makePort({});
  port->watchForEnd([] { return false; });
  EXPECT_TRUE(log.watching);
  // The null check must be passed on as well, or the connection would keep calling the earlier
  // one.
  port->watchForEnd(nullptr);
  EXPECT_FALSE(log.watching);
}

}  // namespace
}  // namespace beam
