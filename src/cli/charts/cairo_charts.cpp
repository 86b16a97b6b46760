// The charts drawn with cairo: PNG and SVG files, and the graphics screen.
#include <cairo-svg.h>
#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>

#include "cli/chart.h"
#include "cli/chart_axes.h"
#include "platform/png_image.h"

namespace vela::cli {

namespace {

struct Box {
  double x, y, width, height;
};

// Owners of cairo's objects, each checked once made.
struct SurfaceEnd {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextEnd {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceEnd>;
using Context = std::unique_ptr<cairo_t, ContextEnd>;

void check(cairo_status_t status) {
  if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error(std::string("cairo: ") + cairo_status_to_string(status));
}
Surface checked(cairo_surface_t* s) {
  Surface owned(s);
  check(cairo_surface_status(s));
  return owned;
}
Context context_of(cairo_surface_t* s) {
  Context owned(cairo_create(s));
  check(cairo_status(owned.get()));
  return owned;
}

cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// Where the axes put a point inside a plot box.
struct Frame {
  Box box;
  Axis x, y;
  double px(double hz) const { return box.x + x.position(hz) * box.width; }
  double py(double v) const { return box.y + box.height - y.position(v) * box.height; }
};

// The curve through its values, broken where one is missing, clipped to
// the box.
void draw_curve(cairo_t* cr, const Frame& f, const Chart& chart) {
  cairo_save(cr);
  cairo_rectangle(cr, f.box.x, f.box.y, f.box.width, f.box.height);
  cairo_clip(cr);
  bool drawing = false;
  for (std::size_t i = 0; i < chart.hz.size() && i < chart.values.size(); ++i) {
    const double v = chart.values[i];
    const bool usable = std::isfinite(v) && !(f.y.logarithmic && v <= 0);
    if (!usable) {
      drawing = false;
      continue;
    }
    // A level far below the axis is drawn at its edge, not at minus infinity.
    const double y = std::min(f.py(v), f.box.y + f.box.height + 2);
    if (drawing) cairo_line_to(cr, f.px(chart.hz[i]), y);
    else cairo_move_to(cr, f.px(chart.hz[i]), y);
    drawing = true;
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}

// ---- Files ------------------------------------------------------------------

constexpr double cell_width = 760, cell_height = 440, heading_height = 44;
constexpr Box plot_in_cell{84, 52, 650, 324};

void text_at(cairo_t* cr, const std::string& text, double x, double y, double align_x, double align_y) {
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  cairo_move_to(cr, x - e.x_bearing - e.width * align_x, y - e.y_bearing - e.height * align_y);
  cairo_show_text(cr, text.c_str());
}

void draw_chart(cairo_t* cr, const Chart& chart, double left, double top) {
  Frame f{{left + plot_in_cell.x, top + plot_in_cell.y, plot_in_cell.width, plot_in_cell.height},
          frequency_axis(chart.hz), value_axis(chart)};
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 16);
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
  text_at(cr, chart.title + " (" + chart.unit + ")", left + plot_in_cell.x, top + 16, 0, 0);

  // The grid: decades and labelled values darker than the rest.
  cairo_set_line_width(cr, 1);
  for (const Tick& t : f.x.ticks) {
    const double x = std::round(f.px(t.value)) + 0.5;
    cairo_set_source_rgb(cr, t.label.empty() ? 0.9 : 0.75, t.label.empty() ? 0.9 : 0.75, t.label.empty() ? 0.9 : 0.75);
    cairo_move_to(cr, x, f.box.y);
    cairo_line_to(cr, x, f.box.y + f.box.height);
    cairo_stroke(cr);
  }
  for (const Tick& t : f.y.ticks) {
    const double y = std::round(f.py(t.value)) + 0.5;
    const double shade = t.label.empty() ? 0.9 : 0.75;
    cairo_set_source_rgb(cr, shade, shade, shade);
    cairo_move_to(cr, f.box.x, y);
    cairo_line_to(cr, f.box.x + f.box.width, y);
    cairo_stroke(cr);
  }
  cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
  cairo_rectangle(cr, f.box.x + 0.5, f.box.y + 0.5, f.box.width, f.box.height);
  cairo_stroke(cr);

  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 13);
  cairo_set_source_rgb(cr, 0.15, 0.15, 0.15);
  for (const Tick& t : f.x.ticks)
    if (!t.label.empty()) text_at(cr, t.label, f.px(t.value), f.box.y + f.box.height + 8, 0.5, 0);
  for (const Tick& t : f.y.ticks)
    if (!t.label.empty()) text_at(cr, t.label, f.box.x - 8, f.py(t.value), 1, 0.5);
  text_at(cr, "Frequency (Hz)", f.box.x + f.box.width / 2, f.box.y + f.box.height + 30, 0.5, 0);
  cairo_save(cr);
  cairo_translate(cr, left + 18, f.box.y + f.box.height / 2);
  cairo_rotate(cr, -M_PI / 2);
  text_at(cr, chart.unit, 0, 0, 0.5, 0.5);
  cairo_restore(cr);

