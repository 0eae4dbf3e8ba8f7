#include "dialogue/state_selection.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "catalogue/state_names.h"
#include "console/pc_palette.h"

namespace beam {
namespace {

constexpr std::array<std::string_view, 4> kMenuTop = {
    "          WHICH STATE WOULD YOU LIKE ?",
    "          PLEASE INPUT YOUR CHOICE FROM THE FOLLOWING",
    "-------------------------------------------------------------------------------",
    "",
};
constexpr std::string_view kMenuBottom = "              52 = ALL STATES";

// The names stand in three columns of 17, read down: menu row k holds k, k+17, k+34.
constexpr int kMenuRows = 17;
constexpr int kMenuColumns = 3;
constexpr std::size_t kColumnWidth = 26;
static_assert(kStates.size() == kMenuRows * kMenuColumns);

// "n = NAME", the number right-aligned in two places.
std::string menuChoice(int number) {
  std::string text = number < 10 ? " " : "";
  text += std::to_string(number);
  text += " = ";
  text += kStates[number - 1].name;
  return text;
}

std::string menuRow(int row) {
  std::string text;
  for (int column = 0; column < kMenuColumns; ++column) {
    if (column > 0) text.resize(column * kColumnWidth, ' ');
    text += menuChoice(row + column * kMenuRows);
  }
  return text;
}

}  // namespace

std::string StateSelection::selectState() {
  static constexpr std::array<FieldKind, 1> kOneNumber = {FieldKind::NumberField};
  for (;;) {
    console_.clearScreen();
    console_.setColors(pc_colour::kLightMagenta);
    for (std::string_view line : kMenuTop)
      screen_.printLine(line);
    for (int row = 1; row <= kMenuRows; ++row)
      screen_.printLine(menuRow(row));
    screen_.printLine(kMenuBottom);

    float choice = std::get<float>(lineInput_.readFields("", kOneNumber).front());
    // Fractions and numbers off the menu, NaN included, just show the menu again.
    if (!(choice == std::floor(choice)) || !(choice >= 1 && choice <= kAllStatesChoice)) continue;

    int number = static_cast<int>(choice);
    return std::string(number == kAllStatesChoice ? kAllStates : kStates[number - 1].name);
  }
}

}  // namespace beam
