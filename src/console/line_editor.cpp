#include "console/line_editor.h"

#include <algorithm>
#include <array>
#include <utility>

#include "console/line_input.h"

namespace beam {
namespace {

constexpr int kUnknownKey = -1;

// Keys without a character, by scan code, as the control codes the key table knows.
constexpr std::array<std::pair<int, int>, 14> kScanCodes = {{
    {75, 29},   // Left arrow
    {77, 28},   // Right arrow
    {116, 6},   // Ctrl+Right arrow
    {115, 2},   // Ctrl+Left arrow
    {118, 1},   // Ctrl+Page Down
    {82, 18},   // Insert
    {83, 127},  // Delete
    {79, 14},   // End
    {117, 5},   // Ctrl+End
    {71, 11},   // Home
    {119, 12},  // Ctrl+Home
    {72, 30},   // Up arrow
    {80, 31},   // Down arrow
    {28, 10},   // scan code 28 without a character
}};

int translateScanCode(unsigned char scanCode) {
  for (auto [scan, code] : kScanCodes) {
    if (scan == scanCode) return code;
  }
  return kUnknownKey;
}

constexpr auto kMaxLength = static_cast<std::size_t>(LineInput::kMaxLineLength);

}  // namespace

std::string LineEditor::editLine() {
  text_.clear();
  positions_.assign(1, CellPosition{console_.cursorRow(), console_.cursorColumn()});
  index_ = 0;
  insertMode_ = false;
  while (!act(readKey())) {
  }
  console_.setCursorShape(CursorShape::Underline);
  return text_;
}

int LineEditor::readKey() {
  placeCursorAt(index_);
  console_.setCursorShape(insertMode_ ? CursorShape::HalfBlock : CursorShape::Underline);
  console_.setCursorVisible(true);
  std::string key = console_.waitForKey();
  console_.setCursorVisible(false);
  if (key.size() >= 2 && key[0] == '\0') {
    return translateScanCode(static_cast<unsigned char>(key[1]));
  }
  return static_cast<unsigned char>(key[0]);
}

bool LineEditor::act(int code) {
  // Erasing, moving, Enter and the break all leave insert mode first.
  switch (code) {
    case 5:
    case 14:
    case 27:
    case 28:
    case 29:
    case 13:
    case 3:
      insertMode_ = false;
      break;
    default:
      break;
  }

  switch (code) {
    case kUnknownKey:
      errorTone();
      break;
    case 5:  // Ctrl+End: erase to the end of the line
      blankFrom(index_);
      break;
    case 14:  // End
      index_ = text_.size();
      break;
    case 27:  // Escape: the whole line
      blankFrom(0);
      index_ = 0;
      break;
    case 28:  // Right arrow
      if (index_ < text_.size()) ++index_;
      break;
    case 29:  // Left arrow
      if (index_ > 0) --index_;
      break;
    case 13:
      // What follows the line goes below all of it, not below the cursor's row.
      placeCursorAt(text_.size());
      return true;
    case 3:  // Ctrl+C, Ctrl-Break: the break stop, written below the line
      placeCursorAt(text_.size());
      console_.breakStop();
    case 18:  // Insert
      insertMode_ = !insertMode_;
      break;
    case 8:  // Backspace
      if (index_ > 0) deleteAt(--index_);
      break;
    case 127:  // Delete
      if (index_ < text_.size()) deleteAt(index_);
      break;
    case 2:
    case 6:
    case 30:
    case 31:
    case 11:
    case 12:
    case 10:
      errorTone();
      break;
    case 9:
      tab();
      break;
    default:
      putCharacter(static_cast<unsigned char>(code));
      break;
  }
  return false;
}

void LineEditor::putCharacter(unsigned char code) {
  bool inserting = insertMode_ && index_ < text_.size();
  bool growing = inserting || index_ == text_.size();
  if (growing && text_.size() >= kMaxLength) {
    errorTone();
    return;
  }
  if (inserting) {
    text_.insert(text_.begin() + static_cast<std::ptrdiff_t>(index_), static_cast<char>(code));
    drawFrom(index_);
  } else if (index_ == text_.size()) {
    text_.push_back(static_cast<char>(code));
    drawFrom(index_);
  } else {
    text_[index_] = static_cast<char>(code);
    drawCell(index_, code);
  }
  ++index_;
}

void LineEditor::deleteAt(std::size_t index) {
  text_.erase(text_.begin() + static_cast<std::ptrdiff_t>(index));
  drawFrom(index);
  // The cell of the old last character is blanked and becomes the line's end.
  drawCell(text_.size(), ' ');
  positions_.pop_back();
}

void LineEditor::blankFrom(std::size_t index) {
  for (std::size_t i = index; i < text_.size(); ++i)
    drawCell(i, ' ');
  text_.resize(index);
  positions_.resize(index + 1);
}

void LineEditor::tab() {
  // Blanks up to the next column that is a multiple of 8: one from column 7, eight
  // from column 8.
  auto blanks = static_cast<std::size_t>(8 - positions_[index_].column % 8);
  std::size_t length = insertMode_ && index_ < text_.size()
                           ? text_.size() + blanks
                           : std::max(text_.size(), index_ + blanks);
  if (length >= kMaxLength) {
    errorTone();
    return;
  }
  for (std::size_t i = 0; i < blanks; ++i)
    putCharacter(' ');
}

void LineEditor::errorTone() {
  console_.playTone(1000, 1);
  console_.playTone(500, 1);
}

void LineEditor::drawFrom(std::size_t index) {
  for (std::size_t i = index; i < text_.size(); ++i) {
    drawCell(i, static_cast<unsigned char>(text_[i]));
    if (i + 1 == positions_.size()) positions_.push_back(following(positions_[i]));
  }
}

void LineEditor::drawCell(std::size_t index, unsigned char code) {
  CellPosition at = positions_[index];
  if (at.row < 1) return;  // scrolled off the top: nothing left to draw on
  console_.moveCursor(at.row, at.column);
  console_.writeGlyph(code);
  // The console wraps after column 80, and on rows 24 and 25 that scrolls rows 1-24.
  if (at.column == Screen::kColumns && at.row >= 24) followScroll();
}

void LineEditor::followScroll() {
  for (CellPosition& position : positions_) {
    if (position.row <= 24) --position.row;
  }
}

LineEditor::CellPosition LineEditor::following(CellPosition position) {
  if (position.column < Screen::kColumns) return {position.row, position.column + 1};
  // Past column 80 of row 25 the console goes on at row 24, below the scrolled rows.
  if (position.row == Screen::kRows) return {24, 1};
  return {position.row + 1, 1};
}

void LineEditor::placeCursorAt(std::size_t index) {
  CellPosition at = positions_[index];
  console_.moveCursor(std::max(at.row, 1), at.column);
}

}  // namespace beam