  cairo_set_source_rgb(cr, 0.12, 0.37, 0.75);
  cairo_set_line_width(cr, 2);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  draw_curve(cr, f, chart);
}

void draw_page(cairo_t* cr, const std::string& heading, const std::vector<Chart>& charts, int columns) {
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 15);
  cairo_set_source_rgb(cr, 0, 0, 0);
  text_at(cr, heading, 16, heading_height / 2, 0, 0.5);
  for (std::size_t i = 0; i < charts.size(); ++i)
    draw_chart(cr, charts[i], static_cast<double>(i % columns) * cell_width,
               heading_height + static_cast<double>(i / columns) * cell_height);
  check(cairo_status(cr));
}

// ---- The graphics screen ----------------------------------------------------

// The plot on the 640 x 200 screen: columns 9 to 79 and rows 2 to 23 of the
// character grid, so that no label cell holds a line.
constexpr Box plot_on_screen{64, 11, 567, 168};

void write_clipped(GraphicsScreen& screen, int row, int col, const std::string& text) {
  if (col < 1 || col > screen_cols) return;
  screen.write_at(row, col, text.substr(0, static_cast<std::size_t>(screen_cols - col + 1)));
}

}  // namespace

bool charts_built() { return true; }

std::string chart_file(const std::string& heading, const std::vector<Chart>& charts, ChartFile kind) {
  const int columns = charts.size() > 1 ? 2 : 1;
  const int rows = static_cast<int>((charts.size() + 1) / static_cast<std::size_t>(columns));
  const double width = columns * cell_width, height = heading_height + std::max(rows, 1) * cell_height;
  std::string out;
  if (kind == ChartFile::svg) {
    Surface s = checked(cairo_svg_surface_create_for_stream(append_bytes, &out, width, height));
    Context cr = context_of(s.get());
    draw_page(cr.get(), heading, charts, columns);
    cr.reset();
    cairo_surface_finish(s.get());
    check(cairo_surface_status(s.get()));
    return out;
  }
  Surface s = checked(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(width), static_cast<int>(height)));
  Context cr = context_of(s.get());
  draw_page(cr.get(), heading, charts, columns);
  cairo_surface_flush(s.get());
  // Each pixel of the surface is 32 bits of x, red, green and blue.
  const int w = cairo_image_surface_get_width(s.get()), h = cairo_image_surface_get_height(s.get());
  const int stride = cairo_image_surface_get_stride(s.get());
  const unsigned char* data = cairo_image_surface_get_data(s.get());
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
  std::uint8_t* to = rgb.data();
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      const std::uint32_t p = row[x];
      *to++ = static_cast<std::uint8_t>(p >> 16);
      *to++ = static_cast<std::uint8_t>(p >> 8);
      *to++ = static_cast<std::uint8_t>(p);
    }
  }
  return png::rgb(w, h, rgb);
}

GraphicsImage chart_screen(const std::string& heading, const Chart& chart, const std::string& footer) {
  Surface s = checked(cairo_image_surface_create(CAIRO_FORMAT_A8, graphics_width, graphics_height));
  Context owned = context_of(s.get());
  cairo_t* cr = owned.get();
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_source_rgba(cr, 0, 0, 0, 1);
  cairo_set_line_width(cr, 1);
  const Frame f{plot_on_screen, frequency_axis(chart.hz), value_axis(chart)};
  const double right = f.box.x + f.box.width, bottom = f.box.y + f.box.height;

  // Labelled values and frequencies as dotted grid lines, the others as
  // marks on the frame.
  const double dots[] = {1, 1};
  for (const Tick& t : f.x.ticks) {
    const double x = std::round(f.px(t.value)) + 0.5;
    cairo_set_dash(cr, t.label.empty() ? nullptr : dots, t.label.empty() ? 0 : 2, 0);
    cairo_move_to(cr, x, t.label.empty() ? bottom - 3 : f.box.y);
    cairo_line_to(cr, x, bottom);
    cairo_stroke(cr);
  }
  for (const Tick& t : f.y.ticks) {
    const double y = std::round(f.py(t.value)) + 0.5;
    cairo_set_dash(cr, t.label.empty() ? nullptr : dots, t.label.empty() ? 0 : 2, 0);
    cairo_move_to(cr, f.box.x, y);
    cairo_line_to(cr, t.label.empty() ? f.box.x + 3 : right, y);
    cairo_stroke(cr);
  }
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_rectangle(cr, f.box.x + 0.5, f.box.y + 0.5, f.box.width, f.box.height);
  cairo_stroke(cr);
  draw_curve(cr, f, chart);
  check(cairo_status(cr));
  cairo_surface_flush(s.get());

  GraphicsScreen screen;
  const unsigned char* data = cairo_image_surface_get_data(s.get());
  const int stride = cairo_image_surface_get_stride(s.get());
  for (int y = 0; y < graphics_height; ++y)
    for (int x = 0; x < graphics_width; ++x)
      if (data[y * stride + x] >= 128) screen.set_point(x, y);

  // The labels, as text of the character grid.
  write_clipped(screen, 1, 1, heading);
  int last_row = 0;
  for (const Tick& t : f.y.ticks) {
    if (t.label.empty()) continue;
    const int row = static_cast<int>(std::round(f.py(t.value))) / 8 + 1;
    if (row == last_row) continue;
    last_row = row;
    const std::string label = t.label.substr(0, 7);
    write_clipped(screen, row, 8 - static_cast<int>(label.size()), label);
  }
  int free_from = 1;
  for (const Tick& t : f.x.ticks) {
    if (t.label.empty()) continue;
    const int centre = static_cast<int>(std::round(f.px(t.value))) / 8 + 1;
    const int col = std::max(centre - static_cast<int>(t.label.size()) / 2, 1);
    if (col < free_from || col + static_cast<int>(t.label.size()) - 1 > screen_cols) continue;
    write_clipped(screen, 24, col, t.label);
    free_from = col + static_cast<int>(t.label.size()) + 1;
  }
  write_clipped(screen, 24, 5, "Hz");
  write_clipped(screen, 25, 1, footer);
  return screen.image();
}

}  // namespace vela::cli
