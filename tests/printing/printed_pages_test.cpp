#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "printing/dot_matrix_paper.h"
#include "printing/printer_byte_reader.h"

namespace beam {
namespace {

using Grid = std::vector<std::string>;  // a sheet as rows of text, top to bottom

// Marks the second column of a double-width glyph, so that "A>" is a doubled A and "A "
// an A and a blank.
constexpr char kDoubled = '>';

// Each sheet as rows of text: a glyph in its cell (a later one over an earlier one),
// blanks elsewhere, trailing blanks and rows after the last glyph left out.
std::vector<Grid> gridsOf(const std::vector<PrintedPage>& pages) {
  std::vector<Grid> grids;
  for (const PrintedPage& page : pages) {
    std::vector<std::vector<std::string>> cells;
    for (const PlacedGlyph& glyph : page.glyphs) {
      const auto line = static_cast<std::size_t>(glyph.line);
      const auto column = static_cast<std::size_t>(glyph.column);
      const std::size_t width = glyph.doubleWidth ? 2 : 1;
      if (cells.size() <= line) cells.resize(line + 1);
      if (cells[line].size() < column + width) cells[line].resize(column + width, " ");
      cells[line][column] = cp437ToUtf8(std::string(1, static_cast<char>(glyph.character)));
      if (glyph.doubleWidth) cells[line][column + 1] = kDoubled;
    }
    Grid rows;
    for (const auto& line : cells) {
      std::string row;
      for (const std::string& cell : line)
        row += cell;
      rows.push_back(row);
    }
    grids.push_back(rows);
  }
  return grids;
}

// ASCII text as it stands in double width: a blank takes two columns and leaves no mark.
std::string doubled(std::string_view text) {
  std::string cells;
  for (char c : text)
    cells += c == ' ' ? std::string(2, ' ') : std::string{c, kDoubled};
  return cells;
}

struct PagesCase {
  const char* name;
  std::string bytes;
  std::vector<Grid> pages;
  int linesPerSheet = 60;
};

TEST(PrintedPagesTest, BytesComeOutAsThePrinterPrintsThem) {
  const PagesCase kCases[] = {
      // Sheets.
      {"a report without a form feed is one sheet", "AB\r\nCD", {{"AB", "CD"}}},
      {"nothing at all is one blank sheet", "", {{}}},
      {"a form feed ends the sheet, the last one starts none",
       "AB\r\n\x8C\r\nCD\r\n\x8C\r\n",
       {{"AB"}, {"", "CD"}}},
      {"12 is a form feed too, which goes back to the first column",
       "AB\x0C"
       "CD",
       {{"AB"}, {"CD"}}},
      {"two form feeds leave a blank sheet between them",
       "AB\x8C\x8C"
       "CD",
       {{"AB"}, {}, {"CD"}}},
      {"a form feed first leaves a blank sheet",
       "\x8C"
       "AB",
       {{}, {"AB"}}},
      {"lines fed past the bottom go on on the next sheet",
       "A\r\nB\r\nC\r\nD",
       {{"A", "B", "C"}, {"D"}},
       3},
      {"a feed longer than a sheet leaves a blank one",
       "A\r" + std::string(7, '\n') + "B",
       {{"A"}, {}, {"", "B"}},
       3},
      {"blanks past the bottom start no sheet", "A\r\n\r\n\r\n   ", {{"A"}}, 3},
      // The head.
      {"a carriage return goes back over the line", "AB\rC", {{"CB"}}},
      {"a line feed alone keeps the column", "AB\nCD\r\nEF", {{"AB", "  CD", "EF"}}},
      {"a line ends by itself after 80 characters",
       std::string(81, 'X'),
       {{std::string(80, 'X'), "X"}}},
      // Double width.
      {"155 142 doubles the rest of the line; a lone 155 prints nothing",
       "\x9B\x8E"
       "AB C\x9B\r\nDE",
       {{doubled("AB C"), "DE"}}},
      {"27 and 14 in either form double too",
       "\x1B\x0E"
       "A\r\n\x1B\x8E"
       "B\r\n\x9B\x0E"
       "C\r\n\x0E"
       "D",
       {{doubled("A"), doubled("B"), doubled("C"), doubled("D")}}},
      {"double width ends with its line",
       "\x9B\x8E"
       "AB\nCD",
       {{doubled("AB"), "    CD"}}},
      {"double width ends at a form feed",
       "\x9B\x8E"
       "A\x8C"
       "B",
       {{doubled("A")}, {"B"}}},
      {"143 and 15 go back to normal print",
       "\x9B\x8E"
       "A\x8F"
       "B\x9B\x8E"
       "C\x0F"
       "D",
       {{doubled("A") + "B" + doubled("C") + "D"}}},
      {"a double-width line ends by itself after 40 characters, the next one normal",
       "\x9B\x8E" + std::string(41, 'W') + "V",
       {{doubled(std::string(40, 'W')), "WV"}}},
      {"a doubled character that does not fit the line starts the next one",
       std::string(79, 'X') + "\x9B\x8E" + "W",
       {{std::string(79, 'X'), "W"}}},
      // Other bytes.
      {"other upper bytes are the screen's code page, a lone 142 among them",
       "\x8E\x82\xC9\xCD\xBB\xE3\x9C\x7F\x8D\x8A",
       {{"Äé╔═╗π£⌂ìè"}}},
      {"other control codes print nothing and take no column",
       std::string("A\x07"
                   "B\0C\x1F",
                   6),
       {{"ABC"}}},
      {"an escape not followed by shift out does nothing",
       "\x9B"
       "AB\x9B\x8C"
       "C",
       {{"AB"}, {"C"}}},
  };
  for (const PagesCase& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(gridsOf(printedPages(c.bytes, c.linesPerSheet)), c.pages);
  }
}

// The report's frame as the printer takes it: a blank start line, the doubled title, a
// page change, all at the places the renderer draws them.
TEST(PrintedPagesTest, TheReportsFrameGivesItsLinesAndSheets) {
  const std::string bytes =
      "\x8F\r\n"
      "\x9B\x8E      TITLE HZ1AB\x9B\r\n"
      "ROW 1\r\n"
      "\x8C\r\n"
      "\x9B\x8E      TITLE HZ1AB\x9B\r\n"
      "ROW 2\r\n"
      "\x8C\r\n";
  const std::vector<PrintedPage> pages = printedPages(bytes, 60);
  EXPECT_EQ(gridsOf(pages), (std::vector<Grid>{{"", doubled("      TITLE HZ1AB"), "ROW 1"},
                                               {"", doubled("      TITLE HZ1AB"), "ROW 2"}}));
  ASSERT_FALSE(pages[0].glyphs.empty());
  EXPECT_EQ(pages[0].glyphs.front(), (PlacedGlyph{1, 12, 'T', true}));
  EXPECT_EQ(pages[0].glyphs.back(), (PlacedGlyph{2, 4, '1', false}));
}

// Motions fed straight in, as a source that knows its own control codes would feed them:
// a character that reads like a control code is just printed.
TEST(PrintedPagesTest, ThePaperTakesMotionsAndCharactersFromAnySource) {
  DotMatrixPaper paper(60);
  paper.move(PrinterMotion::DoubleWidth);
  paper.print('A');
  paper.print(0x8C);
  paper.move(PrinterMotion::NormalWidth);
  paper.print(0x9B);
  paper.move(PrinterMotion::CarriageReturn);
  paper.move(PrinterMotion::LineFeed);
  paper.print('B');
  paper.move(PrinterMotion::FormFeed);
  paper.print('C');
  EXPECT_EQ(gridsOf(std::move(paper).finish()), (std::vector<Grid>{{"A>î>¢", "B"}, {"C"}}));
}

}  // namespace
}  // namespace beam
