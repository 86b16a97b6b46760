#include "platform/terminal_platform.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <iostream>
#include <map>
#include <string>

#include "platform/cell_style.h"
#include "platform/end_signal.h"
#include "platform/cp437.h"
#include "platform/error.h"
#include "platform/host_files.h"
#include "platform/keys.h"
#include "platform/terminal_flow.h"
#include "platform/terminal_graphics.h"
#include "platform/terminal_keys.h"
#include "platform/terminal_probe.h"
#include "platform/terminal_restore.h"

namespace vela {
namespace {

volatile std::sig_atomic_t pending_continue = 0;
bool curses_active = false;
// A byte goes down this pipe with each signal the program handles, so that a
// signal that comes just before a wait for a key begins still wakes it.
int signal_pipe[2] = {-1, -1};

void note_signal() {
  const int saved = errno;
  const char byte = 1;
  if (signal_pipe[1] >= 0) {
    ssize_t ignored = ::write(signal_pipe[1], &byte, 1);
    (void)ignored;
  }
  errno = saved;
}

void on_end_signal(int sig) {
  end_signal::note(sig);
  note_signal();
}

void on_continue(int) {
  pending_continue = 1;
  note_signal();
}

void drain_signal_pipe() {
  char bytes[64];
  while (::read(signal_pipe[0], bytes, sizeof bytes) > 0) {
  }
}

void restore_terminal() {
  if (!curses_active) return;
  curses_active = false;
  terminal_restore::disarm();
  attrset(A_NORMAL);
  curs_set(1);
  endwin();
  std::fflush(stdout);
}

void install_signal_handlers() {
  if (::pipe2(signal_pipe, O_CLOEXEC | O_NONBLOCK) != 0) signal_pipe[0] = signal_pipe[1] = -1;
  struct sigaction ignore{};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  for (int sig : {SIGINT, SIGQUIT, SIGTSTP, SIGTTIN, SIGTTOU}) sigaction(sig, &ignore, nullptr);
  struct sigaction end{};
  end.sa_handler = on_end_signal;
  sigemptyset(&end.sa_mask);
  for (int sig : {SIGTERM, SIGHUP}) sigaction(sig, &end, nullptr);
  // A wait elsewhere (for a lock) ends the program as the terminal's does.
  end_signal::set_ender([](int) { restore_terminal(); });
  // A program stopped and continued (SIGSTOP, then fg) finds the terminal as
  // the shell left it. The handler only notes it; a wait for a key ends at
  // once (poll is never restarted) and the terminal is taken back there.
  struct sigaction resume{};
  resume.sa_handler = on_continue;
  resume.sa_flags = SA_RESTART;
  sigemptyset(&resume.sa_mask);
  sigaction(SIGCONT, &resume, nullptr);
  terminal_restore::install();
  std::atexit(restore_terminal);
  std::set_terminate([] {
    restore_terminal();
    std::fputs("VELA: stopped by an unexpected failure\n", stderr);
    std::_Exit(70);
  });
}

// Only the characters' encoding comes from the locale (the terminal library
// needs it for UTF-8); numbers, times and messages keep the C locale, so
// that reading a number never depends on the user's language, and no other
// part of the locale is loaded at every start.
void ensure_utf8_locale() {
  if (std::setlocale(LC_CTYPE, "") && std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) return;
  for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"})
    if (std::setlocale(LC_CTYPE, name)) return;
}

class TerminalPlatform final : public Platform {
 public:
  // On the terminal the library has set up (newterm).
  TerminalPlatform()
      : Platform(std::filesystem::current_path(), [] { return std::time(nullptr); }) {
    curses_active = true;
    terminal_restore::arm();
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    set_escdelay(25);
    curs_set(0);
    if (has_colors()) {
      start_color();
      colors_ = COLORS >= 16 ? TerminalColors::sixteen : TerminalColors::eight;
    }
    shown_.fill(Cell{0, 255, 255});
  }

  ~TerminalPlatform() override {
    graphics_view_.leave(STDOUT_FILENO);
    restore_terminal();
  }

