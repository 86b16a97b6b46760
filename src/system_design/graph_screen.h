#pragma once
// The response graph screen and the plotting of curves on it, point by
// point. The graphics screen is the only store of the drawn graph; the
// tables below hold the values of the last curve computed, which the
// read-out shows.
#include <array>
#include <string_view>

#include "platform/graphics_screen.h"
#include "shared/screen_parts.h"
#include "system_design/acoustics.h"
#include "system_design/graph_types.h"

namespace vela {
class Session;
}

namespace vela::system_design {

inline constexpr float level_not_computed = -100.0f;

// The escape texts of the graph screens, and where their prompts are written.
inline constexpr std::string_view select_graph_text = "Select Graph";
inline constexpr std::string_view abort_graphing_text = "Abort Graphing";
inline constexpr int prompt_row = prompt_line_row;
inline constexpr int prompt_col = prompt_line_col;

// Writes a prompt at (23, 22) in the normal colours: cut where the prompt
// box ends, the rest of the line blank (see write_prompt_line).
void write_prompt(Session& s, std::string_view prompt);

struct GraphState {
  GraphState() {
    reset_levels();
    reset_watts();
  }
  // Every level -100 (before a response calculation).
  void reset_levels() { db_table.fill(level_not_computed); }
  // Every power 0 (before a power calculation).
  void reset_watts() { watts_table.fill(0.0f); }

  GridValues db_table{};     // dB, to hundredths, clipped to the scale
  GridValues watts_table{};  // W, to hundredths, clipped to 1..pe
  GraphMode mode = GraphMode::response;

  // The read-out (see readout.h).
  int cursor_index = 67;
  bool readout_shown = false;
  PixelBlock column_buffer;

  // Plotting: the point the next segment starts from, and points drawn since
  // the screen was last shown.
  Point last_point{};
  int unshown_points = 0;
};

// What the panel of a graph screen shows besides the values the entries write.
struct GraphPanel {
  std::string_view area_name;  // for example "Vented/14 dB Graph     "
  SystemType system_type = SystemType::sealed;
  std::string_view brand_name;
  std::string_view model_number;
  std::string_view date;  // "mm-dd-yyyy"
};

// Selects the graphics mode and draws the response graph: the status line
// (escape text "Select Graph", the tag plain), the top line, panel border and
// prompt box, the panel labels of the system type, the date line, brand and
// model, and the axes of the scale. The mode becomes response, the read-out
// is off.
void draw_response_screen(Session& s, GraphState& g, const GraphPanel& panel, GraphScale scale);

// The frame both graph screens share: status line, top line y = 12, panel
// border x = 160, prompt box (rows 172 to 187) and the date line at (25, 22).
void draw_graph_frame(Session& s, std::string_view area_name, std::string_view escape_text,
                      std::string_view date);

// One point of a response curve: the level truncated to hundredths, clipped
// to the scale, stored in db_table(i) and plotted at
// y = INT(level * -factor * 100 + 60.5). True when Escape stopped the curve.
bool plot_response_level(Session& s, GraphState& g, GraphScale scale, int i, float level);

// Draws point i of a curve at row y: a single pixel at x_table(0) for i = 0,
// otherwise a line from the point plotted before. Then takes a waiting key
// without waiting: true for Escape, any other key is thrown away. The screen
// is shown every few points, and always at the last point and at Escape.
bool plot_point(Session& s, GraphState& g, int i, int y);

}  // namespace vela::system_design
