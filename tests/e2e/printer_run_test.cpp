// Whole printer runs of the real binary in a real terminal, printing through a private
// spooler: the job the spooler took is compared byte for byte with the report the same
// keys give headless, and with facts of the report that hold whatever the code does.
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "dialogue/main_dialogue.h"
#include "print_back_end/module_entry.h"
#include "print_back_end/spooler_back_end.h"
#include "printing/spooler_bounds.h"
#include "process/exit_status.h"
#include "support/headless_program.h"
#include "support/private_spooler.h"
#include "support/process.h"
#include "support/temporary_directory.h"
#include "support/text_lines.h"
#include "support/tmux_session.h"

namespace beam::testing {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr std::string_view kCallSign = "HZ1AB";
// An international listing shows about 25 rows a second: 371 rows and its pauses.
constexpr std::chrono::milliseconds kListingDeadline = 90s;
constexpr std::chrono::milliseconds kJobDeadline = 20s;

// Texts placed at their columns (from 1) on a blank line of the given width.
std::string laidOut(std::initializer_list<std::pair<int, std::string_view>> items, int width) {
  std::string line(static_cast<std::size_t>(width), ' ');
  for (const auto& [column, text] : items)
    line.replace(static_cast<std::size_t>(column - 1), text.size(), text);
  return line;
}

// Where two long byte strings part, with a little of each around it, for a message.
std::string firstDifference(const std::string& actual, const std::string& expected) {
  const auto [a, e] = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
  const std::size_t at = static_cast<std::size_t>(a - actual.begin());
  const std::size_t from = at < 40 ? 0 : at - 40;
  return "sizes " + std::to_string(actual.size()) + " and " + std::to_string(expected.size()) +
         ", first difference at byte " + std::to_string(at) +
         "\n  printed:  " + ::testing::PrintToString(actual.substr(from, 80)) +
         "\n  expected: " + ::testing::PrintToString(expected.substr(from, 80));
}

// Whether the text stands on the screen, perhaps wrapped over several rows of the
// 80-column terminal.
bool showsWrapped(const TmuxSession& session, std::string_view text) {
  return session.waitFor([text](const std::vector<std::string>& rows) {
    std::string joined;
    for (const std::string& row : rows)
      joined += row + std::string(row.size() < 80 ? 80 - row.size() : 0, ' ');
    return joined.find(text) != std::string::npos;
  });
}

struct HeadlessRun {
  int status = -1;
  std::string printed;
  int reportsEnded = 0;
};

// The same keys played through the real dialogue with a scripted keyboard, a virtual
// clock and an in-memory printer. An E is pressed once the closing prompt waits, so
// that the listing's pause-key poll does not swallow it.
HeadlessRun playHeadless(std::string_view keys) {
  HeadlessProgram program;
  program.printer.initialise();
  program.terminal.type(keys);
  program.terminal.onIdle([&] {
    const Screen& shown = program.console.screen();
    if (program.terminal.keysLeft() == 0 && shown.cursorRow > 1 &&
        shown.rowText(shown.cursorRow - 1) == MainDialogue::kClosingPrompt) {
      program.terminal.type("E");
    }
  });
  HeadlessRun run;
  if (std::optional<int> status = program.play()) {
    run.status = *status;
  } else {
    ADD_FAILURE() << "the headless run waited for a key the script does not hold";
  }
  run.printed = program.port.bytes();
  run.reportsEnded = program.port.reportsEnded();
  return run;
}

// The real binary in tmux, printing through whatever spooler the test points it at.
class PrinterRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The program's spooler is the one the test names, and its default queue the one
    // the program prints on: nothing from the caller's environment may choose another.
    ::unsetenv("PRINTER");
    ::unsetenv("LPDEST");
  }

  PrivateSpooler& spooler() { return *spooler_; }

  // The program in a fresh terminal, its print spooler at that socket.
  TmuxSession& startProgram(const fs::path& spoolerSocket, const fs::path& binary = BEAM_BINARY) {
    TmuxOptions options;
    options.environment = {"CUPS_SERVER=" + spoolerSocket.string()};
    session_.emplace("exec " + shellQuoted(binary.string()), options);
    return *session_;
  }

  // The title panel's questions, each answered once its marker waits, then the call
  // sign once its prompt is shown, and taken with Enter unless told otherwise.
  ::testing::AssertionResult answerQuestions(std::string_view device, std::string_view scope,
                                             bool takeCallSign = true,
                                             std::string_view callSign = kCallSign) {
    TmuxSession& program = *session_;
    const std::pair<std::string_view, std::string_view> answers[] = {
        {"Change Home Location (Y/N) \u2584", "N"},
        {"Output to Printer or Display (P/D) \u2584", device},
        {"Listing for International, U.S., or Both (I/U/B) \u2584", scope},
    };
    for (const auto& [question, key] : answers) {
      if (!program.waitForText(question)) {
        return ::testing::AssertionFailure() << "no question \"" << question << "\" on\n"
                                             << program.screenText();
      }
      program.type(key);
    }
    if (!program.waitForText("PLEASE ENTER HOME CALL SIGN")) {
      return ::testing::AssertionFailure() << "no call sign prompt on\n" << program.screenText();
    }
    program.type(callSign);
    if (takeCallSign) program.sendKeys({"Enter"});
    return ::testing::AssertionSuccess();
  }

  // A U.S. printer run of one state, its one row listed and the report complete: the
  // program has begun to hand the report over.
  ::testing::AssertionResult listOneState() {
    TmuxSession& program = *session_;
    if (!program.waitForText("52 = ALL STATES")) {
      return ::testing::AssertionFailure() << "no state menu on\n" << program.screenText();
    }
    program.type("9");  // DIST. OF COLUMBIA, whose one row is WASHINGTON
    program.sendKeys({"Enter"});
    // The state menu names WASHINGTON too: the row counts once the listing has begun.
    const bool listed = program.waitFor([](const std::vector<std::string>& rows) {
      bool header = false;
      for (const std::string& row : rows) {
        header = header || row.find("LISTING FOR UNITED STATES LOCATIONS:") != std::string::npos;
        if (header && row.find("WASHINGTON") != std::string::npos) return true;
      }
      return false;
    });
    if (!listed) return ::testing::AssertionFailure() << "no row on\n" << program.screenText();
    // The rest of the listing, the records of other states, goes by in a moment.
    std::this_thread::sleep_for(500ms);
    return ::testing::AssertionSuccess();
  }

  // Waits for the closing prompt and ends the program with E; its exit status.
  std::optional<int> endAtClosingPrompt() {
    TmuxSession& program = *session_;
    if (!program.waitForText(MainDialogue::kClosingPrompt, kListingDeadline)) {
      ADD_FAILURE() << "no closing prompt on\n" << program.screenText();
      return std::nullopt;
    }
    program.type("E");
    return program.waitForExit();
  }

  // The one job the spooler finished, once nothing is left in its queue.
  std::optional<std::string> onlyJob() {
    if (!spooler().waitUntilAllJobsDone(kJobDeadline)) {
      ADD_FAILURE() << "jobs still pending";
      return std::nullopt;
    }
    const auto jobs = spooler().capturedJobs();
    if (jobs.size() != 1) {
      ADD_FAILURE() << jobs.size() << " jobs captured, one expected";
      return std::nullopt;
    }
    return jobs.begin()->second;
  }

  // Waits until the listing has shown its first rows.
  ::testing::AssertionResult awaitListing() {
    if (!session_->waitForText("BHUTAN")) {
      return ::testing::AssertionFailure() << session_->screenText();
    }
    return ::testing::AssertionSuccess();
  }

  void expectTheWholeReport() {
    const std::optional<std::string> job = onlyJob();
    ASSERT_TRUE(job);
    const HeadlessRun headless = playHeadless("NPI" + std::string(kCallSign) + "\r");
    EXPECT_TRUE(*job == headless.printed) << firstDifference(*job, headless.printed);
    EXPECT_TRUE(spooler().jobIds(PrivateSpooler::Jobs::NotCompleted).empty());
  }

  std::optional<PrivateSpooler> spooler_;
  std::optional<TmuxSession> session_;
};