  // A key already waiting is taken before anything is drawn, so that keys
  // typed (or repeated) faster than the terminal shows them are all taken
  // first and only the screen they lead to is drawn. Otherwise the screen is
  // shown, and the program sleeps in poll() until the terminal has input or
  // the timeout passes; a signal (an end signal, a resize, a continue) wakes
  // the wait at once.
  int wait_for_key(int timeout_ms) override {
    check_signals();
    wtimeout(stdscr, 0);
    int k = read_key();
    if (k != key::none) return taken(k);
    const std::int64_t deadline = timeout_ms < 0 ? -1 : now_ms() + timeout_ms;
    for (;;) {
      present();
      int wait = deadline < 0 ? -1 : static_cast<int>(std::max<std::int64_t>(0, deadline - now_ms()));
      // An update held back for the terminal's answer goes when the wait
      // for that answer runs out.
      int hold = flow_.hold_ms(now_ms());
      if (hold >= 0 && (wait < 0 || hold < wait)) wait = hold;
      struct pollfd pfd[2] = {{STDIN_FILENO, POLLIN, 0}, {signal_pipe[0], POLLIN, 0}};
      int ready = ::poll(pfd, signal_pipe[0] >= 0 ? 2 : 1, wait);
      const bool signalled = ready < 0 || pfd[1].revents != 0;
      if (pfd[1].revents != 0) drain_signal_pipe();
      check_signals();
      if (ready > 0 && pfd[0].revents != 0) {
        // The terminal is gone: end as a hang-up does, instead of waking for ever.
        if ((pfd[0].revents & (POLLHUP | POLLERR | POLLNVAL)) && !(pfd[0].revents & POLLIN)) end_program(SIGHUP);
        k = read_key();
        if (k != key::none) return taken(k);
      }
      // No key: the terminal's answer, a sequence that is no key, a signal,
      // or a held-back update due. The wait goes on until its end.
      if (signalled || (deadline >= 0 && now_ms() >= deadline)) return key::none;
    }
  }

  std::int64_t now_ms() const override { return clock_ms(CLOCK_MONOTONIC); }

  int ms_to_next_second() const override {
    return 1000 - static_cast<int>(clock_ms(CLOCK_REALTIME) % 1000);
  }

  // Long computations call this for every step: the terminal itself is only
  // asked every few milliseconds, by a clock read that needs no system call.
  int check_key() override {
    check_signals();
    std::int64_t now = clock_ms(CLOCK_MONOTONIC_COARSE);
    if (now - last_key_check_ < key_check_interval_ms) return key::none;
    last_key_check_ = now;
    struct pollfd pfd{STDIN_FILENO, POLLIN, 0};
    if (::poll(&pfd, 1, 0) <= 0) return key::none;
    wtimeout(stdscr, 0);
    return read_key();
  }

  void discard_keys() override {
    wtimeout(stdscr, 0);
    wint_t ch;
    int kind;
    while ((kind = wget_wch(stdscr, &ch)) != ERR) {
      if (kind == KEY_CODE_YES && ch == KEY_RESIZE) redraw_all();
      // The terminal's answer among the keys is taken, not thrown away.
      if (kind != KEY_CODE_YES && ch == 27) escape_sequence_follows();
    }
  }

  void bell() override {
    ::beep();
  }

  // Shows the screen, unless keys are waiting (they are taken first, see
  // wait_for_key) or the terminal has not yet taken the last update: the
  // screen is then shown where it stands once the terminal has.
  void present() override { update_terminal(Update::when_ready); }

