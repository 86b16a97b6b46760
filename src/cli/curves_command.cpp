// vela curves sealed|vented|pr|bandpass: the curves of the box model as a
// table, the design's figures, charts in a file or on this terminal.
#include <charconv>
#include <cmath>
#include <iostream>
#include <map>

#include "analysis/model.h"
#include "analysis/summary.h"
#include "cli/chart.h"
#include "cli/command_line.h"
#include "cli/context.h"
#include "cli/curves_design.h"
#include "cli/curves_options.h"
#include "cli/messages.h"
#include "cli/output.h"
#include "cli/rows.h"
#include "cli/terminal_view.h"
#include "platform/error.h"
#include "platform/path_files.h"
#include "system_design/acoustics.h"

namespace vela::cli {

namespace {

using analysis::BoxType;
using analysis::Model;
using analysis::Quantity;

const char* const help_text =
    "usage: vela curves sealed|vented|pr|bandpass DRIVER BOX [OPTIONS]\n"
    "       vela curves TYPE DRIVER BOX --summary\n"
    "       vela curves TYPE DRIVER BOX --png FILE [--plot CURVES]\n"
    "       vela curves TYPE DRIVER BOX --show [CURVE] [--plot CURVES]\n"
    "\n"
    "The driver in a sealed, vented, passive radiator (pr) or fourth-order\n"
    "bandpass box as the lumped-element circuit of today's box-design tools,\n"
    "radiating into half space. DRIVER is --fs --qes --qms (or --qts with one\n"
    "of them) --vas --re, with --sd for the excursion and --xmax --pe for the\n"
    "maximum output; or --driver BRAND/MODEL --location DIR. BOX is --vb, and\n"
    "for a vented box --fb or --port-length with --port-diameter; for pr the\n"
    "radiator's --pr-sd --pr-mmd --pr-cms; for bandpass --vb (the sealed rear\n"
    "chamber), --vf (the vented front chamber) and its port. Losses not given\n"
    "are none; Ql and Qa are Q / (w Cb) in parallel with the box at every\n"
    "frequency. Le enters the impedance only.\n"
    "\n"
    "The table's columns: hz, spl_db (at 1 m), phase_deg, group_delay_ms,\n"
    "excursion_mm (peak), port_velocity_ms (peak), radiator_excursion_mm,\n"
    "impedance_ohm, impedance_deg, max_spl_db and max_power_w (where the cone\n"
    "reaches Xmax or Re takes Pe, whichever comes first); a field is empty\n"
    "where the box type has no such value or the design lacks a value it\n"
    "needs (named on standard error). The frequencies are the 135 of the\n"
    "design program's graphs, 10 Hz to 1000 Hz, unless --from --to --points\n"
    "say others.\n"
    "\n";

// The value of a field: six significant digits.
std::string number_text(double v) {
  if (v == 0) return "0";
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text, v, std::chars_format::general, 6);
  return ec == std::errc() ? std::string(text, end) : std::string();
}

std::string joined(const std::vector<analysis::Value>& values) {
  std::string text;
  for (analysis::Value v : values) text += (text.empty() ? "" : ", ") + missing_text(v);
  return text;
}

std::vector<double> frequencies_of(const ParsedOptions& o) {
  if (!o.has("from") && !o.has("to") && !o.has("points")) {
    const GridValues& grid = frequency_table();
    return std::vector<double>(grid.begin(), grid.end());
  }
  const double from = number_option(o, "from").value_or(10), to = number_option(o, "to").value_or(1000);
  if (!(from < to))
    usage_failure((o.has("from") ? "--from " + *o.get("from") : "--to " + *o.get("to")) +
                  ": the lowest frequency must lie below the highest (" + number_text(from) + " and " +
                  number_text(to) + " Hz)");
  const std::optional<double> points = number_option(o, "points");
  const int n = points ? static_cast<int>(*points) : std::max(2, static_cast<int>(std::lround(20 * std::log2(to / from))) + 1);
  return analysis::log_spaced(from, to, n);
}

// The frequencies a chart is drawn at: those asked for with --points, else
// enough over the same range that sharp peaks keep their shape.
std::vector<double> chart_frequencies(const ParsedOptions& o, const std::vector<double>& hz) {
  constexpr int smooth_points = 481;
  if (o.has("points")) return hz;
  return analysis::log_spaced(hz.front(), hz.back(), smooth_points);
}

Model model_of(const CurvesDesign& cd, const ParsedOptions& o) {
  try {
    Model m(cd.design);
    if (m.port_length() && *m.port_length() <= 0 && o.has("port-diameter"))
      usage_failure("--port-diameter " + *o.get("port-diameter") + ": too narrow a port to tune this box to " +
                    number_text(*m.fb()) + " Hz (its length would be " + number_text(*m.port_length()) + " cm)");
    return m;
  } catch (const analysis::DesignError& e) {
    if (e.missing().empty()) usage_failure(std::string("the design does not work: ") + e.what());
    usage_failure((cd.driver_name.empty() ? std::string("the design") : "the design with " + cd.driver_name) +
                  " lacks " + joined(e.missing()));
  }
}

// Why a box type or a design has no curve of a quantity; empty when it has.
std::string without(const Model& m, Quantity q) {
  if (!m.applies(q))
    return std::string("a ") + std::string(box_type_name(m.type())) + " box has no " +
           (q == Quantity::port_velocity ? "port" : "radiator");
  const std::vector<analysis::Value> lacking = m.lacking(q);
  return lacking.empty() ? "" : "it needs " + joined(lacking);
}

std::vector<Quantity> plotted(const ParsedOptions& o, const Model& m) {
  std::vector<Quantity> curves;
  const std::optional<std::string> list = o.get("plot");
  if (!list) {
    for (Quantity q : {Quantity::spl, Quantity::excursion, Quantity::impedance, Quantity::group_delay})
      if (without(m, q).empty()) curves.push_back(q);
    return curves;
  }
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = list->find(',', start);
    const std::string name = list->substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    const std::optional<Quantity> q = analysis::curve_quantity(name);
    if (!q) usage_failure("--plot " + *list + ": " + (name.empty() ? "an empty" : name) + " is not a curve");
    if (std::string why = without(m, *q); !why.empty()) usage_failure("--plot " + name + ": " + why);
    curves.push_back(*q);
    if (comma == std::string::npos) return curves;
    start = comma + 1;
  }
}

