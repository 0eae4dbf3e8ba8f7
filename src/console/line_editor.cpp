#include "console/line_editor.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "console/pc_key.h"

namespace beam {
namespace {

// The codes of the key table, named after the key that usually gives them. A key
// without a character is taken as one of them; the same code typed as a character
// (Ctrl+E for Ctrl+End) acts alike.
namespace code {
constexpr std::uint8_t kBreak = 3;       // Ctrl+C, Ctrl+Break
constexpr std::uint8_t kEraseToEnd = 5;  // Ctrl+E, Ctrl+End
constexpr std::uint8_t kBackspace = 8;
constexpr std::uint8_t kTab = 9;
constexpr std::uint8_t kEnter = 13;
constexpr std::uint8_t kEnd = 14;     // Ctrl+N, End
constexpr std::uint8_t kInsert = 18;  // Ctrl+R, Insert
constexpr std::uint8_t kEscape = 27;
constexpr std::uint8_t kRight = 28;
constexpr std::uint8_t kLeft = 29;
constexpr std::uint8_t kDelete = 127;
// Codes that only sound the error tone.
constexpr std::uint8_t kCtrlLeft = 2;
constexpr std::uint8_t kCtrlRight = 6;
constexpr std::uint8_t kLineFeed = 10;  // Ctrl+J
constexpr std::uint8_t kHome = 11;
constexpr std::uint8_t kCtrlHome = 12;
constexpr std::uint8_t kUp = 30;
constexpr std::uint8_t kDown = 31;
// Taken as a character like any other: it puts its glyph in the line.
constexpr std::uint8_t kCtrlPageDown = 1;
}  // namespace code

// Keys without a character, as the codes of the key table.
struct ScanEntry {
  PcKey key;
  std::uint8_t code;
};
constexpr std::array<ScanEntry, 14> kScanTable = {{
    {pc_key::kLeft, code::kLeft},
    {pc_key::kRight, code::kRight},
    {pc_key::kCtrlRight, code::kCtrlRight},
    {pc_key::kCtrlLeft, code::kCtrlLeft},
    {pc_key::kCtrlPageDown, code::kCtrlPageDown},
    {pc_key::kInsert, code::kInsert},
    {pc_key::kDelete, code::kDelete},
    {pc_key::kEnd, code::kEnd},
    {pc_key::kCtrlEnd, code::kEraseToEnd},
    {pc_key::kHome, code::kHome},
    {pc_key::kCtrlHome, code::kCtrlHome},
    {pc_key::kUp, code::kUp},
    {pc_key::kDown, code::kDown},
    {scanKey(28), code::kLineFeed},  // scan code 28 without a character
}};

LineEditor::Action actionFor(std::uint8_t keyCode) {
  using Action = LineEditor::Action;
  switch (keyCode) {
    case code::kEraseToEnd:
      return Action::EraseToEnd;
    case code::kEnd:
      return Action::ToEnd;
    case code::kEscape:
      return Action::EraseLine;
    case code::kRight:
      return Action::Right;
    case code::kLeft:
      return Action::Left;
    case code::kEnter:
      return Action::Finish;
    case code::kBreak:
      return Action::Break;
    case code::kInsert:
      return Action::ToggleInsert;
    case code::kBackspace:
      return Action::Backspace;
    case code::kDelete:
      return Action::Delete;
    case code::kCtrlLeft:
    case code::kCtrlRight:
    case code::kUp:
    case code::kDown:
    case code::kHome:
    case code::kCtrlHome:
    case code::kLineFeed:
      return Action::Refuse;
    case code::kTab:
      return Action::Tab;
    default:
      return Action::Type;
  }
}

constexpr auto kMaxLength = static_cast<std::size_t>(LineEditor::kMaxLineLength);

}  // namespace

std::string LineEditor::editLine() {
  text_.clear();
  positions_.assign(1, CellPosition{console_.cursorRow(), console_.cursorColumn()});
  index_ = 0;
  insertMode_ = false;
  pasting_ = false;
  while (!act(readKey())) {
  }
  console_.setCursorShape(CursorShape::Underline);
  return text_;
}

LineEditor::EditKey LineEditor::readKey() {
  placeCursorAt(index_);
  console_.setCursorShape(insertMode_ ? CursorShape::HalfBlock : CursorShape::Underline);
  console_.setCursorVisible(true);
  PcKey key = console_.waitForInputKey();
  // A break typed after this key and the ones behind it takes effect first: what it
  // would have had to wait for is thrown away by the break stop in any case. Each of
  // them could otherwise hold it up for an error tone.
  if (console_.breakWaiting()) key = pc_key::kCtrlC;
  console_.setCursorVisible(false);
  return editKeyFor(key);
}

LineEditor::EditKey LineEditor::editKeyFor(PcKey key) {
  if (key == pc_key::kPasteStart) return EditKey{Action::PasteStart, 0};
  if (key == pc_key::kPasteEnd) return EditKey{Action::PasteEnd, 0};
  if (key.hasCharacter()) return EditKey{actionFor(key.character), key.character};
  for (const ScanEntry& entry : kScanTable) {
    if (entry.key == key) return EditKey{actionFor(entry.code), entry.code};
  }
  return EditKey{Action::Unknown, 0};
}

bool LineEditor::act(EditKey key) {
  if (pasting_ && key.action != Action::PasteEnd) {
    takePasted(key);
    return false;
  }
  switch (key.action) {
    // Erasing, moving, Enter and the break all leave insert mode first.
    case Action::EraseToEnd:
    case Action::ToEnd:
    case Action::EraseLine:
    case Action::Right:
    case Action::Left:
    case Action::Finish:
    case Action::Break:
      insertMode_ = false;
      break;
    default:
      break;
  }

  switch (key.action) {
    case Action::Unknown:
    case Action::Refuse:
      refuse();
      break;
    case Action::PasteStart:
      pasting_ = true;
      pasteRefused_ = false;
      break;
    case Action::PasteEnd:
      pasting_ = false;
      break;
    case Action::EraseToEnd:
      blankFrom(index_);
      break;
    case Action::ToEnd:
      index_ = text_.size();
      break;
    case Action::EraseLine:
      blankFrom(0);
      index_ = 0;
      break;
    case Action::Right:
      if (index_ < text_.size()) ++index_;
      break;
    case Action::Left:
      if (index_ > 0) --index_;
      break;
    case Action::Finish:
      // What follows the line goes below all of it, not below the cursor's row.
      placeCursorAt(text_.size());
      return true;
    case Action::Break:
      // The break stop is written below the line.
      placeCursorAt(text_.size());
      console_.breakStop();
    case Action::ToggleInsert:
      insertMode_ = !insertMode_;
      break;
    case Action::Backspace:
      if (index_ > 0) deleteAt(--index_);
      break;
    case Action::Delete:
      if (index_ < text_.size()) deleteAt(index_);
      break;
    case Action::Tab:
      tab();
      break;
    case Action::Type:
      putCharacter(key.code);
      break;
  }
  return false;
}

bool LineEditor::growsLine() const {
  return (insertMode_ && index_ < text_.size()) || index_ == text_.size();
}

bool LineEditor::refusedAsFull(EditKey key) const {
  if (text_.size() < kMaxLength) return false;
  // A tab always adds a blank at least, even over typed characters.
  return key.action == Action::Tab || (key.action == Action::Type && growsLine());
}

bool LineEditor::refused(EditKey key) const {
  return key.action == Action::Unknown || key.action == Action::Refuse || refusedAsFull(key);
}

void LineEditor::refuse() {
  // A paste into a full line, or of characters the table lacks, would otherwise hold the
  // program for a tone per character, with its Enter waiting behind them all. Keys typed
  // one at a time are never waiting here, so each keeps its tone.
  console_.dropRefusedRun([this](PcKey key) { return refused(editKeyFor(key)); });
  errorTone();
}

void LineEditor::takePasted(EditKey key) {
  const bool typed = key.action == Action::Type && key.code >= 32;
  if (typed && !refusedAsFull(key)) {
    putCharacter(key.code);
    return;
  }
  // Pasted text does not edit the line or end it: a line end or a control in it is
  // refused like a character the full line has no room for.
  if (!std::exchange(pasteRefused_, true)) errorTone();
}

void LineEditor::putCharacter(unsigned char code) {
  bool inserting = insertMode_ && index_ < text_.size();
  if (growsLine() && text_.size() >= kMaxLength) {
    refuse();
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
    if (text_.size() >= kMaxLength) {
      refuse();
    } else {
      errorTone();
    }
    return;
  }
  for (std::size_t i = 0; i < blanks; ++i)
    putCharacter(' ');
}

void LineEditor::errorTone() {
  console_.playTone(1000, 1);
  // A terminal has no speaker for the tones: its bell is heard instead.
  console_.bell();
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
  // The console wraps after column 80, and on the last scrolling row and the bottom row
  // that scrolls the rows above.
  if (at.column == Screen::kColumns && at.row >= Screen::kScrollRows) followScroll();
}

void LineEditor::followScroll() {
  for (CellPosition& position : positions_) {
    if (position.row <= Screen::kScrollRows) --position.row;
  }
}

LineEditor::CellPosition LineEditor::following(CellPosition position) {
  if (position.column < Screen::kColumns) return {position.row, position.column + 1};
  // Past column 80 of the bottom row the console goes on at the last scrolling row,
  // below the scrolled rows.
  if (position.row == Screen::kRows) return {Screen::kScrollRows, 1};
  return {position.row + 1, 1};
}

void LineEditor::placeCursorAt(std::size_t index) {
  CellPosition at = positions_[index];
  console_.moveCursor(std::max(at.row, 1), at.column);
}

}  // namespace beam
