#include "platform/graphics_screen.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/error.h"
#include "platform/font_8x8.h"
#include "platform/image_pixels.h"

namespace vela {
namespace {

using image_pixels::byte_at;

// Where the bytes that belong to no pixel row begin: after the last row of
// each half of the image.
constexpr std::size_t first_gap = byte_at(graphics_height - 2, graphics_width / 8);
constexpr std::size_t second_gap = byte_at(graphics_height - 1, graphics_width / 8);
constexpr std::size_t half_bytes = byte_at(1, 0);

bool on_screen(long long x, long long y) {
  return x >= 0 && x < graphics_width && y >= 0 && y < graphics_height;
}

void check_color(int color) { require(color == 0 || color == 1, code::illegal_function_call); }

std::uint64_t glyph_key(const Glyph& g) {
  std::uint64_t key = 0;
  for (std::uint8_t b : g) key = key << 8 | b;
  return key;
}

// From the eight bytes of a cell to the character whose glyph they are: an
// open-addressing hash table built once from the font. Where characters share
// a glyph, printable ASCII wins, then the lowest code.
class GlyphIndex {
 public:
  GlyphIndex() {
    slots_.fill(Slot{});
    for (int pass = 0; pass < 2; ++pass)
      for (int ch = 0; ch < 256; ++ch) {
        bool printable = ch >= 32 && ch <= 126;
        if (printable == (pass == 0)) insert(glyph_key(font_8x8[ch]), static_cast<std::uint8_t>(ch));
      }
  }

  // The character drawn by these pixels, or 0 when they are no glyph.
  std::uint8_t find(std::uint64_t key) const {
    for (std::size_t i = hash(key);; i = (i + 1) & mask) {
      const Slot& s = slots_[i];
      if (!s.used) return 0;
      if (s.key == key) return s.ch;
    }
  }

 private:
  struct Slot {
    std::uint64_t key = 0;
    std::uint8_t ch = 0;
    bool used = false;
  };
  static constexpr std::size_t size = 1024;  // 256 glyphs at most: a quarter full
  static constexpr std::size_t mask = size - 1;

  static std::size_t hash(std::uint64_t key) {
    key ^= key >> 33;
    key *= 0xff51afd7ed558ccdULL;
    key ^= key >> 33;
    return static_cast<std::size_t>(key) & mask;
  }

  void insert(std::uint64_t key, std::uint8_t ch) {
    for (std::size_t i = hash(key);; i = (i + 1) & mask) {
      Slot& s = slots_[i];
      if (s.used && s.key == key) return;  // an earlier, preferred character keeps it
      if (!s.used) {
        s = Slot{key, ch, true};
        return;
      }
    }
  }

