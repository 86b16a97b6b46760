// vela response sealed|vented: the response table of a design.
#include <algorithm>
#include <cstdio>
#include <iostream>

#include "cli/command_line.h"
#include "cli/context.h"
#include "cli/csv.h"
#include "cli/driver_csv.h"
#include "cli/messages.h"
#include "cli/output.h"
#include "cli/response_table.h"
#include "cli/rows.h"
#include "platform/error.h"
#include "system_design/parameter_entry.h"

namespace vela::cli {

namespace {

using system_design::Parameter;
using system_design::SystemType;

constexpr OptionSpec response_options[] = {
    {"fs", "HZ", "driver resonance Fs, 1 to 20000"},
    {"qts", "Q", "driver total Q, 0.001 to 1000"},
    {"vas", "LITRES", "driver compliance volume Vas, above 0.001 up to 100000"},
    {"vb", "LITRES", "box volume Vb, 0.001 to 100000"},
    {"filling", "y|n", "sealed: filling material in the box"},
    {"fb", "HZ", "vented: box tuning Fb, 1 to 20000"},
    {"ql", "Q", "vented: box losses QL, 0.1 to 100000"},
    {"fp", "HZ", "boost filter peak Fp, 1 to 20000 (with --filter-q)"},
    {"filter-q", "Q", "boost filter shape Q, 0.01 to 100 (with --fp)"},
    {"scale", "14|35|70", "the dB scale the stored levels are clipped to (default 70)"},
    {"power", "", "add the displacement-limited power (needs --qes --vd --pe)"},
    {"qes", "Q", "driver electrical Q, 0.001 to 1000"},
    {"vd", "CCM", "driver volume displacement Vd in cm3, 0.001 to 100000"},
    {"pe", "WATTS", "driver thermal power rating Pe, 1 to 1000"},
    {"suggest", "", "print the suggestions of the prompts instead of the table"},
    {"format", "csv|table", "csv (the default) or an aligned table"},
    output_option,
};
constexpr Operands response_operands{"response", 1, 1, "say sealed or vented"};

const char* const help_text =
    "usage: vela response sealed --fs HZ --qts Q --vas L --vb L --filling y|n [OPTIONS]\n"
    "       vela response vented --fs HZ --qts Q --vas L --vb L --fb HZ --ql Q [OPTIONS]\n"
    "\n"
    "The response of the design at the 135 frequencies of the graph, 10 Hz to\n"
    "1000 Hz: hz, db (as the graph stores it: truncated to hundredths and\n"
    "clipped to the scale), db_unrounded; with --power also watts (as the power\n"
    "graph stores it: 1 W to Pe, to hundredths) and watts_unclipped.\n"
    "--suggest prints the suggestions instead: VBU and VBF, or VB4, VB6, FB4\n"
    "(with --vb) and FB6, and for a sealed box with --vb and --filling its\n"
    "Qtc/Fc text.\n"
    "\n";

const std::pair<std::string_view, Parameter> parameter_options[] = {
    {"fs", Parameter::fs}, {"qts", Parameter::qts}, {"vas", Parameter::vas},     {"vb", Parameter::vb},
    {"fb", Parameter::fb}, {"ql", Parameter::ql},   {"fp", Parameter::fp},       {"filter-q", Parameter::filter_q},
    {"qes", Parameter::qes}, {"vd", Parameter::vd}, {"pe", Parameter::pe},
};

Parameter parameter_of(std::string_view option) {
  for (auto [name, p] : parameter_options)
    if (name == option) return p;
  throw std::logic_error("not a parameter option");
}

// A bound of a range as people write it: 100000, 0.001.
std::string range_text(float bound) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(bound));
  return text;
}

// A value in the range of its entry field; a usage failure otherwise.
float parameter(const ParsedOptions& o, std::string_view option) {
  const std::string& text = o.require(option);
  float v = static_cast<float>(option_number(option, text));
  const Range& r = system_design::parameter_field(parameter_of(option)).range;
  if (!r.contains(v))
    usage_failure("--" + std::string(option) + " " + text + ": out of range, " + (r.low_open ? "above " : "from ") +
                  range_text(r.low) + (r.low_open ? " up to " : " to ") + range_text(r.high));
  return v;
}

