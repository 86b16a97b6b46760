/*
 * Keeps the options of the curves command in one table, from which the help texts, the parser's
 * list and the range checks are all taken, so the limits a user reads are the limits enforced.
 * curves_options hands out the table itself, and curves_parser_options a list built from it once.
 * number_option finds an option's row by name and checks the typed value against it.
 */
#include "cli/curves_options.h"

#include <cmath>
#include <cstdio>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

namespace vela::cli {

namespace {

using K = OptionKind;

// A row gives the name, the placeholder for the value, the help text, the kind and the lowest and
// highest value, both allowed; rows that stop early take the defaults of CurvesOption. Limits are
// in the unit the placeholder names. They need no mention in the help text, since ParserOptions
// appends them.
constexpr CurvesOption table[] = {
    {"driver", "BRAND/MODEL", "the driver from a driver data disk (with --location); driver options beside it replace "
                              "or fill in its values"},
    {"location", "DIR", "the folder of the driver data disk"},
    {"fs", "HZ", "driver resonance Fs", K::number, 1, 20000},
    {"qes", "Q", "driver electrical Q", K::number, 0.001, 1000},
    {"qms", "Q", "driver mechanical Q", K::number, 0.001, 1000},
    {"qts", "Q", "driver total Q, to derive a missing Qes or Qms", K::number, 0.001, 1000},
    {"vas", "LITRES", "driver compliance volume Vas", K::number, 0.001, 100000},
    {"sd", "M2", "cone area Sd in square metres", K::number, 0.0001, 10},
    {"re", "OHMS", "voice coil resistance Re", K::number, 0.01, 1000},
    {"le", "MH", "voice coil inductance Le in mH; it enters the impedance only", K::number, 0, 1000},
    {"xmax", "MM", "one-way linear excursion Xmax", K::number, 0.01, 1000},
    {"pe", "WATTS", "thermal power rating Pe", K::number, 0.01, 100000},
    {"vb", "LITRES", "box volume Vb (bandpass: the sealed rear chamber)", K::number, 0.001, 100000},
    {"vf", "LITRES", "bandpass: the vented front chamber Vf", K::number, 0.001, 100000},
    {"fb", "HZ", "vented, bandpass: the port's tuning Fb", K::number, 1, 20000},
    {"port-diameter", "MM", "inner diameter of each port", K::number, 1, 10000},
    {"port-count", "N", "number of ports (default 1)", K::whole, 1, 100},
    {"port-length", "CM", "length of each port, instead of --fb (end correction 0.732 diameters)", K::number, 0.1,
     10000},
    {"ql", "Q", "box leakage losses Ql (none without it)", K::number, 0.1, 100000},
    {"qa", "Q", "box absorption losses Qa (none without it)", K::number, 0.1, 100000},
    {"qp", "Q", "port losses Qp (none without it)", K::number, 0.1, 100000},
    {"pr-sd", "M2", "pr: radiator area Sd in square metres", K::number, 0.0001, 10},
    {"pr-mmd", "G", "pr: radiator moving mass Mmd in grams", K::number, 0.01, 100000},
    {"pr-madd", "G", "pr: mass added to the radiator in grams (default 0)", K::number, 0, 100000},
    {"pr-cms", "MM/N", "pr: radiator suspension compliance Cms in mm/N", K::number, 0.0001, 1000},
    {"pr-rms", "KG/S", "pr: radiator mechanical resistance Rms in kg/s (default 0)", K::number, 0, 10000},
    {"pr-xmax", "MM", "pr: radiator one-way excursion limit", K::number, 0.01, 1000},
    {"volts", "V", "drive voltage (default 2.83)", K::number, 0.001, 10000},
    {"watts", "W", "drive: the voltage that puts this power into Re, instead of --volts", K::number, 0.0001, 100000},
    {"from", "HZ", "lowest frequency (default 10 with --to or --points)", K::number, 1, 100000},
    {"to", "HZ", "highest frequency (default 1000 with --from or --points)", K::number, 1, 100000},
    {"points", "N", "number of frequencies, log spaced (default 20 an octave)", K::whole, 2, 100000},
    {"format", "csv|table", "csv (the default) or an aligned table"},
    {"summary", "", "name,value lines of the design's figures instead of the table", K::flag},
    {"png", "FILE", "write charts to FILE, SVG when its name ends in .svg", K::text},
    {"plot", "CURVES", "the charts, comma separated (default spl,excursion,impedance,group_delay): spl, phase, "
                       "group_delay, excursion, port_velocity, radiator_excursion, impedance, impedance_phase, "
                       "max_spl, max_power"},
    {"show", "", "show a chart on this terminal: the curve named after it (default spl); cursor right and left "
                 "show the others, q ends",
     K::flag},
};

// %g drops trailing zeros and keeps six digits, so 0.001 and 100000 appear in full, while a limit
// of a million would read 1e+06.
std::string bound_text(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

// Shared by the help and the error message: --port-count gives "a whole number from 1 to 100",
// --fs gives "from 1 to 20000".
std::string range_text(const CurvesOption& t) {
  return std::string(t.kind == K::whole ? "a whole number from " : "from ") + bound_text(t.low) + " to " +
         bound_text(t.high);
}

struct ParserOptions {
  // A deque leaves its elements in place as it grows at the end, so what refers to helps.back()
  // stays valid; a vector would move the strings when it reallocates.
  std::deque<std::string> helps;
  std::vector<OptionSpec> list;
  ParserOptions() {
    for (const CurvesOption& t : table) {
      std::string help(t.help);
      if (t.kind == K::number || t.kind == K::whole) help += ", " + range_text(t);
      // The text must be stored before the spec is made from it, as the spec is given the stored
      // string and not the local one.
      helps.push_back(std::move(help));
      list.push_back({t.name, t.value_name, helps.back()});
    }
    // Not a row of the table, so curves_options does not list it and number_option does not accept
    // its name.
    list.push_back(output_option);  // the table's or the summary's file
  }
};

// An unknown name is a mistake in the calling code, not in what the user typed, hence an exception
// and no usage message.
const CurvesOption& option_of(std::string_view name) {
  for (const CurvesOption& t : table)
    if (t.name == name) return t;
  throw std::logic_error("not an option of curves");
}

}  // namespace

std::span<const CurvesOption> curves_options() { return table; }

std::span<const OptionSpec> curves_parser_options() {
  // Built on the first call and kept until the program ends, so the returned span stays valid for
  // the parser.
  static const ParserOptions options;
  return options.list;
}

// An empty result means the option was not given; a value out of range ends in usage_failure.
// Callers can therefore apply a default with value_or without hiding an error.
std::optional<double> number_option(const ParsedOptions& o, std::string_view name) {
  const CurvesOption& t = option_of(name);
  const std::optional<std::string> text = o.get(name);
  if (!text) return std::nullopt;
  const double v = option_number(name, *text);
  // Both limits are allowed values. For a whole option a fraction fails too: 2.5 differs from its
  // floor 2, while 2.0 passes, so callers may cast the result to int.
  if (v < t.low || v > t.high || (t.kind == K::whole && v != std::floor(v)))
    usage_failure("--" + std::string(name) + " " + *text + ": out of range, " + range_text(t));
  return v;
}

}  // namespace vela::cli
