#include "system_design/calculation.h"

#include "console/screen_frame.h"
#include "system_design/parameter_entry.h"
#include "system_design/power_screen.h"
#include "system_design/readout.h"

namespace vela::system_design {
namespace {

constexpr std::string_view calculating_response =
    "Calculating and graphing...                         ";  // 52 characters
constexpr std::string_view calculating_power =
    "Calculating and graphing...                          ";  // 53 characters

SealedBox sealed_box(const DesignValues& v) {
  return {v.fs, v.qts, v.vas, v.vb, v.fill_factor, v.absorption_q, boost_filter(v.fp, v.filter_q)};
}

VentedBox vented_box(const DesignValues& v) {
  return {v.fs, v.qts, v.vas, v.vb, v.fb, v.ql, boost_filter(v.fp, v.filter_q)};
}

void start_calculation(Design& d, std::string_view message) {
  show_escape_text(d.s, abort_graphing_text);
  write_prompt(d, message);
}

// The curve is there (or stopped by Escape): its read-out, and Escape leads
// to graph selection again.
void finish_calculation(Design& d) {
  show_readout(d.s, d.graph);
  show_escape_text(d.s, select_graph_text);
}

template <typename Level>
void plot_levels(Design& d, Level level) {
  for (int i = 0; i < grid_points; ++i)
    if (plot_response_level(d.s, d.graph, d.values.graph_scale, i, level(i))) break;
}

template <typename Power>
void plot_powers(Design& d, Power power) {
  for (int i = 0; i < grid_points; ++i)
    if (plot_power_level(d.s, d.graph, i, power(i), d.values.pe)) break;
}

DisplacementValues panel_values(const Design& d) {
  const DesignValues& v = d.values;
  return {v.system_type, v.brand_name, v.model_number, v.fs, v.vas, v.vb, v.filling, d.qtc_fc,
          v.fb, v.ql, v.fp, v.filter_q};
}

}  // namespace

void plot_response(Design& d) {
  const DesignValues& v = d.values;
  start_calculation(d, calculating_response);
  d.graph.reset_levels();
  if (v.system_type == SystemType::sealed) {
    const SealedDesign design = sealed_design(sealed_box(v));
    d.last_sealed = design;
    plot_levels(d, [&](int i) { return sealed_level(design, i); });
  } else {
    const VentedDesign design = vented_design(vented_box(v));
    plot_levels(d, [&](int i) { return vented_level(design, i); });
  }
  finish_calculation(d);
}

bool displacement_entries_and_plot(Design& d, PowerEntry first) {
  const DesignValues& v = d.values;
  if (first == PowerEntry::qes) write_displacement_values(d.s, panel_values(d));
  // Cursor up goes from Pe to Vd to Qes, which goes to itself.
  EntryField fields[] = {parameter_entry_field(d, Parameter::qes),
                         parameter_entry_field(d, Parameter::vd),
                         parameter_entry_field(d, Parameter::pe)};
  for (EntryField& f : fields) f.up = previous_field;
  const std::size_t start = first == PowerEntry::qes ? 0 : 2;
  if (enter_fields(d.s, fields, start) == FieldsEnd::escape) return false;
  start_calculation(d, calculating_power);
  d.graph.reset_watts();
  if (v.system_type == SystemType::sealed) {
    // The power of the box whose response was drawn last.
    if (!d.last_sealed) d.last_sealed = sealed_design(sealed_box(v));
    const SealedPowerDesign design = sealed_power_design(*d.last_sealed, v.qes, v.vd);
    plot_powers(d, [&](int i) { return sealed_power(design, i); });
  } else {
    const VentedPowerDesign design = vented_power_design(vented_box(v), v.qes, v.vd);
    plot_powers(d, [&](int i) { return vented_power(design, i); });
  }
  finish_calculation(d);
  return true;
}

}  // namespace vela::system_design