// The same, with a private spooler running whose default queue takes raw jobs.
class SpoolerRunTest : public PrinterRunTest {
 protected:
  void SetUp() override {
    PrinterRunTest::SetUp();
    if (!PrivateSpooler::installed()) GTEST_SKIP() << PrivateSpooler::kCupsd << " is missing";
    spooler_.emplace();
    ASSERT_TRUE(spooler_->running()) << spooler_->problem();
  }
};

TEST_F(SpoolerRunTest, InternationalReportReachesTheSpoolerByteForByte) {
  startProgram(spooler().socketPath());
  ASSERT_TRUE(answerQuestions("P", "I"));
  EXPECT_EQ(endAtClosingPrompt(), exit_status::kOrderly);
  const std::optional<std::string> job = onlyJob();
  ASSERT_TRUE(job);

  const HeadlessRun headless = playHeadless("NPI" + std::string(kCallSign) + "\r");
  ASSERT_EQ(headless.status, exit_status::kOrderly);
  EXPECT_EQ(headless.reportsEnded, 1);
  EXPECT_TRUE(*job == headless.printed) << firstDifference(*job, headless.printed);

  // What the report must hold, known without the program's code.
  ASSERT_TRUE(job->ends_with("\r\n"));
  const std::vector<std::string> lines = printedLines(*job);
  ASSERT_GT(lines.size(), 20U);
  const std::string title = "\x9B\x8E      BEAM HEADINGS FOR " + std::string(kCallSign) + "\x9B";
  const std::string position =
      "BASED ON   24 DEG  38 MIN N   46 DEG  43  MIN E   RIYADH SAUDI ARABIA";
  ASSERT_EQ(position.size(), 69U);
  EXPECT_EQ(lines[0], "\x8F");
  EXPECT_EQ(lines[1], title);
  EXPECT_EQ(lines[2], position);
  EXPECT_EQ(lines[3], "PFX      COUNTRY/STATE       CITY             SP      LP      MILES");
  EXPECT_EQ(lines[4], std::string(70, '-'));
  // The first row: texts from columns 1, 10 and 30, the digits of the numbers from
  // columns 47, 55 and 63, and the blank that follows every number.
  EXPECT_EQ(
      lines[5],
      laidOut(
          {{1, "A2"}, {10, "BOTSWANA"}, {30, "GABORONE"}, {47, "204"}, {55, "24"}, {63, "3664"}},
          67));

  // Seven pages: a header block on each, the six later ones each after a form feed.
  const auto count = [&](const std::string& line) {
    return std::count(lines.begin(), lines.end(), line);
  };
  EXPECT_EQ(count(title), 7);
  EXPECT_EQ(count(position), 7);
  int pageChanges = 0;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i] == "\x8C" && lines[i + 1] == title) ++pageChanges;
  }
  EXPECT_EQ(pageChanges, 6);
  EXPECT_EQ(count("\x8C"), 7);  // the six page changes and the notice's last line

  // The closing notice: fourteen lines after the last row, the form feed last.
  ASSERT_GE(lines.size(), 14U);
  const auto notice = lines.end() - 14;
  EXPECT_TRUE(std::all_of(notice, notice + 5, [](const std::string& l) { return l.empty(); }));
  EXPECT_EQ(notice[7],
            "LATITUDE AND LONGITUDE DATA WAS TAKEN FROM THE 1982 ARRL ANTENNA HANDBOOK.");
  EXPECT_EQ(notice[8], "PLEASE REPORT ANY ERRORS IN THE LATITUDE AND LONGITUDE DATA TO THE");
  EXPECT_EQ(notice[9], "ABOVE ADDRESS.");
  EXPECT_EQ(notice[10], "");
  EXPECT_EQ(notice[13], "\x8C");
}