  std::array<Slot, size> slots_;
};

const GlyphIndex& glyph_index() {
  static const GlyphIndex index;
  return index;
}

// A glyph made only of whole rows and whole columns of its cell (the
// underscore, the box-drawing lines and blocks): a straight line drawn
// through a cell can equal it, so in a loaded image such a cell is taken
// for a line, not for text.
bool line_glyph(std::uint8_t ch) {
  const Glyph& g = font_8x8[ch];
  std::uint8_t full_columns = 0xFF;
  for (std::uint8_t row : g) full_columns &= row;
  bool any = false;
  for (std::uint8_t row : g) {
    if (row == 0) continue;
    any = true;
    if (row != 0xFF && (row & ~full_columns) != 0) return false;
  }
  return any;
}

}  // namespace

GraphicsScreen::GraphicsScreen() { clear(); }

void GraphicsScreen::clear() {
  image_.fill(0);
  clear_text();
  pen_ = {320, 100};
  home();
  changed();
}

void GraphicsScreen::plot(long long x, long long y, int color) {
  if (!on_screen(x, y)) return;
  std::uint8_t& byte = image_[byte_at(static_cast<int>(y), static_cast<int>(x / 8))];
  std::uint8_t bit = static_cast<std::uint8_t>(0x80 >> (x % 8));
  std::uint8_t next = color ? (byte | bit) : (byte & ~bit);
  if (next == byte) return;
  byte = next;
  changed();
}

void GraphicsScreen::set_point(int x, int y, int color) {
  check_color(color);
  plot(x, y, color);
}

int GraphicsScreen::point(int x, int y) const { return image_pixels::pixel(image_, x, y); }

// The line's pixels are those of the stepping algorithm along its longer
// axis: step k (0 at the first end) stands at k along that axis and, across
// it, at the nearest whole position (halves away from the first end). They
// are computed for each step directly, so only the steps on the screen are
// visited however far off the ends lie; the pattern bit of step k is
// 15 - (phase + k) % 16.
int GraphicsScreen::pattern_line(int x1, int y1, int x2, int y2, int color, std::uint16_t pattern,
                                 int phase) {
  long long dx = static_cast<long long>(x2) - x1, dy = static_cast<long long>(y2) - y1;
  bool x_major = std::llabs(dx) >= std::llabs(dy);
  long long major_start = x_major ? x1 : y1;
  long long minor_start = x_major ? y1 : x1;
  long long d_major = x_major ? dx : dy, d_minor = x_major ? dy : dx;
  long long steps = std::llabs(d_major);
  int major_sign = d_major < 0 ? -1 : 1, minor_sign = d_minor < 0 ? -1 : 1;
  long long major_limit = x_major ? graphics_width : graphics_height;
  // Steps whose position along the major axis is on the screen.
  long long first = 0, last = steps;
  if (major_sign > 0) {
    first = std::max(first, -major_start);
    last = std::min(last, major_limit - 1 - major_start);
  } else {
    first = std::max(first, major_start - (major_limit - 1));
    last = std::min(last, major_start);
  }
  for (long long k = first; k <= last; ++k) {
    if (!(pattern & (0x8000 >> ((phase + k) % 16)))) continue;
    long long across = steps == 0 ? 0 : (2 * k * std::llabs(d_minor) + steps) / (2 * steps);
    long long major = major_start + major_sign * k;
    long long minor = minor_start + minor_sign * across;
    if (x_major)
      plot(major, minor, color);
    else
      plot(minor, major, color);
  }
  return static_cast<int>((phase + steps + 1) % 16);
}

void GraphicsScreen::line(int x1, int y1, int x2, int y2, int color, std::uint16_t pattern) {
  check_color(color);
  pattern_line(x1, y1, x2, y2, color, pattern, 0);
  pen_ = {x2, y2};
}

void GraphicsScreen::box(int x1, int y1, int x2, int y2, int color, std::uint16_t pattern) {
  check_color(color);
  pen_ = {x2, y2};
  int left = std::min(x1, x2), right = std::max(x1, x2);
  int top = std::min(y1, y2), bottom = std::max(y1, y2);
  if (left == right || top == bottom) {
    pattern_line(left, top, right, bottom, color, pattern, 0);
    return;
  }
  // Once round, each pixel once, the pattern running on from side to side.
  int phase = pattern_line(left, top, right, top, color, pattern, 0);
  phase = pattern_line(right, top + 1, right, bottom, color, pattern, phase);
  phase = pattern_line(right - 1, bottom, left, bottom, color, pattern, phase);
  if (bottom - top > 1) pattern_line(left, bottom - 1, left, top + 1, color, pattern, phase);
}

void GraphicsScreen::filled_box(int x1, int y1, int x2, int y2, int color) {
  check_color(color);
  pen_ = {x2, y2};
  int left = std::max(std::min(x1, x2), 0), right = std::min(std::max(x1, x2), graphics_width - 1);
  int top = std::max(std::min(y1, y2), 0), bottom = std::min(std::max(y1, y2), graphics_height - 1);
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) plot(x, y, color);
}

// The area is every pixel joined to (x, y) through neighbours above, below,
// left and right that are not of the border colour. With two colours the
// area is all of the other colour, so only a fill in the border colour
// changes anything; filled pixels become border pixels, which is what stops
// the scan. Spans are kept on an explicit stack.
void GraphicsScreen::fill(int x, int y, int color, int border) {
  check_color(color);
  check_color(border);
  if (!on_screen(x, y) || point(x, y) == border || color != border) return;
  const int inside = 1 - border;
  std::vector<Point> seeds{{x, y}};
  while (!seeds.empty()) {
    Point p = seeds.back();
    seeds.pop_back();
    if (point(p.x, p.y) != inside) continue;
    int l = p.x, r = p.x;
    while (l > 0 && point(l - 1, p.y) == inside) --l;
    while (r < graphics_width - 1 && point(r + 1, p.y) == inside) ++r;
    for (int i = l; i <= r; ++i) plot(i, p.y, color);
    for (int ny : {p.y - 1, p.y + 1}) {
      if (ny < 0 || ny >= graphics_height) continue;
      bool in_run = false;
      for (int i = l; i <= r; ++i) {
        bool open = point(i, ny) == inside;
        if (open && !in_run) seeds.push_back({i, ny});
        in_run = open;
      }
    }
  }
}

