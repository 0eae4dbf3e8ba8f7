#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"

namespace beam {

// Edits one typed line at the cursor with the PC editing keys, echoing it on the
// screen as it goes. The line may run over several rows and scroll the screen.
class LineEditor {
 public:
  explicit LineEditor(Console& console) : console_(console) {}

  static constexpr int kMaxLineLength = 255;

  // What a key does to the line.
  enum class Action {
    EraseToEnd,  // the characters from the cursor on
    ToEnd,       // cursor after the last character
    EraseLine,
    Right,
    Left,
    Finish,  // Enter
    Break,
    ToggleInsert,
    Backspace,
    Delete,
    Refuse,  // a key of the table that only sounds the error tone
    Tab,
    Type,     // puts the key's character at the cursor
    Unknown,  // a key without a character that the table does not know
    PasteStart,
    PasteEnd,
  };

  // Returns the line, 0 to 255 code page 437 characters, once Enter is pressed.
  // Ctrl+C or Ctrl-Break ends the program through the break stop.
  std::string editLine();

 private:
  // Where a character of the line stands. Rows above 1 have scrolled off the top.
  struct CellPosition {
    int row;
    int column;
  };

  // A key as the key table takes it: its action and its code.
  struct EditKey {
    Action action;
    std::uint8_t code;
  };

  EditKey readKey();
  static EditKey editKeyFor(PcKey key);
  // Acts on one key; true once the line is done.
  bool act(EditKey key);

  // Whether a character put at the cursor would make the line longer.
  bool growsLine() const;
  // Whether the line, full, refuses this key for its length.
  bool refusedAsFull(EditKey key) const;
  // Whether the key would only sound the error tone: one the table refuses or does not
  // know, or one the full line refuses.
  bool refused(EditKey key) const;
  // The error tone for a refused key, together with the keys typed ahead behind it that
  // are refused as well.
  void refuse();
  // A key between a paste's marks: its characters are typed as far as the line takes
  // them; anything else of it, and the rest once the line is full, is refused with one
  // error tone for the whole paste.
  void takePasted(EditKey key);
  void putCharacter(unsigned char code);
  void deleteAt(std::size_t index);
  void blankFrom(std::size_t index);
  void tab();
  void errorTone();

  // Draws the characters from this index on, extending the positions as the line grows.
  void drawFrom(std::size_t index);
  void drawCell(std::size_t index, unsigned char code);
  void followScroll();
  static CellPosition following(CellPosition position);
  void placeCursorAt(std::size_t index);

  Console& console_;
  std::string text_;
  // One position per character, then the one just after the last character.
  std::vector<CellPosition> positions_;
  std::size_t index_ = 0;
  bool insertMode_ = false;
  bool pasting_ = false;       // between a paste's marks
  bool pasteRefused_ = false;  // a key of this paste has been refused (and its tone given)
};

}  // namespace beam