// Letters of the code page that share their bytes with the printer's codes (the page end,
// the two widths, the escape) print as plain letters: the report still has its seven
// pages, each with one title line.
TEST_F(SpoolerRunTest, TypedLettersNeverActAsPrinterCodes) {
  startProgram(spooler().socketPath());
  ASSERT_TRUE(answerQuestions("P", "I", true, "\u00EE\u00C4\u00C5\u00A2"));  // îÄÅ¢
  EXPECT_EQ(endAtClosingPrompt(), exit_status::kOrderly);
  const std::optional<std::string> job = onlyJob();
  ASSERT_TRUE(job);
  const std::vector<std::string> lines = printedLines(*job);
  const std::string title = "\x9B\x8E      BEAM HEADINGS FOR iAAc\x9B";
  EXPECT_EQ(std::count(lines.begin(), lines.end(), title), 7);
  EXPECT_EQ(std::count(job->begin(), job->end(), '\x8C'), 7);
  EXPECT_EQ(std::count(job->begin(), job->end(), '\x8E'), 7);
  EXPECT_EQ(std::count(job->begin(), job->end(), '\x8F'), 1);
  EXPECT_EQ(std::count(job->begin(), job->end(), '\x9B'), 14);
}

// Each way the destination can be unfit to print stops the program at the start line,
// right after the call sign, with its message and before any row is listed.
struct StartLineFailure {
  const char* name;
  // Readies the spooler; null for a run with no spooler at all.
  bool (*prepare)(PrivateSpooler& spooler);
  std::string_view message;
  // How the line after the terminal is given back names what is missing, if it does.
  std::string_view missing = {};
};

void PrintTo(const StartLineFailure& failure, std::ostream* os) {
  *os << failure.name;
}

class StartLineFailureTest : public PrinterRunTest,
                             public ::testing::WithParamInterface<StartLineFailure> {};

INSTANTIATE_TEST_SUITE_P(
    Destinations, StartLineFailureTest,
    ::testing::Values(StartLineFailure{"NoSpooler", nullptr, "Device Unavailable",
                                       "no print spooler answered"},
                      StartLineFailure{"NoDefaultDestination",
                                       [](PrivateSpooler& spooler) {
                                         return spooler.removeQueue(PrivateSpooler::kDefaultQueue);
                                       },
                                       "Device Unavailable", "has no default destination"},
                      StartLineFailure{"NotAcceptingJobs",
                                       [](PrivateSpooler& spooler) {
                                         return spooler.rejectJobs(PrivateSpooler::kDefaultQueue);
                                       },
                                       "Device Fault"},
                      StartLineFailure{"NoAnswer",
                                       [](PrivateSpooler& spooler) {
                                         spooler.hang();
                                         return true;
                                       },
                                       "Device Timeout"},
                      StartLineFailure{"OutOfPaper",
                                       [](PrivateSpooler& spooler) {
                                         return spooler.setStateReasons(
                                             PrivateSpooler::kDefaultQueue, "media-empty");
                                       },
                                       "Out of Paper"}),
    [](const ::testing::TestParamInfo<StartLineFailure>& info) { return info.param.name; });

