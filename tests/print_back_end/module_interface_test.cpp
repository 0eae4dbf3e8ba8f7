// The printing module's C boundary, both sides in one process: a fake back end exported
// through the module's side and read back through the program's, as the printer port
// gets it.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "print_back_end/module_export.h"
#include "printing/module_back_end.h"

namespace beam {
namespace {

// What the fake back end is to answer, and what reached it.
struct FakeSide {
  SpoolerOutcome findOutcome = SpoolerOutcome::Done;
  std::optional<Destination> found;  // none: the destination given is left as it is
  SpoolerOutcome submitOutcome = SpoolerOutcome::Done;
  std::string whatBecame;
  std::string missing;
  std::optional<std::string> drawn;
  // Every call throws this, when set.
  std::function<void()> fault;

  // The end check as the module's side received it. The tests call it from here, as a wait in the
  // module would.
  std::function<bool()> mustEnd;
  // The destination as it came in, copied before findDestination writes its own answer over it.
  Destination given;
  Destination submitted;
  std::string document;
  DocumentFormat format = DocumentFormat::Raw;
  std::string drawnBytes;
  std::vector<bool> drawnCodes;
  Paper drawnPaper;
  // Raised by the connection's destructor, so a test can tell when the module's own object went,
  // apart from the release of the handle.
  int connectionsGone = 0;
};

// Called first in the fakes that can fail, so a throw leaves nothing recorded. watchForEnd does
// not call it.
void faultIfAsked(const FakeSide& side) {
  if (side.fault) side.fault();
}

// Holds only a reference to the side: what it records can still be read after the connection is
// gone, and the side has to outlive it.
class FakeConnection final : public SpoolerConnection {
 public:
  explicit FakeConnection(FakeSide& side) : side_(side) {}
  ~FakeConnection() override { ++side_.connectionsGone; }

  void watchForEnd(std::function<bool()> mustEnd) override { side_.mustEnd = std::move(mustEnd); }
  SpoolerOutcome findDestination(Destination& destination) override {
    faultIfAsked(side_);
    side_.given = destination;
    if (side_.found) destination = *side_.found;
    return side_.findOutcome;
  }
  SpoolerOutcome submit(const Destination& destination, std::string_view document,
                        DocumentFormat format, std::string& whatBecame) override {
    faultIfAsked(side_);
    side_.submitted = destination;
    // The view is copied into a string, since the bytes behind it need last no longer than the
    // call.
    side_.document = document;
    side_.format = format;
    whatBecame = side_.whatBecame;
    return side_.submitOutcome;
  }

 private:
  FakeSide& side_;
};

// Both functions refer to the side and do not copy it, so a test can change the answers after the
// back end has been made.
PageRenderer fakePages(FakeSide& side) {
  return {[&side] {
            faultIfAsked(side);
            return side.missing;
          },
          [&side](const ReportBytes& report, const Paper& paper) {
            faultIfAsked(side);
            side.drawnBytes = report.bytes();
            side.drawnCodes.clear();
            // The codes are gathered one by one, one flag for each byte. The list is emptied first
            // because the same side serves several draws.
            for (std::size_t i = 0; i < report.size(); ++i)
              side.drawnCodes.push_back(report.isCode(i));
            side.drawnPaper = paper;
            return side.drawn;
          }};
}

// The module's release, counted on its way.
int releases = 0;
// A plain C function pointer can carry no captures, so the real release waits here for
// countedRelease to call it.
void (*moduleRelease)(beam_print_module*) = nullptr;
void countedRelease(beam_print_module* module) {
  ++releases;
  moduleRelease(module);
}

// Ties references to the fields, so that two destinations compare as a whole and no string is
// copied. The result must not outlive its destination, and a field left out here goes uncompared.
auto fieldsOf(const Destination& d) {
  return std::tie(d.name, d.acceptingJobs, d.media, d.raw, d.paper, d.takesPdf, d.jobOptions,
                  d.problem);
}

// Values that are easily lost on the way: a tab and a two-byte letter in the name, an option
// without a value and one without a name.
Destination fullDestination() {
  Destination destination;
  destination.name = "Büro\tDrucker";
  destination.acceptingJobs = false;
  destination.media = MediaCondition::EmptyWarning;
  destination.raw = true;
  destination.paper = kA4Paper;
  destination.takesPdf = false;
  destination.jobOptions = {{"copies", "2"}, {"sides", ""}, {"", "odd"}};
  destination.problem = "the queue is paused (cupsenable Büro)";
  return destination;
}

struct ModuleInterfaceTest : ::testing::Test {
  // The count is global and the tests share one process, so each starts it again from zero.
  void SetUp() override { releases = 0; }

  // Takes a back end across the boundary and back. The release is swapped between the two halves,
  // after the module has filled the table and before the program takes it over; a null one stays
  // null. The table is a local, so what is returned has to work without it.
  SpoolerBackEnd readBack(const SpoolerBackEndLoader& make) {
    beam_print_back_end table;
    exportSpoolerBackEnd(make, &table);
    moduleRelease = table.release;
    if (table.release != nullptr) table.release = countedRelease;
    return spoolerBackEndOf(table);
  }
  // The loader moves the pages out of this function's own parameter, so it can give them only once
  // and has to run before this returns.
  SpoolerBackEnd readBack(PageRenderer pages = {}) {
    return readBack([this, &pages] {
      return SpoolerBackEnd{std::make_unique<FakeConnection>(side), std::move(pages), {}};
    });
  }

