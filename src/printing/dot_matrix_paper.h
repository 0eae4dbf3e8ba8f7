#pragma once

#include <cstdint>
#include <vector>

namespace beam {

// A character on a printed sheet: where the head printed it, which, and how wide.
struct PlacedGlyph {
  int line = 0;                // from the top of the sheet, from 0
  int column = 0;              // from the left edge of the printable line, from 0
  std::uint8_t character = 0;  // a code of the screen's code page (437)
  bool doubleWidth = false;    // it covers its column and the next

  friend bool operator==(const PlacedGlyph&, const PlacedGlyph&) = default;
};

// One sheet as it leaves the printer, its glyphs in the order they were printed. Blanks
// leave no glyph.
struct PrintedPage {
  std::vector<PlacedGlyph> glyphs;
};

// What a control code makes the printer do.
enum class PrinterMotion { CarriageReturn, LineFeed, FormFeed, DoubleWidth, NormalWidth };

// The printer's head and continuous paper, fed with motions and characters, whatever
// they were read from. The result is the sheets, so that drawing them is all a page
// renderer has left to do.
class DotMatrixPaper {
 public:
  static constexpr int kColumns = 80;

  // Sheets of this many lines: lines fed past the bottom of one go on on the next.
  explicit DotMatrixPaper(int linesPerSheet);

  void move(PrinterMotion motion);
  // Prints the character at the head and moves the head past it.
  void print(std::uint8_t character);

  // The end of the report: the sheet in the printer comes out; none is started after it.
  std::vector<PrintedPage> finish() &&;

 private:
  void lineFeed();
  void endSheet();
  void beginSheet();

  int linesPerSheet_;
  int line_ = 0;
  int column_ = 0;
  bool doubleWidth_ = false;
  // The last sheet was ended and nothing has been printed since; pages_.back() is the
  // sheet in the printer only when this is false.
  bool sheetEnded_ = false;
  std::vector<PrintedPage> pages_ = std::vector<PrintedPage>(1);
};

}  // namespace beam