TEST_P(StartLineFailureTest, StopsWithItsMessageBeforeAnyRow) {
  const StartLineFailure& failure = GetParam();
  const TemporaryDirectory nowhere("beam-no-spooler");
  if (failure.prepare != nullptr) {
    if (!PrivateSpooler::installed()) GTEST_SKIP() << PrivateSpooler::kCupsd << " is missing";
    spooler_.emplace();
    ASSERT_TRUE(spooler_->running()) << spooler_->problem();
    ASSERT_TRUE(failure.prepare(spooler()));
  }
  TmuxSession& program = startProgram(spooler_ ? spooler().socketPath() : nowhere.socket());
  ASSERT_TRUE(answerQuestions("P", "I"));
  // A spooler that does not answer is given its time, one request's bound.
  EXPECT_EQ(program.waitForExit(kSpoolerAnswerTimeout + 2s), exit_status::kFatalStop);
  // The stop's message stays on the terminal the program gave back.
  EXPECT_TRUE(program.waitForText(std::string(failure.message) + " at address"))
      << program.screenText();
  if (!failure.missing.empty()) {
    EXPECT_TRUE(program.waitForText(std::string(failure.missing))) << program.screenText();
  }
  const std::string shown = program.screenText();
  EXPECT_EQ(shown.find("ANTENNA BEAM HEADINGS"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("BOTSWANA"), std::string::npos) << shown;
  if (spooler_) {
    spooler().resume();
    EXPECT_TRUE(spooler().waitUntilAllJobsDone());
    EXPECT_TRUE(spooler().jobIds(PrivateSpooler::Jobs::Completed).empty());
    EXPECT_TRUE(spooler().capturedJobs().empty());
  }
}

// The libraries of a printer run, as the program's memory map names them.
std::vector<std::string> printingLibrariesMapped(int pid) {
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  const std::string mapped{std::istreambuf_iterator<char>(maps), {}};
  std::vector<std::string> found;
  for (const char* library :
       {"libcups.so", "libcairo.so", "libfontconfig.so", "libqpdf.so", "beam-headings-printing"}) {
    if (mapped.find(library) != std::string::npos) found.emplace_back(library);
  }
  return found;
}

// The program loads the printer's libraries only once the user chose the printer.
TEST_F(SpoolerRunTest, OnlyAPrinterRunLoadsThePrintingLibraries) {
  TmuxSession& program = startProgram(spooler().socketPath());
  ASSERT_TRUE(program.waitForText("Change Home Location (Y/N)")) << program.screenText();
  EXPECT_EQ(printingLibrariesMapped(program.panePid()), std::vector<std::string>{});
  ASSERT_TRUE(answerQuestions("P", "U"));
  ASSERT_TRUE(program.waitForText("52 = ALL STATES")) << program.screenText();
  EXPECT_EQ(printingLibrariesMapped(program.panePid()).size(), 5u);
  ASSERT_TRUE(listOneState());
  EXPECT_EQ(endAtClosingPrompt(), exit_status::kOrderly);
  EXPECT_TRUE(onlyJob());
}

// Without a printing module that loads, the printer is unavailable at the start line, and
// the program says why once the terminal is back; a display run does not miss it.
TEST_F(SpoolerRunTest, APrintingModuleThatDoesNotLoadIsDeviceUnavailable) {
  const fs::path built = fs::path(BEAM_BINARY).parent_path();
  struct Case {
    const char* name;
    std::optional<std::string> module;  // the file's contents; none: no file
    std::string_view why;
  };
  // A shared library this test loads too, which has no entry of the module's.
  const std::optional<std::string> otherLibrary = loadedLibraryBytes("/libcups.so");
  ASSERT_TRUE(otherLibrary);
  const Case cases[] = {
      {"missing", std::nullopt, "cannot find beam-headings-printing.so (looked in "},
      {"not a module", "not a shared object\n", "file too short"},
      {"another module", *otherLibrary, "undefined symbol: beam_print_module_2"},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    const TemporaryDirectory install("beam-no-module");
    fs::copy_file(built / "beam-headings", install.path() / "beam-headings");
    if (each.module) {
      std::ofstream(install.path() / "beam-headings-printing.so", std::ios::binary) << *each.module;
    }
    TmuxSession& program = startProgram(spooler().socketPath(), install.path() / "beam-headings");
    ASSERT_TRUE(answerQuestions("P", "I"));
    EXPECT_EQ(program.waitForExit(kListingDeadline), exit_status::kFatalStop);
    EXPECT_TRUE(program.waitForText("Device Unavailable at address")) << program.screenText();
    EXPECT_TRUE(program.waitForText("beam-headings: cannot load the printing module: "))
        << program.screenText();
    // The loader's reason, however the terminal wrapped the line.
    std::string unwrapped;
    for (const std::string& row : program.capture())
      unwrapped += row;
    EXPECT_NE(unwrapped.find(each.why), std::string::npos) << program.screenText();
    EXPECT_EQ(program.screenText().find("BOTSWANA"), std::string::npos);
  }
  EXPECT_TRUE(spooler().capturedJobs().empty());
}

// The module's C entry is the only name it exports: none of the C++ runtime it holds is
// there for the program, which has a runtime of its own, to bind to.
TEST(PrintingModuleTest, ExportsItsEntryAlone) {
  const fs::path module = fs::path(BEAM_BINARY).parent_path() / printing_module::kFileName;
  const ProcessResult symbols =
      runProcess({"nm", "-D", "--defined-only", "--format=just-symbols", module.string()});
  ASSERT_EQ(symbols.status, 0) << symbols.errors;
  EXPECT_EQ(symbols.output, std::string(printing_module::kEntryName) + "\n");
}

// A U.S. run on the display, one state: short, and the spooler was never asked to print.
TEST_F(SpoolerRunTest, ADisplayRunSendsNoJob) {
  TmuxSession& program = startProgram(spooler().socketPath());
  ASSERT_TRUE(answerQuestions("D", "U"));
  ASSERT_TRUE(program.waitForText("52 = ALL STATES")) << program.screenText();
  program.type("9");  // DIST. OF COLUMBIA
  program.sendKeys({"Enter"});
  EXPECT_EQ(endAtClosingPrompt(), exit_status::kOrderly);
  EXPECT_TRUE(spooler().jobIds(PrivateSpooler::Jobs::NotCompleted).empty());
  EXPECT_TRUE(spooler().jobIds(PrivateSpooler::Jobs::Completed).empty());
}

// In a U.S. printer run the report has begun when the state is asked for; a break
// there ends the program, and what was sent is still printed as a finished job.
TEST_F(SpoolerRunTest, ABreakInTheMiddleOfAReportPrintsWhatWasSent) {
  TmuxSession& program = startProgram(spooler().socketPath());
  ASSERT_TRUE(answerQuestions("P", "U"));
  ASSERT_TRUE(program.waitForText("52 = ALL STATES")) << program.screenText();
  program.sendKeys({"C-c"});
  EXPECT_EQ(program.waitForExit(), exit_status::kBreakStop);
  EXPECT_TRUE(program.waitForText("*Break*")) << program.screenText();
  const std::optional<std::string> job = onlyJob();
  ASSERT_TRUE(job);

  const HeadlessRun headless = playHeadless("NPU" + std::string(kCallSign) + "\r\x03");
  EXPECT_EQ(headless.status, exit_status::kBreakStop);
  EXPECT_TRUE(*job == headless.printed) << firstDifference(*job, headless.printed);
  // The start line and one header block, whole, and nothing after it.
  const std::vector<std::string> lines = printedLines(*job);
  ASSERT_EQ(lines.size(), 5U);
  EXPECT_EQ(lines[0], "\x8F");
  EXPECT_EQ(lines[1], "\x9B\x8E      BEAM HEADINGS FOR " + std::string(kCallSign) + "\x9B");
  EXPECT_EQ(lines[4], std::string(70, '-'));
  EXPECT_TRUE(job->ends_with("\r\n"));
}

// The listing never waits on the spooler, so one killed and started again in the middle
// of it is there again when the report is handed over.
TEST_F(SpoolerRunTest, ASpoolerKilledAndRestartedDuringTheListingPrintsWhole) {
  startProgram(spooler().socketPath());
  ASSERT_TRUE(answerQuestions("P", "I"));
  ASSERT_TRUE(awaitListing());
  spooler().crash();
  ASSERT_TRUE(spooler().restart()) << spooler().problem();
  // Still listing: the spooler is back before the report is complete.
  ASSERT_FALSE(session_->waitForText(MainDialogue::kClosingPrompt, 0ms)) << session_->screenText();
  EXPECT_EQ(endAtClosingPrompt(), exit_status::kOrderly);
  expectTheWholeReport();
}

// A spooler with a short patience for silent clients: a report kept open with it
// through a long pause would be dropped.
class PatientSpoolerTest : public PrinterRunTest {
 protected:
  void SetUp() override {
    PrinterRunTest::SetUp();
    if (!PrivateSpooler::installed()) GTEST_SKIP() << PrivateSpooler::kCupsd << " is missing";
    PrivateSpooler::Options options;
    options.clientTimeoutSeconds = 5;
    spooler_.emplace(options);
    ASSERT_TRUE(spooler_->running()) << spooler_->problem();
  }
};

TEST_F(PatientSpoolerTest, APauseLongerThanTheSpoolersPatiencePrintsWhole) {
  startProgram(spooler().socketPath());
  ASSERT_TRUE(answerQuestions("P", "I"));
  ASSERT_TRUE(awaitListing());
  session_->type("P");
  std::this_thread::sleep_for(7s);
  session_->type(" ");
  EXPECT_EQ(endAtClosingPrompt(), exit_status::kOrderly);
  expectTheWholeReport();
}

TEST_F(PatientSpoolerTest, ASpoolerThatHangsDuringTheListingCostsNothing) {
  startProgram(spooler().socketPath());
  ASSERT_TRUE(answerQuestions("P", "I"));
  ASSERT_TRUE(awaitListing());
  spooler().hang();
  // The rows keep coming while the spooler stands still, and after it goes on.
  ASSERT_TRUE(session_->waitForText("JUAN DE NOVA")) << session_->screenText();
  spooler().resume();
  EXPECT_EQ(endAtClosingPrompt(), exit_status::kOrderly);
  expectTheWholeReport();
}

// Still hung when the report is handed over: the wait is bounded, and ends in a time-out.
TEST_F(PatientSpoolerTest, ASpoolerHungAtTheEndIsADeviceTimeoutAndLeavesNoJob) {
  TmuxSession& program = startProgram(spooler().socketPath());
  ASSERT_TRUE(answerQuestions("P", "U"));
  ASSERT_TRUE(program.waitForText("52 = ALL STATES")) << program.screenText();
  spooler().hang();
  ASSERT_TRUE(listOneState());
  // The hand-over gives up within its bound.
  EXPECT_EQ(program.waitForExit(kSpoolerSubmissionTimeout + 2s), exit_status::kFatalStop);
  EXPECT_TRUE(program.waitForText("Device Timeout at address")) << program.screenText();
  // Hung before the hand-over began, it was sent nothing of the report.
  spooler().resume();
  EXPECT_TRUE(spooler().waitUntilAllJobsDone());
  EXPECT_TRUE(spooler().jobIds(PrivateSpooler::Jobs::Completed).empty());
  EXPECT_TRUE(spooler().capturedJobs().empty());
}

// Sends the signal to the program and measures, from outside, how long it takes to end;
// nothing when it has not ended by the deadline.
std::optional<std::chrono::milliseconds> timeToEnd(int pid, int signal,
                                                   std::chrono::milliseconds deadline = 10s) {
  const int process = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  if (process < 0) {
    ADD_FAILURE() << "no pidfd for " << pid;
    return std::nullopt;
  }
  const auto start = std::chrono::steady_clock::now();
  ::kill(pid, signal);
  pollfd ended{process, POLLIN, 0};
  const bool gone = ::poll(&ended, 1, static_cast<int>(deadline.count())) > 0;
  ::close(process);
  if (!gone) return std::nullopt;
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                               start);
}