  // A member of the fixture, so it outlives the back ends that the test bodies keep as locals and
  // that refer to it.
  FakeSide side;
};

TEST_F(ModuleInterfaceTest, TheDestinationAndTheOutcomeOfALookComeBackWhole) {
  struct Case {
    const char* name;
    SpoolerOutcome outcome;
    std::optional<Destination> found;
  };
  Destination emptyPaper;
  emptyPaper.media = MediaCondition::Empty;
  emptyPaper.paper = kLegalPaper;
  Destination withProblem;
  withProblem.problem = "the spooler has no default destination";
  const Case cases[] = {
      {"every field", SpoolerOutcome::Done, fullDestination()},
      {"the defaults", SpoolerOutcome::Done, Destination{}},
      {"out of paper", SpoolerOutcome::Done, emptyPaper},
      {"left as given", SpoolerOutcome::Done, std::nullopt},
      {"unreachable", SpoolerOutcome::Unreachable, Destination{}},
      {"no destination", SpoolerOutcome::NoDestination, withProblem},
      {"no answer", SpoolerOutcome::NoAnswer, withProblem},
      {"refused", SpoolerOutcome::Refused, withProblem},
      {"ended", SpoolerOutcome::Ended, Destination{}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    side.findOutcome = each.outcome;
    side.found = each.found;
    SpoolerBackEnd backEnd = readBack();
    ASSERT_TRUE(backEnd.connection) << backEnd.problem;
    // Starts out full and not empty. The defaults then have to replace every field, and a
    // destination left as given has to come back with all of them.
    Destination destination = fullDestination();
    EXPECT_EQ(backEnd.connection->findDestination(destination), each.outcome);
    EXPECT_EQ(fieldsOf(side.given), fieldsOf(fullDestination()));
    EXPECT_EQ(fieldsOf(destination), fieldsOf(each.found.value_or(fullDestination())));
  }
}

TEST_F(ModuleInterfaceTest, ASubmissionComesThroughWhole) {
  struct Case {
    SpoolerOutcome outcome;
    DocumentFormat format;
    std::string whatBecame;
  };
  const Case cases[] = {
      {SpoolerOutcome::Done, DocumentFormat::Pdf, "job beam-7 waits to print"},
      {SpoolerOutcome::Done, DocumentFormat::Raw, "job beam-8 printed"},
      {SpoolerOutcome::Refused, DocumentFormat::Pdf, "the spooler refused the job: no media"},
      {SpoolerOutcome::NoAnswer, DocumentFormat::Raw, "the spooler did not answer in time"},
      {SpoolerOutcome::Unreachable, DocumentFormat::Raw, ""},
      {SpoolerOutcome::Ended, DocumentFormat::Pdf, ""},
  };
  // The length is spelled out because of the zero byte inside: read as a C string, the document
  // would end after 5 of its 11 bytes.
  const std::string document("\x1b@row\0\x8e\xff\r\n\x0c", 11);
  for (const Case& each : cases) {
    SCOPED_TRACE(each.whatBecame);
    side.submitOutcome = each.outcome;
    side.whatBecame = each.whatBecame;
    SpoolerBackEnd backEnd = readBack();
    ASSERT_TRUE(backEnd.connection);
    std::string whatBecame;
    EXPECT_EQ(backEnd.connection->submit(fullDestination(), document, each.format, whatBecame),
              each.outcome);
    EXPECT_EQ(whatBecame, each.whatBecame);
    EXPECT_EQ(side.document, document);
    EXPECT_EQ(side.format, each.format);
    EXPECT_EQ(fieldsOf(side.submitted), fieldsOf(fullDestination()));
  }
}

TEST_F(ModuleInterfaceTest, TheProgramsEndCheckIsWhatTheModulesWaitsAsk) {
  SpoolerBackEnd backEnd = readBack();
  int asked = 0;
  bool mustEnd = false;
  // The check refers to both locals, so turning mustEnd to true later changes the next answer. Two
  // questions must give two calls, which shows that no answer is kept from before.
  backEnd.connection->watchForEnd([&] {
    ++asked;
    return mustEnd;
  });
  ASSERT_TRUE(side.mustEnd);
  EXPECT_FALSE(side.mustEnd());
  mustEnd = true;
  EXPECT_TRUE(side.mustEnd());
  EXPECT_EQ(asked, 2);

  // A check that throws ends the wait, and nothing unwinds into the module.
  backEnd.connection->watchForEnd([]() -> bool { throw std::runtime_error("no terminal"); });
  ASSERT_TRUE(side.mustEnd);
  EXPECT_TRUE(side.mustEnd());

  // An empty check has to arrive as an empty function, not as one that calls into nothing.
  backEnd.connection->watchForEnd({});
  EXPECT_FALSE(side.mustEnd);
}

TEST_F(ModuleInterfaceTest, ThePageFunctionsComeBackAsTheyWereSet) {
  // Unset stays unset: a destination then gets the bytes, and a font is never asked for.
  SpoolerBackEnd unset = readBack();
  EXPECT_FALSE(unset.pages.missing);
  EXPECT_FALSE(unset.pages.draw);

  SpoolerBackEnd backEnd = readBack(fakePages(side));
  ASSERT_TRUE(backEnd.pages.missing);
  ASSERT_TRUE(backEnd.pages.draw);
  for (const std::string missing : {"", "no monospaced font is installed (fonts-dejavu-core)"}) {
    side.missing = missing;
    EXPECT_EQ(backEnd.pages.missing(), missing);
  }

  ReportBytes report;
  // 0x8e goes in twice, once as a control code and once as text. The byte alone cannot tell them
  // apart, so its flag has to cross beside it.
  for (const auto& [byte, code] : std::vector<std::pair<std::uint8_t, bool>>{
           {0x1b, true}, {0x8e, true}, {0x8e, false}, {0x00, false}, {'K', false}, {0x0c, true}}) {
    report.append(byte, code);
  }
  // Twelve bytes: the eleven written out and the literal's closing zero. With another zero in
  // tenth place, a result measured as a C string would come back short.
  side.drawn = std::string("%PDF-1.5\n\0\xe2", 12);
  EXPECT_EQ(backEnd.pages.draw(report, kA5Paper), side.drawn);
  EXPECT_EQ(side.drawnBytes, report.bytes());
  EXPECT_EQ(side.drawnCodes, (std::vector<bool>{true, true, false, false, false, true}));
  EXPECT_EQ(side.drawnPaper, kA5Paper);

  // No pages must stay distinct from pages without bytes. The empty report also clears the six
  // bytes recorded before, which shows that this second draw reached the fake.
  side.drawn = std::nullopt;
  EXPECT_EQ(backEnd.pages.draw(ReportBytes{}, kLetterPaper), std::nullopt);
  EXPECT_EQ(side.drawnBytes, "");
}

TEST_F(ModuleInterfaceTest, AThrowInTheModuleArrivesAsAnOutcomeAndAProblem) {
  struct Case {
    const char* name;
    std::function<void()> fault;
    std::string problem;
  };
  const Case cases[] = {
      {"a standard exception", [] { throw std::length_error("basic_string::_M_create"); },
       "the printing module failed: basic_string::_M_create"},
      {"anything else", [] { throw 7; },
       "the printing module failed: an exception of unknown type"},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    // Cleared until the back end is made, since the last case's fault is still set; the new one
    // then strikes only in the calls below.
    side.fault = nullptr;
    SpoolerBackEnd backEnd = readBack(fakePages(side));
    side.fault = each.fault;

    Destination destination;
    // Each call has its own place for the text: the destination's problem, whatBecame, or the
    // answer of missing(). draw has none and can only return nothing.
    EXPECT_EQ(backEnd.connection->findDestination(destination), SpoolerOutcome::Refused);
    EXPECT_EQ(destination.problem, each.problem);
    std::string whatBecame;
    EXPECT_EQ(backEnd.connection->submit(destination, "report", DocumentFormat::Raw, whatBecame),
              SpoolerOutcome::Refused);
    EXPECT_EQ(whatBecame, each.problem);
    EXPECT_EQ(backEnd.pages.missing(), each.problem);
    // The port says the pages could not be drawn.
    EXPECT_EQ(backEnd.pages.draw(ReportBytes::asPrinterReadsThem("row"), kLetterPaper),
              std::nullopt);

    // A back end that cannot even be made.
    const SpoolerBackEnd unmade = readBack([&]() -> SpoolerBackEnd {
      each.fault();
      return {};
    });
    EXPECT_FALSE(unmade.connection);
    EXPECT_EQ(unmade.problem, each.problem);
  }
}

TEST_F(ModuleInterfaceTest, TheHandleIsReleasedOnceWhenTheLastPartGoes) {
  SpoolerBackEnd backEnd = readBack(fakePages(side));
  // Three holders come of one handle: the connection, these pages and their copy. Dropping the
  // first two must release nothing, as the copy still calls into the module.
  PageRenderer pages = std::move(backEnd.pages);
  PageRenderer copy = pages;
  backEnd = {};
  pages = {};
  EXPECT_EQ(releases, 0);
  EXPECT_EQ(side.connectionsGone, 0);
  EXPECT_EQ(copy.missing(), "");
  { const PageRenderer last = std::move(copy); }
  // The block above took over the last holder and closed. One release follows, and the module's
  // connection is destroyed with it.
  EXPECT_EQ(releases, 1);
  EXPECT_EQ(side.connectionsGone, 1);

  // Without a connection the handle goes at once, its problem copied first.
  const SpoolerBackEnd none = readBack([] {
    return SpoolerBackEnd{nullptr, {}, "the spooler's library could not start"};
  });
  EXPECT_EQ(releases, 2);
  EXPECT_FALSE(none.connection);
  EXPECT_EQ(none.problem, "the spooler's library could not start");
}

}  // namespace
}  // namespace beam
