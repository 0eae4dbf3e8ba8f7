/*
 * Runs the program as a loop of complete runs. Each one resets the display and the home position,
 * asks its questions on the title panel, reads the call sign, hands settings_ and home_ to the
 * listing pass and then asks how to go on. The questions leave their answers in those two members,
 * which the later steps read, so the order in run() matters. The loop is left only through
 * endProgram(), called here or at the end of the compass screen.
 */
#include "dialogue/main_dialogue.h"

#include <array>
#include <string_view>

#include "console/cp437.h"
#include "console/pc_palette.h"

namespace beam {
namespace {

// The title panel as it stands on the screen, rows 1 to 22.
constexpr std::array<std::string_view, 22> kTitlePanel = {
    "       ╔═══════════════════════════════════════════════════════════════╗",
    "       ║               *   KALVERONTISMADELUXOR   *                    ║",
    "       ║                                                               ║",
    "       ║                           by                                  ║",
    "       ║                                                               ║",
    "       ║    Tavrenolmiskadune  QX7Z and modified by Brastovelquinar    ║",
    "       ╠═══════════════════════════════════════════════════════════════╣",
    "       ║                                                               ║",
    "       ║     CURRENT HOME LATITUDE  =                                  ║",
    "       ║     CURRENT HOME LONGITUDE =                                  ║",
    "       ║                                                               ║",
    "       ║     LOCATION =                                                ║",
    "       ║                                                               ║",
    "       ║                                                               ║",
    "       ║     Change Home Location (Y/N)                                ║",
    "       ║                                                               ║",
    "       ║     Output to Printer or Display (P/D)                        ║",
    "       ║                                                               ║",
    "       ║     Listing for International, U.S., or Both (I/U/B)          ║",
    "       ║                                                               ║",
    "       ║                                                               ║",
    "       ╚═══════════════════════════════════════════════════════════════╝",
};

// Given as a code page 437 byte, so unlike the panel rows it is printed without conversion.
constexpr std::string_view kMarker = "\xDC";  // lower half block

}  // namespace

// Members are built in the order the class declares them, not the order written here. lineInput_
// must stay declared before the entries that keep a reference to it, and printerReport_ and
// stateSelection_ before listingPass_, which is handed both.
MainDialogue::MainDialogue(Console& console, ScreenChannel& screen, PrinterChannel& printer)
    : console_(console),
      screen_(screen),
      lineInput_(console),
      homeLocationEntry_(console, screen, lineInput_),
      callSignEntry_(console, lineInput_),
      stateSelection_(console, screen, lineInput_),
      printerReport_(printer),
      listingPass_(console, screen, printerReport_, stateSelection_),
      compassScreen_(console, screen) {}

void MainDialogue::run() {
  for (;;) {
    startOfRun();
    drawTitlePanel();
    // After a new home is entered the panel is drawn again with the new values and the question
    // comes back, so the user can check or correct them. A key other than Y moves on.
    while (askHomeQuestion()) {
      homeLocationEntry_.enter(home_);
      drawTitlePanel();
    }
    console_.beep();
    askOutputDevice();
    console_.beep();
    askScope();
    console_.beep();

    callSignEntry_.enter(settings_);
    console_.setColors(pc_colour::kLightCyan);
    // The report is begun only now because it takes the call sign and the home position, which are
    // final from here on.
    if (settings_.outputDevice == OutputDevice::Printer)
      printerReport_.begin(settings_.callSign, home_);

    listingPass_.run(settings_, home_);

    // Ended before the closing prompt, because two of the three choices there never come back to
    // this loop.
    if (settings_.outputDevice == OutputDevice::Printer) printerReport_.end();
    ClosingChoice choice = closingPrompt();
    if (choice == ClosingChoice::End) console_.endProgram();
    // show() does not return, so only AnotherRun reaches the top of the loop again.
    if (choice == ClosingChoice::EndWithCompass) compassScreen_.show(settings_.callSign);
  }
}

void MainDialogue::startOfRun() {
  console_.clearScreen();
  console_.resetDisplay();
  console_.hideKeyLine();
  console_.setColors(pc_colour::kLightCyan, pc_colour::kBlack, pc_colour::kDarkGrey);
  // A changed home lasts for one run only. The output device is not reset here, so it carries over
  // from the run before.
  home_ = DEFAULT_HOME;
  settings_.stateName = "ALL";
}

void MainDialogue::drawTitlePanel() {
  console_.clearScreen();
  // A box character takes three bytes in UTF-8 but one cell on the screen; converting first gives
  // one code for each cell and keeps the columns the cursor moves below count on.
  for (std::string_view row : kTitlePanel)
    screen_.printLine(utf8ToCp437(row));

  console_.setColors(pc_colour::kLightBlue);
  // Rows and columns here are tied to kTitlePanel: the latitude label's equals sign stands in
  // column 37 of row 9, so its value starts in column 39 after one blank. Moving a label means
  // moving its value too.
  console_.moveCursor(9, 39);
  screen_.printNumber(home_.latitudeDegrees);
  screen_.printText(" Degrees,");
  screen_.printNumber(home_.latitudeMinutes);
  screen_.printText("Minutes ");
  screen_.printLine(home_.latitudeHemisphere);
  console_.moveCursor(10, 39);
  screen_.printNumber(home_.longitudeDegrees);
  screen_.printText(" Degrees,");
  screen_.printNumber(home_.longitudeMinutes);
  screen_.printText("Minutes ");
  screen_.printLine(home_.longitudeHemisphere);
  console_.moveCursor(12, 25);
  screen_.printLine(home_.placeName);

  console_.setColors(pc_colour::kLightCyan);
  console_.beep();
}

// The marker goes two columns after the question's closing bracket: the home question ends in
// column 39 of row 15, so its marker stands in column 41.
PcKey MainDialogue::waitAtMarker(int row, int column) {
  console_.moveCursor(row, column);
  screen_.printText(kMarker);
  return console_.waitForKey();
}

bool MainDialogue::askHomeQuestion() {
  return waitAtMarker(15, 41).isLetter('Y');
}

// Asked once, without a loop: a key other than P or D leaves the device as it was.
void MainDialogue::askOutputDevice() {
  PcKey key = waitAtMarker(17, 49);
  if (key.isLetter('P')) settings_.outputDevice = OutputDevice::Printer;
  if (key.isLetter('D')) settings_.outputDevice = OutputDevice::Display;
}

void MainDialogue::askScope() {
  for (;;) {
    PcKey key = waitAtMarker(19, 63);
    if (key.isLetter('I')) {
      settings_.scope = ListingScope::International;
    } else if (key.isLetter('U')) {
      settings_.scope = ListingScope::UnitedStates;
    } else if (key.isLetter('B')) {
      settings_.scope = ListingScope::Both;
    } else {
      // Wrong answers typed ahead (a paste) go with this one and its one beep.
      console_.dropRefusedRun([](PcKey next) {
        // Must name the same letters as the branches above, or a valid answer typed ahead would
        // count as a wrong one.
        return !next.isLetter('I') && !next.isLetter('U') && !next.isLetter('B');
      });
      console_.beep();
      continue;
    }
    return;
  }
}

// Unlike the panel questions, this prompt has no fixed place: it is printed wherever the listing
// left the cursor, and again further down after a wrong key.
ClosingChoice MainDialogue::closingPrompt() {
  for (;;) {
    screen_.endLine();
    console_.setColors(pc_colour::kLightBlue);
    screen_.printLine(kClosingPrompt);
    console_.beep();
    PcKey key = console_.waitForKey();
    if (key.isLetter('A')) return ClosingChoice::AnotherRun;
    if (key.isLetter('E')) return ClosingChoice::End;
    if (key.isLetter('C')) return ClosingChoice::EndWithCompass;
    // Wrong answers typed ahead go with this one: the prompt comes once more, not once
    // for each of them.
    console_.dropRefusedRun([](PcKey next) {
      return !next.isLetter('A') && !next.isLetter('E') && !next.isLetter('C');
    });
  }
}

}  // namespace beam