// The program answers a termination signal within a second while it waits on the
// spooler, ending with 128 + the signal's number, and leaves no job behind.
constexpr std::chrono::milliseconds kSignalAnswer = 1s;

enum class HungAt {
  StartLine,   // the look at the destination, right after the call sign
  MidReport,   // the report cut short (here at the state menu) is handed over
  HandOver,    // the whole report is handed over
  AfterBreak,  // a break stop at the state menu hands over what was printed
};

struct SignalCase {
  const char* name;
  HungAt at;
  int signal;
};

void PrintTo(const SignalCase& c, std::ostream* os) {
  *os << c.name;
}

class SignalWhileHungTest : public SpoolerRunTest,
                            public ::testing::WithParamInterface<SignalCase> {};

INSTANTIATE_TEST_SUITE_P(
    Waits, SignalWhileHungTest,
    ::testing::Values(SignalCase{"TerminateAtTheStartLine", HungAt::StartLine, SIGTERM},
                      SignalCase{"HangUpMidReport", HungAt::MidReport, SIGHUP},
                      SignalCase{"TerminateAtTheHandOver", HungAt::HandOver, SIGTERM},
                      SignalCase{"InterruptAtTheHandOver", HungAt::HandOver, SIGINT},
                      // libcups ignores SIGPIPE; one sent from outside still ends the program.
                      SignalCase{"PipeAtTheStartLine", HungAt::StartLine, SIGPIPE},
                      SignalCase{"PipeAtTheHandOver", HungAt::HandOver, SIGPIPE},
                      // By then the terminal is given back, where Ctrl+C sends SIGINT.
                      SignalCase{"InterruptAfterABreak", HungAt::AfterBreak, SIGINT}),
    [](const ::testing::TestParamInfo<SignalCase>& info) { return info.param.name; });

