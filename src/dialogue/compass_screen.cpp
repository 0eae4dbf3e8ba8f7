#include "dialogue/compass_screen.h"

#include <array>

#include "console/pc_palette.h"

namespace beam {
namespace {

// 111 Hz for a tenth of a clock tick (3 tone units). Each tone waits for the one
// before it, so the tones alone set the pace at which the arms grow.
constexpr int kCompassToneHz = 111;
constexpr float kCompassToneTicks = 0.1f;

// The rest after each arm cell. The tones alone set the pace, so it lasts no time; the
// pause still looks for an end request (a signal, the terminal gone) between cells.
constexpr Clock::Duration kCompassPause = Clock::Duration::zero();

constexpr std::string_view kFullBlock = "\xDB";

// One arm of the rose: its cells run from the first one by a fixed step.
struct Arm {
  std::string_view glyph;
  int colour;
  int firstRow;
  int firstColumn;
  int rowStep;
  int columnStep;
  int cells;
  std::string_view label;
  int labelRow;
  int labelColumn;
};

// In drawing order. The west label's trailing blank covers that arm's last hyphen.
constexpr std::array<Arm, 8> kArms{{
    {"|", pc_colour::kBlue, 11, 40, -1, 0, 9, "N = 0/360 Degrees", 2, 40},
    {"-", pc_colour::kGreen, 12, 41, 0, 1, 24, "E = 90 Degrees", 12, 66},
    {"|", pc_colour::kRed, 13, 40, 1, 0, 9, "S = 180 Degrees", 22, 40},
    {"-", pc_colour::kMagenta, 12, 39, 0, -1, 24, "W = 270 Degrees ", 12, 1},
    {"/", pc_colour::kBrown, 11, 42, -1, 2, 8, "NE = 45 Degrees", 4, 58},
    {"\\", pc_colour::kLightGrey, 13, 42, 1, 2, 8, "SE = 135 Degrees", 20, 58},
    {"/", pc_colour::kLightBlue, 13, 38, 1, -2, 8, "SW = 225 Degrees", 20, 7},
    {"\\", pc_colour::kLightRed, 11, 38, -1, -2, 8, "NW = 315 Degrees", 4, 7},
}};

void compassTone(Console& console) {
  console.playTone(kCompassToneHz, kCompassToneTicks);
}

void compassPause(Console& console) {
  console.pause(kCompassPause);
}

}  // namespace

void CompassScreen::show(std::string_view callSign) {
  console_.clearScreen();
  console_.setColors(pc_colour::kLightCyan, pc_colour::kBlack, pc_colour::kDarkGrey);
  console_.moveCursor(1, 1);
  screen_.printLine("COMPASS");

  // A long call sign does not fit after column 73 and moves to row 2 by the fit rule.
  console_.setColors(pc_colour::kLightGreen);
  console_.moveCursor(1, 73);
  screen_.printLine(callSign);

  console_.setColors(pc_colour::kDarkGrey);
  console_.moveCursor(12, 40);
  screen_.printLine(kFullBlock);
  console_.setColors(pc_colour::kBlue);
  compassTone(console_);

  for (const Arm& arm : kArms) {
    console_.setColors(arm.colour);
    for (int k = 0; k < arm.cells; ++k) {
      console_.moveCursor(arm.firstRow + k * arm.rowStep, arm.firstColumn + k * arm.columnStep);
      screen_.printLine(arm.glyph);
      compassTone(console_);
      compassPause(console_);
    }
    console_.moveCursor(arm.labelRow, arm.labelColumn);
    screen_.printLine(arm.label);
  }

  console_.moveCursor(22, 1);
  console_.setColors(pc_colour::kLightCyan);
  screen_.printLine("THE END");
  console_.endProgram();
}

}  // namespace beam
