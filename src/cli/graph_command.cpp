// vela graph FILE [--png OUT.png [--scale N] [--square]]: a saved graph image file as
// a PNG picture, or on this terminal.
#include <iostream>

#include "cli/command_line.h"
#include "cli/context.h"
#include "cli/graph_png.h"
#include "cli/messages.h"
#include "platform/error.h"
#include "platform/keys.h"
#include "platform/path_files.h"
#include "platform/program_main.h"
#include "shared/graph_image.h"

namespace vela::cli {

namespace {

constexpr OptionSpec graph_options[] = {
    {"png", "OUT.png", "write the graph as a PNG picture instead of showing it"},
    {"scale", "N", "with --png: the picture N times as wide and as high, 1 to 8 (default 1)"},
    {"square", "", "with --png: square pixels, 640 x 200 (default: the screen's 4:3, 640 x 480)"},
};

const char* const help_text =
    "usage: vela graph FILE [--png OUT.png [--scale N] [--square]]\n"
    "\n"
    "FILE is a graph image file of the suite: a saved graph (.GSR, .GVR, .GSD,\n"
    "GVD) or TEMP.GPH. With --png the picture is written to OUT.png (white on\n"
    "black) in the proportions of the screen it was made for: its 640 x 200\n"
    "pixels as 640 x 480, each row repeated evenly; without it the graph is\n"
    "shown on this terminal until Escape, Enter or q is pressed.\n"
    "\n";

// Graph image files are 16391 bytes; a reader ignores what follows the image
// but has no use for more than this.
constexpr std::size_t graph_read_limit = std::size_t{1} << 20;

// The screen shown on the terminal, loaded before the terminal is taken.
GraphicsImage shown_image{};

void show_on_terminal(Platform& p) {
  p.select_graphics_mode();
  show_graph_image(p.graphics(), shown_image);
  for (;;) {
    int k = p.poll_key(1000);
    if (k == key::escape || k == key::enter || k == 'q' || k == 'Q') return;
  }
}

}  // namespace

int run_graph(const Context& c) {
  ParsedOptions o = parse_options(c.args, graph_options);
  if (o.has("help")) {
    c.out << help_text << "options:\n" << option_help(graph_options);
    return status_ok;
  }
  if (o.operands.size() != 1) usage_failure("graph: name one graph image file");
  int scale = 1;
  if (auto text = o.get("scale")) {
    if (!o.has("png")) usage_failure("graph: --scale goes with --png");
    double s = option_number("scale", *text);
    if (s != static_cast<int>(s) || s < 1 || s > max_png_scale)
      usage_failure("--scale " + *text + ": out of range, a whole number from 1 to " + std::to_string(max_png_scale));
    scale = static_cast<int>(s);
  }
  if (o.has("square") && !o.has("png")) usage_failure("graph: --square goes with --png");
  const PixelShape shape = o.has("square") ? PixelShape::square : PixelShape::screen;
  const std::string& file = o.operands[0];
  GraphicsScreen screen;
  try {
    load_graph_bytes(path_files::read(file, graph_read_limit), screen);
  } catch (const Error& e) {
    if (e.code() == code::bad_file_mode)
      file_failure(file + ": not a graph image file: " + e.detail());
    if (e.code() == code::out_of_memory) file_failure(file + ": not a graph image file: larger than 1 MiB");
    file_failure(error_text(file, e));
  }
  if (auto out = o.get("png")) {
    try {
      path_files::replace(*out, png_bytes(screen.image(), scale, shape));
    } catch (const Error& e) {
      file_failure(error_text(*out, e));
    }
    return status_ok;
  }
  shown_image = screen.image();
  int status = run_on_terminal("vela", show_on_terminal);
  return status == 0 ? status_ok : status_file_error;
}

}  // namespace vela::cli
