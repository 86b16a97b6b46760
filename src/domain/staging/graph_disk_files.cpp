// The sample graph data disk in GRAPHS: the marker and two response graphs
// of a sample driver, drawn by the graph drawing the design program draws
// its graphs with.
#include <string>
#include <string_view>

#include "domain/acoustics.h"
#include "domain/graph_axes.h"
#include "domain/graph_disk.h"
#include "domain/graph_drawing.h"
#include "domain/graph_image.h"
#include "domain/number_format.h"
#include "platform/graphics_screen.h"

namespace vela::staging {
namespace {

constexpr std::string_view sample_location = "GRAPHS\\";
constexpr std::string_view sample_date = "06-14-2024";
constexpr std::string_view brand = "HALVARD ACOUSTICS";
constexpr std::string_view model = "HA-10W";
constexpr float fs = 26, qts = 0.35f, vas = 95;
constexpr int value_col = 11;

struct PanelValue {
  int row;
  std::string text;
};

// A response graph as the design program leaves it after saving: the panel
// with its values, the curve, and the name question with the name typed.
void draw_graph(GraphicsScreen& screen, SystemType type, std::string_view area_name,
                const GridValues& levels, std::initializer_list<PanelValue> values,
                std::string_view name) {
  screen.clear();
  draw_response_graph(screen, {area_name, type, brand, model, sample_date}, GraphScale::db14);
  for (const PanelValue& v : values) screen.write_at(v.row, value_col, v.text);
  Point last{};
  for (int i = 0; i < grid_points; ++i)
    last = draw_curve_point(screen, last, i,
                            response_point(levels[static_cast<std::size_t>(i)], db_scale_of(GraphScale::db14)).y);
  screen.write_at(23, 22, "Enter graph name (use DOS protocol):                ");
  screen.write_at(23, 60, std::string(name));
}

std::string value(float v) { return printed_number(v); }

}  // namespace

void write_graph_disk_files(FileSystem& program_dir) {
  // A graph data disk already there is the user's: staging again keeps it.
  if (program_dir.exists(std::string(sample_location) + std::string(graph_disk_marker))) return;
  GraphicsScreen screen;

  SealedBox sealed;
  sealed.fs = fs;
  sealed.qts = qts;
  sealed.vas = vas;
  sealed.vb = 60;
  const SealedDesign sealed_box = sealed_design(sealed);
  draw_graph(screen, SystemType::sealed, "Sealed/14 dB Graph     ", sealed_levels(sealed_box),
             {{8, value(fs)}, {9, value(qts)}, {10, value(vas)}, {13, value(60)}, {14, "N"},
              {15, qtc_fc_text(sealed)}, {18, "NONE"}, {19, "NONE"}},
             "HA10W");
  save_graph_image(program_dir, std::string(sample_location) + "HA10W.GSR", screen);

  VentedBox vented;
  vented.fs = fs;
  vented.qts = qts;
  vented.vas = vas;
  vented.vb = 110;
  vented.fb = 27;
  vented.ql = 7;
  draw_graph(screen, SystemType::vented, "Vented/14 dB Graph     ", vented_levels(vented_design(vented)),
             {{8, value(fs)}, {9, value(qts)}, {10, value(vas)}, {13, value(110)}, {14, value(27)},
              {15, value(7)}, {18, "NONE"}, {19, "NONE"}},
             "HA10W");
  save_graph_image(program_dir, std::string(sample_location) + "HA10W.GVR", screen);

  write_graph_disk_marker(program_dir, sample_location);
}

}  // namespace vela::staging
