// vela graph FILE [--png OUT.png [--scale N] [--square]]: a saved graph image file as
// a PNG picture, or on this terminal.
#include <iostream>

#include "cli/command_line.h"
#include "cli/context.h"
#include "cli/graph_png.h"
#include "cli/messages.h"
#include "cli/output.h"
#include "cli/terminal_view.h"
#include "platform/error.h"
#include "platform/path_files.h"
#include "shared/graph_image.h"

namespace vela::cli {

namespace {

constexpr OptionSpec graph_options[] = {
    {"png", "OUT.png", "write the graph as a PNG picture instead of showing it (- for standard output)"},
    {"output", "OUT.png", "the same as --png", 'o'},
    {"scale", "N", "with --png: the picture N times as wide and as high, 1 to 8 (default 1)"},
    {"square", "", "with --png: square pixels, 640 x 200 (default: the screen's 4:3, 640 x 480)"},
};
// Exactly one operand is required here, and run_graph relies on that when it reads operands[0]
// without a check.
constexpr Operands graph_operands{"graph", 1, 1, "name one graph image file"};

// parse_page also reads this text back, splitting it at blank lines. The closing blank line keeps
// anything printed after it in a paragraph of its own.
const char* const help_text =
    "usage: vela graph FILE [--png OUT.png [--scale N] [--square]]\n"
    "\n"
    "FILE is a graph image file of the suite: a saved graph (.GSR, .GVR, .GSD,\n"
    "GVD) or TEMP.GPH. With --png (or -o) the picture is written to OUT.png\n"
    "(white on black), or to standard output for -, in the proportions of the\n"
    "screen it was made for: its 640 x 200 pixels as 640 x 480, each row\n"
    "repeated evenly; without it the graph is shown on this terminal until\n"
    "Escape, Enter or q is pressed.\n"
    "\n";

// Graph image files are 16391 bytes; a reader ignores what follows the image
// but has no use for more than this.
constexpr std::size_t graph_read_limit = std::size_t{1} << 20;

}  // namespace

int run_graph(const Context& c) {
  const std::optional<ParsedOptions> parsed = parse_command(c.args, graph_options, graph_operands, c.out, help_text);
  if (!parsed) return status_ok;
  const ParsedOptions& o = *parsed;
  if (o.has("png") && o.has("output")) usage_failure("graph: --png and --output name the same picture: give one");
  // Stays empty when neither option is given. That selects the terminal view below and makes
  // --scale and --square usage errors.
  const std::optional<std::string> picture = o.has("png") ? o.get("png") : o.get("output");
  int scale = 1;
  if (auto text = o.get("scale")) {
    if (!picture) usage_failure("graph: --scale goes with --png");
    double s = option_number("scale", *text);
    // The cast drops a fraction, so 2.5 becomes 2, differs and is refused, as are 0 and 9.
    // png_bytes throws std::invalid_argument for the same range, so checking here gives the user a
    // usage message instead.
    if (s != static_cast<int>(s) || s < 1 || s > max_png_scale)
      usage_failure("--scale " + *text + ": out of range, a whole number from 1 to " + std::to_string(max_png_scale));
    scale = static_cast<int>(s);
  }
  if (o.has("square") && !picture) usage_failure("graph: --square goes with --png");
  const PixelShape shape = o.has("square") ? PixelShape::square : PixelShape::screen;
  const std::string& file = o.operands[0];
  GraphicsScreen screen;
  try {
    // Reading and decoding share one try block, so the handler must tell by code whether the
    // content or the file access failed.
    load_graph_bytes(path_files::read(file, graph_read_limit), screen);
  } catch (const Error& e) {
    if (e.code() == code::bad_file_mode)
      file_failure(file + ": not a graph image file: " + e.detail());
    // A file longer than graph_read_limit arrives here as out_of_memory. The message spells the
    // limit out as 1 MiB, so the two must change together.
    if (e.code() == code::out_of_memory) file_failure(file + ": not a graph image file: larger than 1 MiB");
    file_failure(error_text(file, e));
  }
  if (picture) {
    // The whole picture is encoded before write_output is called, so a failure while encoding
    // leaves the output untouched.
    write_output(c.out, *picture, png_bytes(screen.image(), scale, shape));
    return status_ok;
  }
  return show_on_terminal({screen.image()});
}

}  // namespace vela::cli
