#include "cli/terminal_view.h"

#include "cli/command_line.h"
#include "platform/keys.h"
#include "platform/program_main.h"
#include "shared/graph_image.h"

namespace vela::cli {

namespace {

// The pictures, taken before the terminal is: the first until Escape, Enter
// or q, cursor right or the space bar the next, cursor left the one before.
void show(Platform& p, const std::vector<GraphicsImage>& shown) {
  std::size_t at = 0;
  p.select_graphics_mode();
  show_graph_image(p.graphics(), shown[at]);
  for (;;) {
    const int k = p.poll_key(1000);
    if (k == key::escape || k == key::enter || k == 'q' || k == 'Q') return;
    std::size_t next = at;
    if (k == key::right || k == key::space) next = (at + 1) % shown.size();
    if (k == key::left) next = (at + shown.size() - 1) % shown.size();
    if (next != at) show_graph_image(p.graphics(), shown[at = next]);
  }
}

}  // namespace

int show_on_terminal(std::vector<GraphicsImage> pictures) {
  if (pictures.empty()) return status_ok;
  const int status = run_on_terminal("vela", [&pictures](Platform& p) { show(p, pictures); });
  return status == 0 ? status_ok : status_file_error;
}

}  // namespace vela::cli