PixelBlock GraphicsScreen::get(int x1, int y1, int x2, int y2) const {
  int left = std::min(x1, x2), top = std::min(y1, y2);
  PixelBlock block;
  block.width = std::abs(x2 - x1) + 1;
  block.height = std::abs(y2 - y1) + 1;
  require(static_cast<long long>(block.width) * block.height <= 4 * graphics_width * graphics_height,
          code::illegal_function_call);
  block.pixels.reserve(static_cast<std::size_t>(block.width) * block.height);
  for (int y = 0; y < block.height; ++y)
    for (int x = 0; x < block.width; ++x)
      block.pixels.push_back(static_cast<std::uint8_t>(point(left + x, top + y)));
  // The cells wholly inside the block and on the screen.
  auto first_cell = [](int from) { return std::max(0, (from + 7) / 8 * 8); };
  auto cells = [](int first, int end, int limit) { return std::max(0, (std::min(end, limit) / 8 * 8 - first) / 8); };
  const int cx = first_cell(left), cy = first_cell(top);
  block.text_x = cx - left;
  block.text_y = cy - top;
  block.text_cols = cells(cx, left + block.width, graphics_width);
  block.text_rows = cells(cy, top + block.height, graphics_height);
  for (int r = 0; r < block.text_rows; ++r)
    for (int c = 0; c < block.text_cols; ++c) block.texts.push_back(text_[text_index(cy / 8 + 1 + r, cx / 8 + 1 + c)]);
  return block;
}

void GraphicsScreen::put(int x, int y, const PixelBlock& block) {
  require(block.width >= 0 && block.height >= 0 &&
              block.pixels.size() == static_cast<std::size_t>(block.width) * block.height,
          code::illegal_function_call);
  for (std::uint8_t p : block.pixels) check_color(p);
  std::size_t i = 0;
  for (int by = 0; by < block.height; ++by)
    for (int bx = 0; bx < block.width; ++bx)
      plot(static_cast<long long>(x) + bx, static_cast<long long>(y) + by, block.pixels[i++]);
  // The written text comes back with the cells, where they fall on cells again.
  const long long cx = static_cast<long long>(x) + block.text_x, cy = static_cast<long long>(y) + block.text_y;
  if (block.texts.size() != static_cast<std::size_t>(block.text_cols) * static_cast<std::size_t>(block.text_rows) ||
      cx % 8 != 0 || cy % 8 != 0)
    return;
  std::size_t k = 0;
  for (int r = 0; r < block.text_rows; ++r)
    for (int c = 0; c < block.text_cols; ++c, ++k) {
      const long long row = cy / 8 + 1 + r, col = cx / 8 + 1 + c;
      if (row >= 1 && row <= screen_rows && col >= 1 && col <= screen_cols)
        set_text(static_cast<int>(row), static_cast<int>(col), block.texts[k]);
    }
}

void GraphicsScreen::draw(std::string_view moves, int color) {
  check_color(color);
  struct Move {
    int dx, dy;
  };
  std::vector<Move> parsed;
  std::size_t i = 0;
  auto skip_blanks = [&] {
    while (i < moves.size() && moves[i] == ' ') ++i;
  };
  for (skip_blanks(); i < moves.size(); skip_blanks()) {
    char letter = moves[i++];
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    int dx = 0, dy = 0;
    switch (letter) {
      case 'U': dy = -1; break;
      case 'D': dy = 1; break;
      case 'L': dx = -1; break;
      case 'R': dx = 1; break;
      default: throw Error(code::illegal_function_call, "draw: unknown move");
    }
    skip_blanks();
    long length = 0;
    std::size_t digits = 0;
    for (; i < moves.size() && moves[i] >= '0' && moves[i] <= '9'; ++i, ++digits) {
      length = length * 10 + (moves[i] - '0');
      require(length <= 32767, code::illegal_function_call);
    }
    require(digits > 0, code::illegal_function_call);
    parsed.push_back({dx * static_cast<int>(length), dy * static_cast<int>(length)});
  }
  for (const Move& m : parsed) {
    long long tx = static_cast<long long>(pen_.x) + m.dx, ty = static_cast<long long>(pen_.y) + m.dy;
    // The pen stays within the range of screen coordinates a program can name.
    require(tx >= -32768 && tx <= 32767 && ty >= -32768 && ty <= 32767,
            code::illegal_function_call);
    line(pen_.x, pen_.y, static_cast<int>(tx), static_cast<int>(ty), color);
  }
}