  // Brings the terminal up to the screen: at once, or (when_ready) only
  // once no key is waiting and the terminal has taken the last update; only
  // such an update may be followed by the status question.
  enum class Update { when_ready, now };
  void update_terminal(Update when) {
    if (window_too_small()) {
      show_too_small();
      return;
    }
    if (too_small_shown_) {
      too_small_shown_ = false;
      shown_.fill(Cell{0, 255, 255});
      shown_version_ = ~0ULL;
      graphics_view_.forget();
      clearok(curscr, TRUE);
    }
    if (graphics_mode() != shown_graphics_) {
      // The other surface: its version says nothing about what is shown, and
      // an image on the terminal goes only when the terminal is cleared.
      shown_graphics_ = graphics_mode();
      shown_.fill(Cell{0, 255, 255});
      shown_version_ = ~0ULL;
      graphics_view_.leave(STDOUT_FILENO);
      werase(stdscr);
      clearok(curscr, TRUE);
    }
    if (screen().version() == shown_version_ && !cursor_changed()) return;
    const bool when_ready = when == Update::when_ready;
    if (when_ready && (keys_waiting() || !flow_.may_send(now_ms()))) return;
    use_default_pair_of(shown_graphics_ ? Cell{} : text_screen().blank());
    int cells = 0;
    if (shown_graphics_) {
      graphics_view_.present(graphics(), [this, &cells](int r, int c, char32_t ch) {
        draw_char(r, c, Cell{0, 7, 0}, ch);
        ++cells;
      });
    } else {
      for (int r = 1; r <= screen_rows; ++r) {
        for (int c = 1; c <= screen_cols; ++c) {
          const Cell cell = screen().cell(r, c);
          Cell& old = shown_[(r - 1) * screen_cols + (c - 1)];
          if (cell == old) continue;
          old = cell;
          draw_cell(r, c, cell);
          ++cells;
        }
      }
    }
    shown_version_ = screen().version();
    place_cursor();
    wnoutrefresh(stdscr);
    doupdate();
    graphics_view_.write_pixels(STDOUT_FILENO);
    // The question follows once the cells sent since the last one reach a
    // few (a new screen or a read-out move at once, echoed keys after a few,
    // the cursor mark's blinks after some seconds), or keys changed the image.
    cells_unasked_ += cells;
    const bool image_by_keys = keys_taken_ && shown_graphics_ && graphics_view_.pixels();
    if (flow_.sent(now_ms(), when_ready && (cells_unasked_ >= cells_per_question || image_by_keys))) {
      host::write_fully(STDOUT_FILENO, TerminalFlow::question.data(), TerminalFlow::question.size());
      cells_unasked_ = 0;
    }
    keys_taken_ = false;
  }

  bool color_display() const override { return colors_ != TerminalColors::none; }

  [[noreturn]] void start_program(std::string_view name) override {
    std::filesystem::path path = program_path(name);
    update_terminal(Update::now);
    graphics_view_.leave(STDOUT_FILENO);
    take_last_answer();
    reset_shell_mode();
    std::fflush(stdout);
    std::string arg0(name);
    char* argv[] = {arg0.data(), nullptr};
    ::execv(path.c_str(), argv);
    int err = errno;
    reset_prog_mode();
    throw Error(err == ENOENT ? code::file_not_found : code::path_file_access, path.string());
  }

  // The shell gets the screen as the suite left it, cleared in its colours
  // (light grey on black after the quit screen), not what the terminal
  // showed before the suite started.
  [[noreturn]] void return_to_system() override {
    const CellStyle style = cell_style(text_screen().blank(), colors_);
    take_last_answer();
    ::tcflush(STDIN_FILENO, TCIFLUSH);
    restore_terminal();
    const char* set_fg = tigetstr("setaf");
    const char* set_bg = tigetstr("setab");
    const char* clear = tigetstr("clear");
    auto usable = [](const char* cap) { return cap != nullptr && cap != reinterpret_cast<const char*>(-1); };
    if (style.fg >= 0 && usable(set_fg) && usable(set_bg)) {
      putp(tiparm(set_fg, style.fg));
      putp(tiparm(set_bg, style.bg));
    }
    if (usable(clear)) putp(clear);
    std::fflush(stdout);
    std::exit(0);
  }

 private:
  int taken(int k) {
    keys_taken_ = true;
    return k;
  }

  static bool keys_waiting() {
    struct pollfd pfd{STDIN_FILENO, POLLIN, 0};
    return ::poll(&pfd, 1, 0) > 0 && (pfd.revents & POLLIN);
  }

  // The answer to a question still awaited is read before the terminal goes
  // to another program (the shell, or a program of the suite), which would
  // take it for typed text. A terminal that has never answered is not
  // waited for.
  void take_last_answer() {
    const std::int64_t end = now_ms() + last_answer_wait_ms;
    while (flow_.awaiting() && flow_.answers() && now_ms() < end) {
      struct pollfd pfd{STDIN_FILENO, POLLIN, 0};
      if (::poll(&pfd, 1, static_cast<int>(end - now_ms())) <= 0) break;
      discard_keys();
    }
  }

  void check_signals() {
    if (int sig = end_signal::pending()) end_program(sig);
    if (pending_continue) resume_after_stop();
  }