Chart chart_of(const Model& m, Quantity q, const std::vector<double>& hz) {
  const analysis::QuantityInfo& info = analysis::info(q);
  Chart chart{std::string(info.title), std::string(info.unit), hz, {}};
  chart.values.reserve(hz.size());
  for (double f : hz) chart.values.push_back(analysis::at(m.row(f), q).value_or(NAN));
  if (q == Quantity::spl || q == Quantity::max_spl) chart.scale = Chart::Scale::level;
  if (q == Quantity::phase || q == Quantity::impedance_phase) chart.scale = Chart::Scale::angle;
  if (q == Quantity::max_power) chart.scale = Chart::Scale::logarithmic;
  return chart;
}

// The values the design lacks, each with the columns left empty for it.
void report_empty_columns(const Context& c, const Model& m) {
  std::map<analysis::Value, std::string> columns;
  for (int i = 1; i < analysis::quantity_count; ++i)
    for (analysis::Value v : m.lacking(static_cast<Quantity>(i))) {
      std::string& list = columns[v];
      list += (list.empty() ? "" : ", ") + std::string(analysis::info(static_cast<Quantity>(i)).column);
    }
  for (const auto& [v, list] : columns) c.report("without " + missing_text(v) + ": " + list + " left empty");
}

void print_table(std::ostream& out, const Model& m, const std::vector<double>& hz, bool table) {
  TextRows rows;
  rows.reserve(hz.size() + 1);
  rows.emplace_back();
  for (int i = 0; i < analysis::quantity_count; ++i)
    rows.back().emplace_back(analysis::info(static_cast<Quantity>(i)).column);
  for (double f : hz) {
    const analysis::Row r = m.row(f);
    std::vector<std::string>& fields = rows.emplace_back();
    for (const std::optional<double>& v : r) fields.push_back(v ? number_text(*v) : "");
  }
  print_rows(out, rows, table);
}

