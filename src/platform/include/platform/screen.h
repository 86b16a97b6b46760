#pragma once
// The 80 x 25 grid of code-page-437 characters that every program draws on,
// as one interface over the two screens: the text screen of coloured cells
// (TextScreen) and the graphics screen, whose grid is 8 x 8 pixel cells
// (GraphicsScreen). Rows and columns count from 1.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vela {

inline constexpr int screen_rows = 25;
inline constexpr int screen_cols = 80;
inline constexpr int blink_attribute = 16;

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t fg = 7;  // 0-15, plus 16 when blinking
  std::uint8_t bg = 0;  // 0-7
  bool operator==(const Cell&) const = default;
};

class Screen {
 public:
  Screen() = default;
  virtual ~Screen() = default;
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  // Colours for what is written next. Refuses numbers outside fg 0-31, bg 0-7
  // with code 5, as the system's colour statement does.
  void set_color(int fg, int bg);
  int fg() const { return fg_; }
  int bg() const { return bg_; }
  void set_border(int color);
  int border() const { return border_; }

  virtual void clear() = 0;  // every cell blank in the current colours, cursor to (1, 1)
  void locate(int row, int col);
  int row() const { return row_; }
  int col() const { return col_; }
  void show_cursor(bool visible) { cursor_visible_ = visible; }
  bool cursor_visible() const { return cursor_visible_; }

  // Writes code-page-437 bytes at the cursor; the cursor then stands after
  // them. Text reaching past column 80 goes on at column 1 of the next row;
  // nothing is written below row 25.
  void write(std::string_view text);
  void write_char(std::uint8_t ch);
  void write_at(int row, int col, std::string_view text) {
    locate(row, col);
    write(text);
  }
  // Ends the screen line: the cursor goes to column 1 of the next row.
  void new_line();

  virtual Cell cell(int row, int col) const = 0;
  // Raw bytes of a stretch of a row.
  std::string text(int row, int col, int length) const;
  std::string row_text(int row) const { return text(row, 1, screen_cols); }

  // Bumped on every change; lets a backend skip unchanged frames.
  std::uint64_t version() const { return version_; }

 protected:
  // Stores one cell; row and column are on the grid.
  virtual void put_cell(int row, int col, const Cell& cell) = 0;
  // Fails with 5 unless (row, col) is on the grid.
  static void check_position(int row, int col);
  void changed() { ++version_; }
  void home() { row_ = col_ = 1; }

 private:
  int fg_ = 7, bg_ = 0, border_ = 0;
  int row_ = 1, col_ = 1;
  bool cursor_visible_ = false;
  std::uint64_t version_ = 0;
};

// The text screen: 80 x 25 cells, each a character in a colour pair.
class TextScreen final : public Screen {
 public:
  TextScreen();
  void clear() override;
  Cell cell(int row, int col) const override;
  // The blank cell of the last clear: its colours are the screen's own pair,
  // which most cells carry.
  const Cell& blank() const { return blank_; }

 protected:
  void put_cell(int row, int col, const Cell& cell) override;

 private:
  std::array<Cell, screen_rows * screen_cols> cells_{};
  Cell blank_;
};

}  // namespace vela