TEST_P(SignalWhileHungTest, EndsTheProgramWithinASecond) {
  const SignalCase& c = GetParam();
  TmuxSession& program = startProgram(spooler().socketPath());
  if (c.at == HungAt::StartLine) {
    ASSERT_TRUE(answerQuestions("P", "U", /*takeCallSign=*/false));
    spooler().hang();
    program.sendKeys({"Enter"});
    // Within the first second of the wait: libcups's own wait after a request lasts one.
    std::this_thread::sleep_for(300ms);
  } else {
    ASSERT_TRUE(answerQuestions("P", "U"));
    ASSERT_TRUE(program.waitForText("52 = ALL STATES")) << program.screenText();
    spooler().hang();
    if (c.at == HungAt::HandOver) {
      ASSERT_TRUE(listOneState());
    } else if (c.at == HungAt::AfterBreak) {
      program.sendKeys({"C-c"});
      ASSERT_TRUE(program.waitForText("*Break*")) << program.screenText();
      std::this_thread::sleep_for(300ms);
    }
  }
  const std::optional<std::chrono::milliseconds> ended = timeToEnd(program.panePid(), c.signal);
  ASSERT_TRUE(ended) << "still running";
  EXPECT_LE(*ended, kSignalAnswer);
  EXPECT_EQ(program.waitForExit(), 128 + c.signal);
  spooler().resume();
  EXPECT_TRUE(spooler().waitUntilAllJobsDone());
  EXPECT_TRUE(spooler().jobIds(PrivateSpooler::Jobs::NotCompleted).empty());
}

// A spooler that breaks the connection in the middle of the report (it takes no request
// that long) is the device's fault, not the end of the program by SIGPIPE.
TEST_F(PrinterRunTest, ASpoolerThatBreaksTheConnectionIsADeviceFault) {
  if (!PrivateSpooler::installed()) GTEST_SKIP() << PrivateSpooler::kCupsd << " is missing";
  PrivateSpooler::Options options;
  options.maxRequestSize = 8192;  // the requests at the start line, not the report
  spooler_.emplace(options);
  ASSERT_TRUE(spooler().running()) << spooler().problem();
  TmuxSession& program = startProgram(spooler().socketPath());
  ASSERT_TRUE(answerQuestions("P", "I"));
  EXPECT_EQ(program.waitForExit(kListingDeadline), exit_status::kFatalStop);
  EXPECT_TRUE(program.waitForText("Device Fault at address")) << program.screenText();
  EXPECT_TRUE(spooler().capturedJobs().empty());
}

// Pages that could not be drawn for want of a font stop the run at the start line, not
// after the whole listing, and the program says why once the terminal is back.
TEST_F(SpoolerRunTest, NoFontForThePagesStopsAtTheStartLine) {
  ASSERT_TRUE(spooler().addPdfQueue("pdf"));
  ASSERT_TRUE(spooler().setDefault("pdf"));
  const TemporaryDirectory directory("beam-no-fonts");
  const fs::path config = directory.path() / "fonts.conf";
  std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
  TmuxOptions options;
  options.environment = {"CUPS_SERVER=" + spooler().socketPath().string(),
                         "FONTCONFIG_FILE=" + config.string()};
  session_.emplace("exec " + shellQuoted(BEAM_BINARY), options);
  ASSERT_TRUE(answerQuestions("P", "I"));
  EXPECT_EQ(session_->waitForExit(kSpoolerAnswerTimeout + 2s), exit_status::kFatalStop);
  EXPECT_TRUE(session_->waitForText("Device Fault at address")) << session_->screenText();
  EXPECT_TRUE(session_->waitForText("beam-headings: no monospaced font")) << session_->screenText();
  EXPECT_EQ(session_->screenText().find("BOTSWANA"), std::string::npos);
  EXPECT_TRUE(spooler().waitUntilAllJobsDone());
  EXPECT_TRUE(spooler().capturedJobs().empty());
}

