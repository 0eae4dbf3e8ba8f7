#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "console/console.h"

namespace beam {

// Edits one typed line at the cursor with the PC editing keys, echoing it on the
// screen as it goes. The line may run over several rows and scroll the screen.
class LineEditor {
 public:
  explicit LineEditor(Console& console) : console_(console) {}

  // Returns the line, 0 to 255 code page 437 characters, once Enter is pressed.
  // Ctrl+C or Ctrl-Break ends the program through the break stop.
  std::string editLine();

 private:
  // Where a character of the line stands. Rows above 1 have scrolled off the top.
  struct CellPosition {
    int row;
    int column;
  };

  // A key read while editing, as a code of the key table, or kUnknownKey.
  int readKey();
  // Acts on one key; true once the line is done.
  bool act(int code);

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
};

}  // namespace beam
