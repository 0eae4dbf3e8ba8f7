#include "dialogue/call_sign_entry.h"

#include <array>
#include <string_view>

namespace beam {
namespace {

constexpr std::string_view kPrompt = "--->  PLEASE ENTER HOME CALL SIGN ";
constexpr std::array kFields = {FieldKind::TextField};
constexpr int kBlue = 1;

}  // namespace

void CallSignEntry::enter(RunSettings& settings) {
  console_.clearScreen();
  console_.setColors(kBlue);
  console_.moveCursor(12, 19);
  std::vector<FieldValue> values = lineInput_.readFields(kPrompt, kFields);
  settings.callSign = std::get<std::string>(values[0]);
}

}  // namespace beam