// A forward whose far server is down cannot say whether its printer takes raw bytes:
// the run stops at the start line, and the program says what the user can do.
TEST_F(SpoolerRunTest, AFarEndThatCannotBeAskedStopsAtTheStartLine) {
  PrivateSpooler::Options options;
  options.loopbackPort = PrivateSpooler::freeLoopbackPort();
  PrivateSpooler far(options);
  ASSERT_TRUE(far.running()) << far.problem();
  ASSERT_TRUE(
      spooler().addForwardingQueue("faraway", far.loopbackUri(PrivateSpooler::kDefaultQueue)));
  ASSERT_TRUE(spooler().setDefault("faraway"));
  far.crash();
  startProgram(spooler().socketPath());
  ASSERT_TRUE(answerQuestions("P", "I"));
  EXPECT_EQ(session_->waitForExit(kSpoolerAnswerTimeout + 2s), exit_status::kFatalStop);
  EXPECT_TRUE(session_->waitForText("Device Unavailable at address")) << session_->screenText();
  EXPECT_TRUE(showsWrapped(*session_, "lpoptions -p faraway -o beam-headings-output=raw"))
      << session_->screenText();
  EXPECT_TRUE(showsWrapped(*session_, "beam-headings-output=pdf")) << session_->screenText();
  EXPECT_EQ(session_->screenText().find("BOTSWANA"), std::string::npos);
  EXPECT_TRUE(spooler().jobIds(PrivateSpooler::Jobs::Completed).empty());
  EXPECT_TRUE(spooler().jobIds(PrivateSpooler::Jobs::NotCompleted).empty());
}

// An option the spooler would refuse the job for, in the user's own lpoptions, stops the
// run before the first row, and the spooler's reason follows the terminal.
TEST_F(SpoolerRunTest, ARefusedOptionStopsAtTheStartLineWithItsReason) {
  const TemporaryDirectory home("beam-home");
  std::filesystem::create_directories(home.path() / ".cups");
  std::ofstream(home.path() / ".cups" / "lpoptions") << "Dest beam copies=0\n";
  TmuxOptions options;
  options.environment = {"CUPS_SERVER=" + spooler().socketPath().string(),
                         "HOME=" + home.path().string()};
  session_.emplace("exec " + shellQuoted(BEAM_BINARY), options);
  ASSERT_TRUE(answerQuestions("P", "I"));
  EXPECT_EQ(session_->waitForExit(kSpoolerAnswerTimeout + 2s), exit_status::kFatalStop);
  EXPECT_TRUE(session_->waitForText("Device Fault at address")) << session_->screenText();
  EXPECT_TRUE(showsWrapped(*session_, "beam-headings: beam refuses copies=0"))
      << session_->screenText();
  EXPECT_EQ(session_->screenText().find("BOTSWANA"), std::string::npos);
  EXPECT_TRUE(spooler().jobIds(PrivateSpooler::Jobs::Completed).empty());
}

// Once the spooler was reached, SIGPIPE still means what it meant before.
TEST_F(SpoolerRunTest, APipeSignalAfterAPrinterRunEndsTheProgram) {
  TmuxSession& program = startProgram(spooler().socketPath());
  ASSERT_TRUE(answerQuestions("P", "U"));
  ASSERT_TRUE(listOneState());
  ASSERT_TRUE(program.waitForText(MainDialogue::kClosingPrompt, kListingDeadline))
      << program.screenText();
  const std::optional<std::chrono::milliseconds> ended = timeToEnd(program.panePid(), SIGPIPE);
  ASSERT_TRUE(ended) << "still running";
  EXPECT_LE(*ended, kSignalAnswer);
  EXPECT_EQ(program.waitForExit(), 128 + SIGPIPE);
  EXPECT_TRUE(onlyJob());
}

