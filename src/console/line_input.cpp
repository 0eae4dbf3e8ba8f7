/*
 * Repeats prompt, typed line and split until the split is accepted, so the caller never sees a
 * refused line.
 */
#include "console/line_input.h"

#include "console/line_editor.h"

namespace beam {
namespace {

void write(Console& console, std::string_view text) {
  for (char c : text)
    console.writeChar(static_cast<unsigned char>(c));
}

}  // namespace

std::vector<FieldValue> LineInput::readFields(std::string_view prompt,
                                              std::span<const FieldKind> kinds) {
  // Kept across retries: the editor may hold a key typed ahead, which a new one would lose.
  LineEditor editor(console_);
  for (;;) {
    write(console_, prompt);
    write(console_, "? ");
    std::string line = editor.editLine();
    console_.newLine();

    SplitResult split = splitFields(line, kinds);
    if (split.outcome == SplitOutcome::Accepted) return std::move(split.values);
    // An overflow adds its own line before the common redo message.
    if (split.outcome == SplitOutcome::Overflow) {
      write(console_, "Overflow");
      console_.newLine();
    }
    write(console_, "?Redo from start");
    console_.newLine();
  }
}

}  // namespace beam
