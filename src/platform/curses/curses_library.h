#pragma once

#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <string>

namespace beam {

// Every ncursesw function the terminal calls, named as the library names it (the
// functions behind curses' macros, such as wrefresh for refresh, are called with the
// window spelled out).
// clang-format off
#define BEAM_CURSES_FUNCTIONS(X)                                                          \
  X(newterm) X(delscreen) X(endwin) X(def_prog_mode) X(reset_prog_mode) X(raw)           \
  X(noecho) X(nonl) X(intrflush) X(keypad) X(meta) X(nodelay) X(typeahead) X(curs_set)   \
  X(beep) X(has_colors) X(start_color) X(use_default_colors) X(assume_default_colors)     \
  X(init_pair) X(setcchar) X(getcchar) X(wrefresh) X(wmove) X(werase) X(wgetch)           \
  X(wtimeout) X(wsetscrreg) X(scrollok) X(wscrl) X(wadd_wchnstr) X(wadd_wch) X(waddnstr)  \
  X(wattr_set) X(wbkgrndset) X(leaveok) X(clearok) X(tigetstr) X(tiparm)
// clang-format on

// The terminal's library, bound when the terminal is first taken over rather than when
// the program starts: a listing for scripts, which is the same program, is over before
// loading it would be, and never needs it.
struct CursesLibrary {
#define BEAM_CURSES_POINTER(name) decltype(&::name) name = nullptr;
  BEAM_CURSES_FUNCTIONS(BEAM_CURSES_POINTER)
#undef BEAM_CURSES_POINTER

  // The library's own variables, which it changes as the terminal does.
  WINDOW* window() const {
    return *standardWindow;
  }
  WINDOW* currentScreen() const {
    return *currentWindow;
  }
  int lines() const {
    return *lineCount;
  }
  int columns() const {
    return *columnCount;
  }
  int colours() const {
    return *colourCount;
  }
  int colourPairs() const {
    return *pairCount;
  }

  WINDOW** standardWindow = nullptr;
  WINDOW** currentWindow = nullptr;
  int* lineCount = nullptr;
  int* columnCount = nullptr;
  int* colourCount = nullptr;
  int* pairCount = nullptr;
};

// The library, loaded and bound once; null when it cannot be, and `problem` says why in
// one line.
const CursesLibrary* cursesLibrary(std::string& problem);

}  // namespace beam