void refuse_with(const ParsedOptions& o, std::initializer_list<std::string_view> options, std::string_view why) {
  for (std::string_view name : options)
    if (o.has(name)) usage_failure("--" + std::string(name) + " " + std::string(why));
}

Design design_of(const ParsedOptions& o, SystemType type, bool table) {
  Design d;
  d.type = type;
  d.fs = parameter(o, "fs");
  d.qts = parameter(o, "qts");
  d.vas = parameter(o, "vas");
  bool sealed = type == SystemType::sealed;
  if (sealed) refuse_with(o, {"fb", "ql"}, "is for vented designs");
  else refuse_with(o, {"filling"}, "is for sealed designs");
  if (table || o.has("vb")) d.vb = parameter(o, "vb");
  if (sealed && (table || o.has("filling"))) {
    std::string filling = o.require("filling");
    if (filling == "y" || filling == "Y") d.fill_factor = 1.2f, d.absorption_q = 5;
    else if (filling == "n" || filling == "N") d.fill_factor = 1, d.absorption_q = 10;
    else usage_failure("--filling " + filling + ": y or n");
  }
  if (!sealed && table) {
    d.fb = parameter(o, "fb");
    d.ql = parameter(o, "ql");
  }
  if (o.has("fp") != o.has("filter-q")) usage_failure("--fp and --filter-q go together");
  if (o.has("fp")) {
    d.fp = parameter(o, "fp");
    d.filter_q = parameter(o, "filter-q");
  }
  if (auto scale = o.get("scale")) {
    if (*scale == "14") d.scale = system_design::GraphScale::db14;
    else if (*scale == "35") d.scale = system_design::GraphScale::db35;
    else if (*scale == "70") d.scale = system_design::GraphScale::db70;
    else usage_failure("--scale " + *scale + ": 14, 35 or 70");
  }
  d.power = o.has("power");
  if (d.power) {
    d.qes = parameter(o, "qes");
    d.vd = parameter(o, "vd");
    d.pe = parameter(o, "pe");
  } else {
    refuse_with(o, {"qes", "vd", "pe"}, "goes with --power");
  }
  return d;
}

// Every value, 0 included, in its shortest exact text.
std::string number(float v) { return v == 0 ? "0" : value_text(v); }

}  // namespace

int run_response(const Context& c) {
  const std::optional<ParsedOptions> parsed =
      parse_command(c.args, response_options, response_operands, c.out, help_text);
  if (!parsed) return status_ok;
  const ParsedOptions& o = *parsed;
  if (o.operands[0] != "sealed" && o.operands[0] != "vented") usage_failure("response: say sealed or vented");
  SystemType type = o.operands[0] == "sealed" ? SystemType::sealed : SystemType::vented;
  bool table = !o.has("suggest");
  bool aligned = false;
  if (auto format = o.get("format")) {
    if (*format != "csv" && *format != "table") usage_failure("--format " + *format + ": csv or table");
    aligned = *format == "table";
  }
  if (!table) refuse_with(o, {"power", "scale"}, "goes with the table, not with --suggest");
  Design d = design_of(o, type, table);

  std::vector<std::vector<std::string>> rows;
  int status = status_ok;
  if (!table) {
    rows.push_back({"name", "value"});
    bool with_box = o.has("vb") && (type == SystemType::vented || o.has("filling"));
    for (const Suggestion& s : suggestions(d, with_box)) {
      if (!s.failure.empty()) {
        c.report(s.name + ": " + s.failure);
        status = status_file_error;
        continue;
      }
      rows.push_back({s.name, s.value});
    }
  } else {
    std::vector<ResponseRow> computed;
    try {
      computed = response_rows(d);
    } catch (const Error& e) {
      file_failure(error_text("response: the calculation failed", e));
    }
    rows.push_back({"hz", "db", "db_unrounded"});
    if (d.power) rows.front().insert(rows.front().end(), {"watts", "watts_unclipped"});
    for (const ResponseRow& r : computed) {
      rows.push_back({number(r.hz), number(r.db), number(r.db_unrounded)});
      if (d.power) rows.back().insert(rows.back().end(), {number(r.watts), number(r.watts_unclipped)});
    }
  }
  CommandOutput out(c.out, o.get("output"));
  print_rows(out.stream(), rows, aligned);
  out.finish();
  return status;
}

}  // namespace vela::cli
