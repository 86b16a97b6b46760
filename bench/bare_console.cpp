// The baseline of the console benchmark: a bare ncurses program with the
// suite's look (a blue screen, a framed status line, a clock ticking at the
// top right, a blinking mark at a field) that does nothing but sleep until
// its next deadline and echo what is typed. Escape ends it.
//
// The baselines of the hand-over: started with --exec, Enter gives the
// terminal back and starts this program again in its place by exec, as a
// hand-over does; the new copy starts as this one did and shows "Version
// Number" on its screen. With --exec-bare the new copy writes that text at
// once, and nothing else: the bare exec, the floor of any hand-over.
#include <curses.h>
#include <time.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstring>

namespace {

long long now_ms(clockid_t id) {
  timespec t{};
  clock_gettime(id, &t);
  return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

}  // namespace

int main(int argc, char** argv) {
  const char* mode = argc > 1 ? argv[1] : "";
  if (std::strcmp(mode, "--written") == 0) {
    const char text[] = "\x1b[H\x1b[2JVersion Number";
    if (write(STDOUT_FILENO, text, sizeof text - 1) < 0) return 1;
    char key;
    return read(STDIN_FILENO, &key, 1) < 0 ? 1 : 0;
  }
  const bool bare_exec = std::strcmp(mode, "--exec-bare") == 0;
  const bool hands_over = bare_exec || std::strcmp(mode, "--exec") == 0;
  const bool handed_over = std::strcmp(mode, "--handed-over") == 0;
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
  if (handed_over) mvaddstr(10, 30, "Version Number");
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
    if ((k == '\r' || k == '\n') && hands_over) {
      reset_shell_mode();
      std::fflush(stdout);
      char arg0[] = "bare_console", arg1[] = "--handed-over", written[] = "--written";
      char* again[] = {arg0, bare_exec ? written : arg1, nullptr};
      execv("/proc/self/exe", again);
      return 1;
    }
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