void print_summary(std::ostream& out, const Model& m, const std::vector<double>& hz, bool table) {
  TextRows rows = {{"name", "value"}};
  for (const analysis::Figure& f : analysis::summary(m, hz.front(), hz.back()))
    rows.push_back({f.name, f.value ? number_text(*f.value) : ""});
  print_rows(out, rows, table);
}

int show(const CurvesDesign& cd, const Model& m, std::vector<Quantity> curves, std::optional<Quantity> first,
         const std::vector<double>& hz) {
  if (first) {
    if (std::string why = without(m, *first); !why.empty())
      usage_failure("--show " + std::string(analysis::info(*first).curve) + ": " + why);
    std::erase(curves, *first);
    curves.insert(curves.begin(), *first);
  }
  std::vector<GraphicsImage> pictures;
  for (std::size_t i = 0; i < curves.size(); ++i) {
    const Chart chart = chart_of(m, curves[i], hz);
    std::string footer = "q: end";
    if (curves.size() > 1)
      footer = "Left/Right: other curves (" + std::to_string(i + 1) + " of " + std::to_string(curves.size()) +
               ")   q: end";
    pictures.push_back(chart_screen(chart.title + " (" + chart.unit + ")  " + design_text(cd), chart, footer));
  }
  return show_on_terminal(std::move(pictures));
}

}  // namespace

int run_curves(const Context& c) {
  const std::span<const OptionSpec> known = curves_parser_options();
  const std::optional<ParsedOptions> parsed = parse_command(c.args, known, {"curves", 0, any_number}, c.out, help_text);
  if (!parsed) return status_ok;
  const ParsedOptions& o = *parsed;
  std::optional<BoxType> type;
  std::optional<Quantity> shown;
  for (const std::string& word : o.operands) {
    if (auto t = box_type_of(word); t && !type) type = t;
    else if (auto q = analysis::curve_quantity(word); q && o.has("show") && !shown) shown = q;
    else if (q) usage_failure("curves: " + word + " is a curve: name it after --show or in --plot");
    else usage_failure("curves: " + word + ": say sealed, vented, pr or bandpass");
  }
  if (!type) usage_failure("curves: say sealed, vented, pr or bandpass");

  const bool charts = o.has("png") || o.has("show");
  if (charts && o.has("format")) usage_failure("--format goes with the table or --summary, not with charts");
  if (!charts && o.has("plot")) usage_failure("--plot goes with --png or --show");
  if (o.has("show") && o.has("summary")) usage_failure("--summary prints figures: give it without --show");
  if (charts && !o.has("summary") && o.has("output"))
    usage_failure("--output names the file of the table or --summary; --png names the charts' file");
  bool table = false;
  if (auto format = o.get("format")) {
    if (*format != "csv" && *format != "table") usage_failure("--format " + *format + ": csv or table");
    table = *format == "table";
  }
  const CurvesDesign cd = curves_design(o, *type);
  const std::vector<double> hz = frequencies_of(o);
  const Model m = model_of(cd, o);
  std::vector<Quantity> curves;
  if (charts) {
    curves = plotted(o, m);
    if (!charts_built()) file_failure("this vela was built without cairo: --png and --show draw no charts");
  }

  if (auto file = o.get("png")) {
    std::vector<Chart> drawn;
    for (Quantity q : curves) drawn.push_back(chart_of(m, q, chart_frequencies(o, hz)));
    const bool svg = file->size() >= 4 && (file->ends_with(".svg") || file->ends_with(".SVG"));
    write_output(c.out, *file, chart_file(design_text(cd), drawn, svg ? ChartFile::svg : ChartFile::png));
  }
  if (o.has("summary") || !charts) {
    report_empty_columns(c, m);
    CommandOutput out(c.out, o.get("output"));
    if (o.has("summary")) print_summary(out.stream(), m, hz, table);
    else print_table(out.stream(), m, hz, table);
    out.finish();
  }
  if (o.has("show")) {
    if (!o.has("plot")) {
      curves.clear();
      for (int i = 1; i < analysis::quantity_count; ++i)
        if (without(m, static_cast<Quantity>(i)).empty()) curves.push_back(static_cast<Quantity>(i));
    }
    return show(cd, m, curves, shown.value_or(Quantity::spl), chart_frequencies(o, hz));
  }
  return status_ok;
}

}  // namespace vela::cli
