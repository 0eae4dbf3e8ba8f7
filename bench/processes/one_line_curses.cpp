// The least a curses program does before it waits for a key: one line on the screen,
// as the floor of the bench's start-to-title-panel ratio.
#include <curses.h>

#include <clocale>

int main() {
  std::setlocale(LC_ALL, "");
  initscr();
  cbreak();
  noecho();
  addstr("one line, waiting for a key");
  refresh();
  getch();
  endwin();
  return 0;
}
