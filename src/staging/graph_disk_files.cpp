// The sample graph data disk in GRAPHS: the marker and two response graphs
// of a sample driver, drawn by the design program's own graph screen.
#include <string>
#include <string_view>

#include "platform/headless_platform.h"
#include "domain/graph_disk.h"
#include "domain/graph_image.h"
#include "domain/number_format.h"
#include "console/session.h"
#include "system_design/acoustics.h"
#include "system_design/graph_screen.h"

namespace vela::staging {
namespace {

namespace sd = system_design;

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
void draw_graph(Session& s, sd::SystemType type, std::string_view area_name,
                const GridValues& levels, std::initializer_list<PanelValue> values,
                std::string_view name) {
  sd::GraphState g;
  sd::draw_response_screen(s, g, {area_name, type, brand, model, sample_date}, sd::GraphScale::db14);
  for (const PanelValue& v : values) s.screen().write_at(v.row, value_col, v.text);
  for (int i = 0; i < grid_points; ++i)
    sd::plot_response_level(s, g, sd::GraphScale::db14, i, levels[static_cast<std::size_t>(i)]);
  s.screen().write_at(23, 22, "Enter graph name (use DOS protocol):                ");
  s.screen().write_at(23, 60, std::string(name));
}

std::string value(float v) { return printed_number(v); }

}  // namespace

void write_graph_disk_files(FileSystem& program_dir) {
  // A graph data disk already there is the user's: staging again keeps it.
  if (program_dir.exists(std::string(sample_location) + std::string(graph_disk_marker))) return;
  HeadlessPlatform platform(program_dir.program_dir());
  Session s(platform, EditorVariant::hooked);

  SealedBox sealed;
  sealed.fs = fs;
  sealed.qts = qts;
  sealed.vas = vas;
  sealed.vb = 60;
  const SealedDesign sealed_box = sealed_design(sealed);
  draw_graph(s, sd::SystemType::sealed, "Sealed/14 dB Graph     ", sealed_levels(sealed_box),
             {{8, value(fs)}, {9, value(qts)}, {10, value(vas)}, {13, value(60)}, {14, "N"},
              {15, qtc_fc_text(sealed)}, {18, "NONE"}, {19, "NONE"}},
             "HA10W");
  save_graph_image(program_dir, std::string(sample_location) + "HA10W.GSR", platform.graphics());

  VentedBox vented;
  vented.fs = fs;
  vented.qts = qts;
  vented.vas = vas;
  vented.vb = 110;
  vented.fb = 27;
  vented.ql = 7;
  draw_graph(s, sd::SystemType::vented, "Vented/14 dB Graph     ", vented_levels(vented_design(vented)),
             {{8, value(fs)}, {9, value(qts)}, {10, value(vas)}, {13, value(110)}, {14, value(27)},
              {15, value(7)}, {18, "NONE"}, {19, "NONE"}},
             "HA10W");
  save_graph_image(program_dir, std::string(sample_location) + "HA10W.GVR", platform.graphics());

  write_graph_disk_marker(program_dir, sample_location);
}

}  // namespace vela::staging