  // The program was stopped and goes on: the shell had the terminal
  // meanwhile, with its own modes (echo, whole lines) and its own lines on
  // the screen. The program's modes, the alternate screen, the keypad's
  // mode and the cursor's visibility are set again, and every cell is sent.
  void resume_after_stop() {
    pending_continue = 0;
    reset_prog_mode();
    for (const char* cap : {"smcup", "smkx", cursor_shown_ ? "cnorm" : "civis"}) {
      const char* text = tigetstr(cap);
      if (text != nullptr && text != reinterpret_cast<const char*>(-1)) putp(text);
    }
    std::fflush(stdout);
    flow_.forget_question();
    shown_.fill(Cell{0, 255, 255});
    shown_version_ = ~0ULL;
    graphics_view_.forget();
    clearok(curscr, TRUE);
    update_terminal(Update::now);
  }

  [[noreturn]] static void end_program(int sig) {
    restore_terminal();
    std::_Exit(128 + sig);
  }


  int read_key() {
    wint_t ch = 0;
    int kind = wget_wch(stdscr, &ch);
    if (kind == ERR) {
      // A terminal that went away without a hang-up signal ends the
      // program as the signal would.
      if (terminal_restore::input_lost()) end_signal::note(SIGHUP);
      check_signals();
      return key::none;
    }
    if (kind == KEY_CODE_YES && ch == KEY_RESIZE) {
      redraw_all();
      return key::none;
    }
    if (kind != KEY_CODE_YES && ch == 27 && escape_sequence_follows()) return key::none;
    // While the window is too small the user cannot see the screen; keys
    // typed then must not act on it.
    if (window_too_small()) return key::none;
    return terminal_keys::pc_key_code(static_cast<int>(ch), kind == KEY_CODE_YES);
  }

