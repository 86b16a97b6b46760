// The baseline of the console benchmark: a bare ncurses program with the
// suite's look (a blue screen, a framed status line, a clock ticking at the
// top right, a blinking mark at a field) that does nothing but sleep until
// its next deadline and echo what is typed. Escape ends it.
#include <curses.h>
#include <time.h>

#include <clocale>
#include <cstring>

namespace {

long long now_ms(clockid_t id) {
  timespec t{};
  clock_gettime(id, &t);
  return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

}  // namespace

int main() {
  std::setlocale(LC_ALL, "");
  initscr();
  raw();
  noecho();
  keypad(stdscr, TRUE);
  curs_set(0);
  leaveok(stdscr, TRUE);
  start_color();
  assume_default_colors(COLOR_WHITE, COLOR_BLUE);
  init_pair(1, COLOR_BLUE, COLOR_WHITE);
  attron(COLOR_PAIR(1));
  mvaddstr(0, 0, "ONLINE: Main Menu");
  for (int c = 17; c < 80; ++c) addch(' ');
  attroff(COLOR_PAIR(1));
  mvhline(1, 0, ACS_HLINE, 80);
  mvaddstr(18, 0, "Select option > ");
  mvhline(19, 0, ACS_HLINE, 80);
  int col = 16;
  bool mark = false;
  long long next_flip = now_ms(CLOCK_MONOTONIC);
  for (;;) {
    long long now = now_ms(CLOCK_MONOTONIC);
    if (now >= next_flip) {
      mark = !mark;
      next_flip += 504;
      mvaddch(18, col, mark ? '_' : ' ');
    }
    time_t t = time(nullptr);
    char clock_text[16];
    strftime(clock_text, sizeof clock_text, "%I:%M:%S %p", localtime(&t));
    mvaddstr(0, 69, clock_text);
    refresh();
    int to_second = 1000 - static_cast<int>(now_ms(CLOCK_REALTIME) % 1000);
    int wait = static_cast<int>(next_flip - now);
    timeout(wait < to_second ? wait : to_second);
    int k = getch();
    if (k == 27) break;
    if (k == KEY_BACKSPACE || k == 127 || k == 8) {
      if (col > 16) {
        mvaddch(18, col, ' ');
        --col;
      }
    } else if (k >= 32 && k < 127 && col < 78) {
      mvaddch(18, col, static_cast<chtype>(k));
      ++col;
    }
  }
  endwin();
  return 0;
}