void GraphicsScreen::load_image(std::span<const std::uint8_t> bytes) {
  std::size_t n = std::min(bytes.size(), graphics_image_bytes);
  std::copy_n(bytes.begin(), n, image_.begin());
  std::fill(image_.begin() + first_gap, image_.begin() + half_bytes, 0);
  std::fill(image_.begin() + second_gap, image_.end(), 0);
  clear_text();
  for (int r = 1; r <= screen_rows; ++r)
    for (int c = 1; c <= screen_cols; ++c) {
      std::uint8_t ch = cell(r, c).ch;
      text_[text_index(r, c)] =
          ch != 0 && !line_glyph(ch) ? CellText{CellText::Kind::written, ch} : CellText{};
    }
  changed();
}

Cell GraphicsScreen::cell(int row, int col) const {
  check_position(row, col);
  Glyph g;
  for (int i = 0; i < 8; ++i)
    g[i] = image_[byte_at(8 * (row - 1) + i, col - 1)];
  return Cell{glyph_index().find(glyph_key(g)), 7, 0};
}

bool GraphicsScreen::shows_glyph(int row, int col, std::uint8_t ch) const {
  check_position(row, col);
  const Glyph& g = font_8x8[ch];
  for (int i = 0; i < 8; ++i)
    if (image_[byte_at(8 * (row - 1) + i, col - 1)] != g[i]) return false;
  return true;
}

std::size_t GraphicsScreen::text_index(int row, int col) {
  check_position(row, col);
  return static_cast<std::size_t>((row - 1) * screen_cols + (col - 1));
}

void GraphicsScreen::set_text(int row, int col, CellText text) {
  CellText& t = text_[text_index(row, col)];
  if (t == text) return;
  t = text;
  changed();
}

void GraphicsScreen::clear_text() {
  text_.fill(CellText{});
  labels_.clear();
  label_at_.fill(0);
}

CellText GraphicsScreen::text_at(int row, int col) const {
  const std::size_t i = text_index(row, col);
  if (label_at_[i] && label_in_force(labels_[static_cast<std::size_t>(label_at_[i] - 1)]))
    return CellText{CellText::Kind::label, static_cast<std::uint8_t>(labels_[static_cast<std::size_t>(label_at_[i] - 1)].ch)};
  return text_[i];
}

bool GraphicsScreen::label_in_force(const Label& l) const {
  std::size_t k = 0;
  for (int y = l.ky1; y <= l.ky2; ++y)
    for (int x = l.kx1; x <= l.kx2; ++x)
      if (point(x, y) != l.pixels[k++]) return false;
  return true;
}

void GraphicsScreen::label_cell(int row, int col, char ch, int x1, int y1, int x2, int y2) {
  const std::size_t i = text_index(row, col);
  Label l{row, col, ch, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), 0, 0, 0, 0, {}};
  require(l.x2 - l.x1 < 64 && l.y2 - l.y1 < 64, code::illegal_function_call);
  l.kx1 = std::min(l.x1, (col - 1) * 8), l.ky1 = std::min(l.y1, (row - 1) * 8);
  l.kx2 = std::max(l.x2, col * 8 - 1), l.ky2 = std::max(l.y2, row * 8 - 1);
  for (int y = l.ky1; y <= l.ky2; ++y)
    for (int x = l.kx1; x <= l.kx2; ++x) l.pixels.push_back(static_cast<std::uint8_t>(point(x, y)));
  labels_.push_back(std::move(l));
  label_at_[i] = static_cast<std::int16_t>(labels_.size());
  changed();
}

const GraphicsImage& GraphicsScreen::label_pixels() const {
  if (label_pixels_version_ == version()) return label_pixels_;
  label_pixels_.fill(0);
  for (std::size_t i = 0; i < labels_.size(); ++i) {
    const Label& l = labels_[i];
    if (label_at_[text_index(l.row, l.col)] != static_cast<std::int16_t>(i + 1) || !label_in_force(l)) continue;
    for (int y = std::max(0, l.y1); y <= std::min(graphics_height - 1, l.y2); ++y)
      for (int x = std::max(0, l.x1); x <= std::min(graphics_width - 1, l.x2); ++x)
        label_pixels_[byte_at(y, x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
  }
  label_pixels_version_ = version();
  return label_pixels_;
}

void GraphicsScreen::put_cell(int row, int col, const Cell& cell) {
  const Glyph& g = font_8x8[cell.ch];
  bool differs = false;
  for (int i = 0; i < 8; ++i) {
    std::uint8_t& byte = image_[byte_at(8 * (row - 1) + i, col - 1)];
    differs = differs || byte != g[i];
    byte = g[i];
  }
  if (differs) changed();
  set_text(row, col, CellText{CellText::Kind::written, cell.ch});
}

}  // namespace vela
