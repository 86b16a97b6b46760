#include "system_design/graph_screen.h"

#include "platform/keys.h"
#include "shared/screen_frame.h"
#include "shared/screen_parts.h"
#include "shared/session.h"
#include "system_design/acoustics.h"
#include "system_design/graph_axes.h"

namespace vela::system_design {
namespace {

// Points drawn between two showings of the screen while a curve grows.
constexpr int points_per_showing = 9;

constexpr Label response_labels[] = {
    {3, 1, "Driver Brand/Model"}, {7, 1, "Driver Parameters:"}, {8, 1, "Fs (Hz):"},
    {9, 5, "Qts:"},               {10, 1, "Vas (L):"},          {12, 1, "Box Parameters:"},
    {13, 2, "Vb (L):"},           {17, 1, "Filter Parameters:"}, {18, 1, "Fp (Hz):"},
    {19, 7, "Q:"},
};
constexpr Label response_sealed_labels[] = {{14, 1, "Filling:"}, {15, 2, "Qtc/Fc:"}};
constexpr Label response_vented_labels[] = {{14, 1, "Fb (Hz):"}, {15, 6, "QL:"}};

}  // namespace

void draw_graph_frame(Session& s, std::string_view area_name, std::string_view escape_text,
                      std::string_view date) {
  GraphicsScreen& g = s.platform().graphics();
  draw_status_line(s, area_name, escape_text, StatusTag::plain);
  g.line(0, 12, 639, 12);     // top line
  g.line(160, 12, 160, 199);  // panel border
  g.line(160, 172, 639, 172);  // prompt box
  g.line(160, 187, 639, 187);
  g.box(161, 173, 639, 186);
  s.screen().write_at(25, 22, "Date: " + std::string(date));
}

void write_prompt(Session& s, std::string_view prompt) {
  s.normal();
  write_prompt_line(s, prompt);
}

void draw_response_screen(Session& s, GraphState& g, const GraphPanel& panel, GraphScale scale) {
  s.platform().select_graphics_mode();
  s.normal();
  draw_graph_frame(s, panel.area_name, select_graph_text, panel.date);
  g.mode = GraphMode::response;
  g.readout_shown = false;
  s.screen().write_at(1, 9, panel.area_name);
  write_labels(s, response_labels);
  write_labels(s, panel.system_type == SystemType::sealed
                      ? std::span<const Label>(response_sealed_labels)
                      : std::span<const Label>(response_vented_labels));
  s.screen().write_at(4, 1, panel.brand_name);
  s.screen().write_at(5, 1, panel.model_number);
  draw_graph_axes(s.platform().graphics(), scale);
  s.platform().present();
}

bool plot_response_level(Session& s, GraphState& g, GraphScale scale, int i, float level) {
  GraphPoint p = response_point(level, db_scale_of(scale));
  g.db_table.at(static_cast<std::size_t>(i)) = p.stored;
  return plot_point(s, g, i, p.y);
}

bool plot_point(Session& s, GraphState& g, int i, int y) {
  GraphicsScreen& screen = s.platform().graphics();
  Point to{x_table().at(static_cast<std::size_t>(i)), y};
  if (i == 0)
    screen.set_point(to.x, to.y);
  else
    screen.line(g.last_point.x, g.last_point.y, to.x, to.y);
  g.last_point = to;
  bool escape = s.platform().check_key() == key::escape;
  if (escape || i == grid_points - 1 || ++g.unshown_points >= points_per_showing) {
    s.platform().present();
    g.unshown_points = 0;
  }
  return escape;
}

}  // namespace vela::system_design
