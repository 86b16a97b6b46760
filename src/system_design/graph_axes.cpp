#include "system_design/graph_axes.h"

#include <cmath>
#include <initializer_list>
#include <string_view>

#include "platform/error.h"

namespace vela::system_design {
namespace {

constexpr int box_left = 200, box_right = 639, box_top = 20, box_bottom = 160;
constexpr std::uint16_t every_other = 0x5555;
constexpr std::uint16_t one_in_four = 0x4444;
constexpr std::uint16_t one_in_eight = 0x4040;  // the +-3 dB rows

constexpr double power_rows_watts[] = {1,  2,  3,   4,   5,   10,  20,  30,
                                       40, 50, 100, 200, 300, 400, 500, 1000};

void add_vertical(std::vector<AxisLine>& lines, int x, int y1, int y2, std::uint16_t pattern) {
  lines.push_back({x, y1, x, y2, pattern});
}

void add_row(std::vector<AxisLine>& lines, int y, std::uint16_t pattern) {
  lines.push_back({box_left, y, box_right, y, pattern});
}

// Ticks left of the box from x0 to the box on the rows first, first + step, ... last.
void add_ticks(std::vector<AxisLine>& lines, int x0, int first, int last, int step) {
  for (int y = first; y <= last; y += step) lines.push_back({x0, y, box_left, y, solid_line});
}

void add_rows(std::vector<AxisLine>& lines, int first, int last, int step, std::uint16_t pattern) {
  for (int y = first; y <= last; y += step) add_row(lines, y, pattern);
}

// A label: its text ("-10", "+4", "500") and the x of each of its glyphs. A
// sign is a bar on row y; digits have their tops at `top`.
void add_label(std::vector<LabelGlyph>& glyphs, int y, int top, std::string_view text,
               std::initializer_list<int> xs) {
  auto x = xs.begin();
  for (char c : text) {
    bool sign = c == '+' || c == '-';
    glyphs.push_back({c, *x++, sign ? y : top});
  }
}

// A label left of the box, labelling row y.
void add_side_label(std::vector<LabelGlyph>& glyphs, int y, std::string_view text,
                    std::initializer_list<int> xs) {
  add_label(glyphs, y, y - 2, text, xs);
}

}  // namespace

const DbScale& db_scale_of(GraphScale scale) {
  switch (scale) {
    case GraphScale::db14: return db14_scale;
    case GraphScale::db35: return db35_scale;
    case GraphScale::db70: return db70_scale;
    case GraphScale::w1000: break;
  }
  throw Error(code::illegal_function_call, "no decibel scale");
}

int power_row(double watts) {
  return static_cast<int>(std::floor(std::log10(watts) * (-46.6666666666666) + 160.5));
}

std::vector<AxisLine> axis_lines(GraphScale scale) {
  std::vector<AxisLine> lines;
  // The box, drawn round from its top left corner.
  lines.push_back({box_left, box_top, box_left, box_bottom, solid_line});
  lines.push_back({box_left, box_bottom, box_right, box_bottom, solid_line});
  lines.push_back({box_right, box_bottom, box_right, box_top, solid_line});
  lines.push_back({box_right, box_top, box_left, box_top, solid_line});

  // Frequency grid: 20 to 90 Hz, 100 to 1000 Hz (that one falls off the screen).
  for (int f = 20; f <= 1000; f += f < 100 ? 10 : 100)
    add_vertical(lines, frequency_column(static_cast<float>(f)), box_top, box_bottom, every_other);
  add_vertical(lines, 238, box_top, box_bottom, one_in_four);
  add_vertical(lines, 458, box_top, box_bottom, one_in_four);
  for (int f : {10, 15, 25, 35, 45, 50, 100, 150, 250, 350, 450, 500}) {
    int x = frequency_column(static_cast<float>(f));
    lines.push_back({x, box_bottom, x, box_bottom + 2, solid_line});
  }

  switch (scale) {
    case GraphScale::db14:
      add_rows(lines, 30, 150, 10, one_in_four);
      add_ticks(lines, 197, 20, 160, 2);
      add_ticks(lines, 194, 20, 160, 10);
      break;
    case GraphScale::db35:
      add_rows(lines, 40, 140, 20, one_in_four);
      add_row(lines, 48, one_in_eight);
      add_row(lines, 72, one_in_eight);
      add_ticks(lines, 196, 20, 160, 4);
      add_ticks(lines, 198, 22, 158, 4);
      add_ticks(lines, 194, 20, 160, 20);
      break;
    case GraphScale::db70:
      add_rows(lines, 40, 140, 20, one_in_four);
      add_row(lines, 54, one_in_eight);
      add_row(lines, 66, one_in_eight);
      add_ticks(lines, 196, 20, 160, 10);
      add_ticks(lines, 198, 22, 158, 2);
      add_ticks(lines, 194, 20, 160, 20);
      break;
    case GraphScale::w1000:
      for (double w : power_rows_watts) add_row(lines, power_row(w), one_in_four);
      for (double w : power_rows_watts) add_ticks(lines, 194, power_row(w), power_row(w), 1);
      break;
  }
  return lines;
}

std::vector<LabelGlyph> axis_labels(GraphScale scale) {
  std::vector<LabelGlyph> glyphs;
  constexpr int bottom_top = 165;
  add_label(glyphs, bottom_top, bottom_top, "10", {196, 199});
  add_label(glyphs, bottom_top, bottom_top, "50", {346, 354});
  add_label(glyphs, bottom_top, bottom_top, "100", {413, 416, 424});
  add_label(glyphs, bottom_top, bottom_top, "500", {563, 571, 579});

  auto& g = glyphs;
  switch (scale) {
    case GraphScale::db14:
      add_side_label(g, 20, "+4", {176, 185});
      add_side_label(g, 30, "+3", {176, 185});
      add_side_label(g, 40, "+2", {176, 185});
      add_side_label(g, 50, "+1", {180, 190});
      add_side_label(g, 60, "0", {185});
      add_side_label(g, 70, "-1", {180, 190});
      for (int d = 2; d <= 9; ++d) {
        const char text[] = {'-', static_cast<char>('0' + d), '\0'};
        add_side_label(g, 60 + 10 * d, text, {176, 185});
      }
      add_side_label(g, 160, "-10", {173, 182, 185});
      break;
    case GraphScale::db35:
      add_side_label(g, 20, "+10", {173, 182, 185});
      add_side_label(g, 40, "+5", {176, 185});
      add_side_label(g, 60, "0", {185});
      add_side_label(g, 80, "-5", {176, 185});
      add_side_label(g, 100, "-10", {173, 182, 185});
      add_side_label(g, 120, "-15", {173, 182, 185});
      add_side_label(g, 140, "-20", {168, 177, 185});
      add_side_label(g, 160, "-25", {168, 177, 185});
      break;
    case GraphScale::db70:
      add_side_label(g, 20, "+20", {168, 177, 185});
      add_side_label(g, 40, "+10", {173, 182, 185});
      add_side_label(g, 60, "0", {185});
      add_side_label(g, 80, "-10", {173, 182, 185});
      add_side_label(g, 100, "-20", {168, 177, 185});
      add_side_label(g, 120, "-30", {168, 177, 185});
      add_side_label(g, 140, "-40", {168, 177, 185});
      add_side_label(g, 160, "-50", {168, 177, 185});
      break;
    case GraphScale::w1000:
      add_side_label(g, 160, "1", {190});
      add_side_label(g, 127, "5", {185});
      add_side_label(g, 113, "10", {182, 185});
      add_side_label(g, 81, "50", {177, 185});
      add_side_label(g, 67, "100", {174, 177, 185});
      add_side_label(g, 34, "500", {169, 177, 185});
      add_side_label(g, 20, "1000", {166, 169, 177, 185});
      break;
  }
  return glyphs;
}

void draw_graph_axes(GraphicsScreen& g, GraphScale scale) {
  for (const AxisLine& l : axis_lines(scale)) g.line(l.x1, l.y1, l.x2, l.y2, 1, l.pattern);
  draw_labels(g, axis_labels(scale));
}

}  // namespace vela::system_design
