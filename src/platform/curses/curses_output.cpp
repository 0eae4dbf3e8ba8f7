#include "platform/curses/curses_output.h"

#include <array>
#include <string>

#include "console/cp437.h"
#include "console/pc_palette.h"
#include "platform/curses/colour_pairs.h"
#include "platform/curses/curses_library.h"
#include "platform/curses/word_wrap.h"

namespace beam {
namespace {

// A screen cell as curses draws it: its glyph in its pair of terminal colours. The
// palette's pair 0, white on black, is drawn in whiteOnBlackPair.
cchar_t cursesCell(const CursesLibrary& curses, const ScreenCell& cell, CellColours colours,
                   int whiteOnBlackPair) {
  attr_t attributes = A_NORMAL;
  if (colours.bold) attributes |= A_BOLD;
  if (cell.attribute.blinking()) attributes |= A_BLINK;
  wchar_t glyph[2] = {static_cast<wchar_t>(cp437ToUnicode(cell.character)), L'\0'};
  cchar_t shown;
  int pair = colours.pair == 0 ? whiteOnBlackPair : colours.pair;
  curses.setcchar(&shown, glyph, attributes, static_cast<short>(pair), nullptr);
  return shown;
}

}  // namespace

void CursesOutput::setUpColours() {
  if (!curses_.has_colors() || curses_.start_color() != OK) return;
  const int colours = curses_.colours();
  const int pairs = curses_.colourPairs();
  if (colours >= 16 && pairs >= 256) {
    colourCount_ = 16;
  } else if (colours >= 8 && pairs >= 64) {
    colourCount_ = 8;
  } else {
    return;
  }
  const int combinations = colourCount_ * colourCount_;
  if (pairs > combinations) {
    // White on black gets a pair of its own and pair 0 stays the terminal's own
    // colours, which curses goes back to after every frame: so it need not spell out
    // white on black each time.
    curses_.use_default_colors();
    curses_.init_pair(static_cast<short>(combinations), COLOR_WHITE, COLOR_BLACK);
    whiteOnBlackPair_ = combinations;
  } else {
    curses_.assume_default_colors(COLOR_WHITE, COLOR_BLACK);
  }
}

void CursesOutput::readyPair(int pair) {
  // Each pair is defined when it is first drawn: curses files every pair it is given in a
  // search tree, and all of them at the start took longer than the first screen.
  if (pair <= 0 || pair >= colourCount_ * colourCount_ || pairsReady_[pair]) return;
  PairColours colours = pairColours(pair, colourCount_);
  curses_.init_pair(static_cast<short>(pair), static_cast<short>(colours.foreground),
                    static_cast<short>(colours.background));
  pairsReady_[pair] = true;
}

CellColours CursesOutput::coloursOf(const ScreenCell& cell) {
  const CellColours colours =
      cellColours(cell.attribute.foreground(), cell.attribute.background(), colourCount_);
  readyPair(colours.pair);
  return colours;
}

bool CursesOutput::fits() const {
  return curses_.lines() >= Screen::kRows && curses_.columns() >= Screen::kColumns;
}

void CursesOutput::draw(const Screen& screen) {
  // Curses is handed only what changed since the frame drawn last: it compares every
  // cell it is given, so handing it the whole screen for each listed row would cost
  // far more than the row.
  const FrameDiff diff = drawnValid_ ? diffFrames(drawn_, screen) : diffFrames(screen);
  const ScreenCell blank = scrolledInBlank(screen);
  if (diff.scroll > 0) applyScroll(diff.scroll, blank);
  drawRuns(screen, diff.runs);
  drawn_ = screen;
  drawnValid_ = true;
  drawBorder(screen.border);
  placeCursor(diff.cursor);
  // Curses clears and scrolls with the window's background: given the colours of the
  // blanks that scroll in, it need not change colours for them.
  setBackground(blank);
  curses_.wrefresh(curses_.window());
  // Outside the refresh the background is plain again: curses would give it to every
  // cell drawn in the default colours.
  setBackground(std::nullopt);
}

void CursesOutput::applyScroll(int rows, ScreenCell blank) {
  // Scrolled as the model scrolled, curses sends the terminal a scroll and the new
  // rows, not a repaint. The rows scrolled in are blank in the window's background.
  setBackground(blank);
  WINDOW* window = curses_.window();
  curses_.wsetscrreg(window, 0, Screen::kScrollRows - 1);
  curses_.scrollok(window, TRUE);
  curses_.wscrl(window, rows);
  curses_.scrollok(window, FALSE);
  curses_.wsetscrreg(window, 0, curses_.lines() - 1);
  setBackground(std::nullopt);
  for (int row = Screen::kScrollRows - rows + 1; row <= Screen::kScrollRows; ++row)
    drawBorderRow(row);
}

void CursesOutput::drawRuns(const Screen& screen, const std::vector<ChangedRun>& runs) {
  // Only the runs that changed are handed over. A cell handed over again, though
  // unchanged, would replace a blank that a scroll brought in, which curses knows to be
  // on the screen already, with a copy that it does not take for the same: it would
  // send the blanks between a row's items instead of moving the cursor past them.
  std::array<cchar_t, Screen::kColumns> cells;
  for (const ChangedRun& run : runs) {
    const ScreenCell* now = &screen.at(run.row, run.column);
    // A run is mostly blanks of one colour: a cell like the one before is that one again.
    for (int i = 0; i < run.length; ++i)
      cells[i] = i > 0 && now[i] == now[i - 1]
                     ? cells[i - 1]
                     : cursesCell(curses_, now[i], coloursOf(now[i]), whiteOnBlackPair_);
    // Copied in as they are: no wrapping, and the cursor stays, even at the bottom right.
    if (curses_.wmove(curses_.window(), run.row - 1, run.column - 1) != ERR)
      curses_.wadd_wchnstr(curses_.window(), cells.data(), run.length);
  }
}

void CursesOutput::placeCursor(const CursorPlacement& cursor) {
  if (cursor.visible) {
    curses_.curs_set(cursor.shape == CursorShape::HalfBlock ? 2 : 1);
  } else {
    curses_.curs_set(0);
  }
  // A hidden cursor may stay wherever the update leaves it: no move back at every frame.
  curses_.leaveok(curses_.window(), cursor.visible ? FALSE : TRUE);
  curses_.wmove(curses_.window(), cursor.row - 1, cursor.column - 1);
}

void CursesOutput::setBackground(std::optional<ScreenCell> blank) {
  cchar_t background =
      blank ? cursesCell(curses_, *blank, coloursOf(*blank), whiteOnBlackPair_)
            : cursesCell(curses_, ScreenCell{32, TextAttribute{0}}, cellColours(0, 0, 0), 0);
#if defined(NCURSES_EXT_COLORS)
  // Curses records a line it has scrolled in as its own blank, which holds the pair in
  // the attribute's colour bits alone and leaves ext_color 0. A background from
  // setcchar holds it in ext_color as well: the same blank, but compared byte for byte
  // it differs, and curses would erase the scrolled-in line again at every frame. No
  // call makes a cell without ext_color, so the field (there only in curses built with
  // extended colours) is cleared, where the colour bits hold the pair on their own.
  if (blank) {
    attr_t attributes = A_NORMAL;
    short pair = 0;
    wchar_t glyph[CCHARW_MAX + 1] = {};
    if (curses_.getcchar(&background, glyph, &attributes, &pair, nullptr) == OK &&
        PAIR_NUMBER(COLOR_PAIR(pair)) == pair)
      background.ext_color = 0;
  }
#endif
  curses_.wbkgrndset(curses_.window(), &background);
}

void CursesOutput::drawBorder(int border) {
  if (borderDrawn_ == border) return;
  borderDrawn_ = border;
  for (int row = 1; row <= curses_.lines(); ++row)
    drawBorderRow(row);
}

void CursesOutput::drawBorderRow(int row) {
  // Beyond column 80 of the screen's rows, and the whole of the rows below it.
  if (borderDrawn_ < 0) return;
  CellColours colours = cellColours(borderDrawn_, borderDrawn_, colourCount_);
  readyPair(colours.pair);
  cchar_t blank;
  wchar_t space[2] = {L' ', L'\0'};
  curses_.setcchar(&blank, space, A_NORMAL, static_cast<short>(colours.pair), nullptr);
  WINDOW* window = curses_.window();
  for (int column = row <= Screen::kRows ? Screen::kColumns : 0; column < curses_.columns();
       ++column) {
    if (curses_.wmove(window, row - 1, column) != ERR) curses_.wadd_wch(window, &blank);
  }
}

void CursesOutput::startAfresh() {
  curses_.werase(curses_.window());
  curses_.clearok(curses_.currentScreen(), TRUE);
  borderDrawn_ = -1;
  drawnValid_ = false;
}

void CursesOutput::showSizeMessage() {
  // Light grey on black, like the screen it stands for.
  setBackground(ScreenCell{32, TextAttribute{pc_colour::kLightGrey}});
  WINDOW* window = curses_.window();
  curses_.werase(window);
  curses_.curs_set(0);
  curses_.wattr_set(window, A_NORMAL, static_cast<short>(whiteOnBlackPair_), nullptr);
  const std::string need = "This program needs a terminal of at least " +
                           std::to_string(Screen::kColumns) + " columns by " +
                           std::to_string(Screen::kRows) + " rows.";
  const std::string have = "This one is " + std::to_string(curses_.columns()) + " by " +
                           std::to_string(curses_.lines()) + ": please make it larger.";
  int row = 0;
  for (const std::string& paragraph : {need, have}) {
    for (const std::string& line : wrapAtWords(paragraph, curses_.columns())) {
      if (curses_.wmove(window, row++, 0) != ERR) curses_.waddnstr(window, line.c_str(), -1);
    }
    ++row;
  }
  curses_.wrefresh(window);
  setBackground(std::nullopt);
  borderDrawn_ = -1;
  drawnValid_ = false;
}

}  // namespace beam