  static std::int64_t clock_ms(clockid_t id) {
    struct timespec t{};
    ::clock_gettime(id, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
  }

  static bool window_too_small() { return LINES < screen_rows || COLS < screen_cols; }

  // After a resize the terminal's contents are unknown: every cell is sent again.
  void redraw_all() {
    shown_.fill(Cell{0, 255, 255});
    shown_version_ = ~0ULL;
    graphics_view_.resized();
    clearok(curscr, TRUE);
    update_terminal(Update::now);
  }

  // An Escape that the terminal library could not decode starts an unknown
  // sequence when "[" or "O" follows at once; the whole sequence is dropped
  // so that none of it is typed (the terminal's answer to the status
  // question is one of them). Any other key right after it (Escape typed
  // twice, pasted text, a slow link) is put back to be read as the key it
  // is, and the Escape counts as an Escape.
  bool escape_sequence_follows() {
    wtimeout(stdscr, 0);
    wint_t ch;
    int kind = wget_wch(stdscr, &ch);
    if (kind == ERR) return false;
    if (kind != KEY_CODE_YES && (ch == '[' || ch == 'O')) {
      std::string sequence(1, static_cast<char>(ch));
      while (wget_wch(stdscr, &ch) != ERR) {
        if (sequence.size() < 16) sequence.push_back(static_cast<char>(ch));
        if (ch >= 0x40 && ch <= 0x7E) break;
      }
      if (TerminalFlow::is_answer(sequence)) flow_.answered();
      return true;
    }
    if (kind == KEY_CODE_YES)
      ungetch(static_cast<int>(ch));
    else
      unget_wch(static_cast<wchar_t>(ch));
    return false;
  }

  // The terminal colours of a cell: on an eight-colour terminal a bright
  // foreground shares the colours of its dark half (it is shown bold).
  std::pair<short, short> terminal_colors(const Cell& cell) const {
    const CellStyle style = cell_style(cell, colors_);
    return {static_cast<short>(style.fg), static_cast<short>(style.bg)};
  }

  // The screen's own colours become the terminal's default pair, so that the
  // cells most of the screen is made of need no colour changes, and nothing
  // is sent to restore the colours after an update.
  void use_default_pair_of(const Cell& blank) {
    if (colors_ == TerminalColors::none) return;
    auto colors = terminal_colors(blank);
    if (colors == default_colors_) return;
    default_colors_ = colors;
    assume_default_colors(colors.first, colors.second);
    shown_.fill(Cell{0, 255, 255});
    clearok(curscr, TRUE);
  }

  // One colour pair per pair of terminal colours, so that the 63 pairs an
  // eight-colour terminal offers hold 63 of the 64 combinations instead of
  // running out among the 128 CGA ones. Past the last pair the terminal's
  // default pair is used.
  short pair_for(short f, short b) {
    if (std::pair{f, b} == default_colors_) return 0;
    int key = f * 8 + b;
    auto it = pairs_.find(key);
    if (it != pairs_.end()) return it->second;
    short number = static_cast<short>(pairs_.size() + 1);
    if (number >= COLOR_PAIRS) return 0;
    init_pair(number, f, b);
    pairs_.emplace(key, number);
    return number;
  }

  void draw_cell(int r, int c, const Cell& cell) {
    draw_char(r, c, cell, cp437::to_unicode(cell.ch));
  }

  // A character in the colours of `cell`.
  void draw_char(int r, int c, const Cell& cell, char32_t ch) {
    const CellStyle style = cell_style(cell, colors_);
    attr_t attrs = style.blink ? A_BLINK : A_NORMAL;
    if (style.bold) attrs |= A_BOLD;
    if (style.reverse) attrs |= A_REVERSE;
    short pair = 0;
    if (colors_ != TerminalColors::none)
      pair = pair_for(static_cast<short>(style.fg), static_cast<short>(style.bg));
    wchar_t wide[2] = {static_cast<wchar_t>(ch), 0};
    cchar_t out;
    setcchar(&out, wide, attrs, pair, nullptr);
    mvwadd_wch(stdscr, r - 1, c - 1, &out);
  }

  bool cursor_changed() const {
    return (screen().cursor_visible() && !shown_graphics_) != cursor_shown_ ||
           (screen().cursor_visible() &&
            (screen().row() != cursor_row_ || screen().col() != cursor_col_));
  }

  void place_cursor() {
    cursor_shown_ = screen().cursor_visible() && !shown_graphics_;
    cursor_row_ = screen().row();
    cursor_col_ = screen().col();
    curs_set(cursor_shown_ ? 1 : 0);
    // A hidden cursor is left where the last update put it: moving it back
    // after every update would cost bytes and show nothing.
    leaveok(stdscr, cursor_shown_ ? FALSE : TRUE);
    if (cursor_shown_) wmove(stdscr, cursor_row_ - 1, cursor_col_ - 1);
  }

  void show_too_small() {
    if (too_small_shown_ && last_lines_ == LINES && last_cols_ == COLS) return;
    too_small_shown_ = true;
    last_lines_ = LINES;
    last_cols_ = COLS;
    wattrset(stdscr, A_NORMAL);
    werase(stdscr);
    const char* lines[] = {"VELA needs a terminal of at least", "80 columns by 25 rows.",
                           "Please enlarge this window."};
    for (int i = 0; i < 3; ++i) mvwaddnstr(stdscr, i, 0, lines[i], COLS);
    wrefresh(stdscr);
  }

  static constexpr int key_check_interval_ms = 5;
  // Cells sent before the terminal is asked whether it has taken them.
  static constexpr int cells_per_question = 16;
  static constexpr int last_answer_wait_ms = 200;
  std::int64_t last_key_check_ = 0;
  TerminalFlow flow_;
  int cells_unasked_ = 0;
  bool keys_taken_ = false;
  TerminalColors colors_ = TerminalColors::none;
  bool too_small_shown_ = false;
  int last_lines_ = 0, last_cols_ = 0;
  std::array<Cell, screen_rows * screen_cols> shown_{};
  std::uint64_t shown_version_ = ~0ULL;
  bool shown_graphics_ = false;
  TerminalGraphics graphics_view_;
  bool cursor_shown_ = false;
  int cursor_row_ = 0, cursor_col_ = 0;
  std::map<int, short> pairs_;
  std::pair<short, short> default_colors_{-2, -2};  // none chosen yet
};

}  // namespace

std::unique_ptr<Platform> make_terminal_platform(std::string_view program_name) {
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
    std::cerr << program_name << ": needs a terminal; start it from an interactive shell\n";
    return nullptr;
  }
  ensure_utf8_locale();
  install_signal_handlers();
  // The terminal's description is read once, here; newterm, unlike initscr,
  // returns instead of ending the program when it knows no such terminal.
  SCREEN* terminal = newterm(nullptr, stdout, stdin);
  if (terminal == nullptr || !terminal_probe::can_address_cells()) {
    if (terminal != nullptr) {
      endwin();
      delscreen(terminal);
    }
    const char* term = std::getenv("TERM");
    std::cerr << program_name << ": the terminal type TERM=\"" << (term ? term : "")
              << "\" is unknown or cannot place text on the screen; set TERM to your"
                 " terminal's type, such as xterm-256color\n";
    return nullptr;
  }
  return std::make_unique<TerminalPlatform>();
}

}  // namespace vela
