/*
 * Clears the screen, prompts in blue from row 12, column 19, and stores the text field as it was
 * read.
 */
#include "dialogue/call_sign_entry.h"

#include <array>
#include <string_view>

#include "console/pc_palette.h"

namespace beam {
namespace {

constexpr std::string_view kPrompt = "--->  PLEASE ENTER HOME CALL SIGN ";
constexpr std::array kFields = {FieldKind::TextField};

}  // namespace

void CallSignEntry::enter(RunSettings& settings) {
  console_.clearScreen();
  console_.setColors(pc_colour::kBlue);
  console_.moveCursor(12, 19);
  std::vector<FieldValue> values = lineInput_.readFields(kPrompt, kFields);
  // std::get throws if the value holds another type, so this line depends on kFields asking for a
  // TextField first.
  settings.callSign = std::get<std::string>(values[0]);
}

}  // namespace beam