// With its hang-up signal ignored, the program notices a terminal gone by the terminal
// alone, while it hands the report to a hung spooler too.
TEST_F(SpoolerRunTest, ATerminalGoneDuringTheHandOverEndsTheProgramWithinASecond) {
  const TemporaryDirectory directory("beam-status");
  const fs::path status = directory.path() / "status";
  TmuxOptions options;
  options.environment = {"CUPS_SERVER=" + spooler().socketPath().string()};
  session_.emplace(
      "trap '' HUP; " + shellQuoted(BEAM_BINARY) + "; echo $? >" + shellQuoted(status.string()),
      options);
  ASSERT_TRUE(answerQuestions("P", "U"));
  ASSERT_TRUE(session_->waitForText("52 = ALL STATES")) << session_->screenText();
  spooler().hang();
  ASSERT_TRUE(listOneState());
  const auto start = std::chrono::steady_clock::now();
  session_->kill();
  const auto deadline = start + 10s;
  while (!fs::exists(status) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(20ms);
  const auto took = std::chrono::steady_clock::now() - start;
  ASSERT_TRUE(fs::exists(status)) << "still running";
  EXPECT_LE(took, kSignalAnswer + 200ms);
  std::ifstream in(status);
  int code = -1;
  in >> code;
  EXPECT_EQ(code, 128 + SIGHUP);
  spooler().resume();
  EXPECT_TRUE(spooler().waitUntilAllJobsDone());
  EXPECT_TRUE(spooler().jobIds(PrivateSpooler::Jobs::NotCompleted).empty());
}

// A signal in the middle of a listing prints what was listed: the report so far, to the
// end of the last row.
TEST_F(SpoolerRunTest, ASignalInTheMiddleOfAListingPrintsWhatWasListed) {
  TmuxSession& program = startProgram(spooler().socketPath());
  ASSERT_TRUE(answerQuestions("P", "I"));
  ASSERT_TRUE(awaitListing());
  const std::optional<std::chrono::milliseconds> ended = timeToEnd(program.panePid(), SIGTERM);
  ASSERT_TRUE(ended) << "still running";
  EXPECT_LE(*ended, kSignalAnswer);
  EXPECT_EQ(program.waitForExit(), 128 + SIGTERM);
  const std::optional<std::string> job = onlyJob();
  ASSERT_TRUE(job);
  const HeadlessRun whole = playHeadless("NPI" + std::string(kCallSign) + "\r");
  EXPECT_TRUE(whole.printed.starts_with(*job)) << firstDifference(*job, whole.printed);
  EXPECT_LT(job->size(), whole.printed.size());
  EXPECT_NE(job->find("BHUTAN"), std::string::npos);
  EXPECT_TRUE(job->ends_with("\r\n"));
}

// A destination that converts documents gets the report as PDF pages holding its text,
// on the sheet the queue prints on; the job's number is said once the terminal is back.
TEST_F(SpoolerRunTest, APdfQueueGetsTheReportAsPages) {
  ASSERT_TRUE(spooler().addPdfQueue("pdf", "A4"));
  ASSERT_TRUE(spooler().setDefault("pdf"));
  startProgram(spooler().socketPath());
  ASSERT_TRUE(answerQuestions("P", "I"));
  EXPECT_EQ(endAtClosingPrompt(), exit_status::kOrderly);
  EXPECT_TRUE(session_->waitForText("beam-headings: job pdf-1 ")) << session_->screenText();
  const std::optional<std::string> job = onlyJob();
  ASSERT_TRUE(job);
  ASSERT_TRUE(job->starts_with("%PDF-")) << job->substr(0, 16);

  const TemporaryDirectory directory("beam-pdf");
  const fs::path pdf = directory.path() / "report.pdf";
  {
    std::ofstream out(pdf, std::ios::binary);
    out << *job;
  }
  const ProcessResult info = runProcess({"pdfinfo", pdf.string()});
  EXPECT_NE(info.output.find("Pages:           7"), std::string::npos) << info.output;
  EXPECT_NE(info.output.find("595.276 x 841.89 pts (A4)"), std::string::npos) << info.output;
  const ProcessResult text = runProcess({"pdftotext", "-layout", pdf.string(), "-"});
  // The first page begins with the title, the last holds the closing notice.
  EXPECT_NE(text.output.find("BEAM HEADINGS FOR"), std::string::npos) << text.output.substr(0, 400);
  EXPECT_NE(text.output.find("ABOVE ADDRESS."), std::string::npos);
  EXPECT_LT(text.output.find("BHUTAN"), text.output.find("ABOVE ADDRESS."));
}

// Through Debian's cups-pdf, whose queue runs the report through the spooler's filters to
// PostScript and back to PDF, the report arrives as text in its font, not as pictures.
TEST_F(SpoolerRunTest, ACupsPdfQueueKeepsTheReportsText) {
  if (!PrivateSpooler::cupsPdfInstalled()) GTEST_SKIP() << "cups-pdf is not installed";
  const TemporaryDirectory output("beam-cups-pdf");
  ASSERT_TRUE(spooler().addDefaultCupsPdfQueue(output.path()));
  startProgram(spooler().socketPath());
  ASSERT_TRUE(answerQuestions("P", "I"));
  EXPECT_EQ(endAtClosingPrompt(), exit_status::kOrderly);
  const bool done = spooler().waitUntilAllJobsDone(kJobDeadline);
  std::ifstream log(spooler().errorLog());
  ASSERT_TRUE(done) << "the spooler's log:\n"
                    << std::string(std::istreambuf_iterator<char>(log), {});
  std::vector<fs::path> written;
  for (const fs::directory_entry& entry : fs::directory_iterator(output.path())) {
    if (entry.path().extension() == ".pdf") written.push_back(entry.path());
  }
  ASSERT_EQ(written.size(), 1u) << "cups-pdf wrote no single file";
  const ProcessResult fonts = runProcess({"pdffonts", written[0].string()});
  EXPECT_NE(fonts.output.find("DejaVuSansMono"), std::string::npos) << fonts.output;
  const ProcessResult info = runProcess({"pdfinfo", written[0].string()});
  EXPECT_NE(info.output.find("Pages:           7"), std::string::npos) << info.output;
  const ProcessResult text = runProcess({"pdftotext", "-layout", written[0].string(), "-"});
  EXPECT_NE(text.output.find("BEAM HEADINGS FOR HZ1AB"), std::string::npos)
      << text.output.substr(0, 400);
  EXPECT_NE(text.output.find("A2       BOTSWANA            GABORONE         204     24      3664"),
            std::string::npos);
  EXPECT_NE(text.output.find("ABOVE ADDRESS."), std::string::npos);
}

}  // namespace
}  // namespace beam::testing
