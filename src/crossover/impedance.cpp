#include "crossover/impedance.h"

#include "crossover/arithmetic.h"
#include "crossover/layout.h"
#include "platform/error.h"

namespace vela::crossover {
namespace {

constexpr MenuEntry impedance_entries[] = {
    {4, "1.  Driver Resonace Correction"},
    {6, "2.  Correct for Impedance Via Inductance"},
    {8, "3.  Correct for Impedance Via Impedance Curve"},
    {10, "4.  RETURN to CROSSOVER MENU"},
};
constexpr Menu impedance_menu_table = program_menu("Impedance Correction", crossover_menu_escape, impedance_entries);

constexpr Stroke correction_stroke[] = {{5, 16, 9}};
constexpr Label resonance_parts[] = {{7, 14, "(R 1)"}, {9, 14, "(L 1)"}, {11, 14, "(C 1)"}};
constexpr Label resistor_capacitor_parts[] = {{7, 14, "(R 1)"}, {11, 14, "(C 1)"}};

constexpr Label parameters = label_ending_at(label_end_column, 3, "ENTER FOLLOWING PARAMETERS");
constexpr std::string_view resistor = "R1, Resistor (ohms)";
constexpr std::string_view capacitor = "C1, Capacitor (uF)";
constexpr std::string_view circuit = "VALUES OF CORRECTION CIRCUIT";

constexpr Range frequency{1, 20000};
constexpr Range ohms{0.1f, 1000};

// Re must stay below Zfs; when it does not, Zfs is asked again.
constexpr FormInput resonance_inputs[] = {
    {4, "Driver Resonant Freq, Fs (Hz)", frequency},
    {5, "Q at Resonance", {0.01f, 1000}},
    {6, "Impedance at Fs (ohms)", ohms},
    {.row = 7, .label = "DC Resistance Re (ohms)", .range = ohms, .refused_to = 2, .must_exceed = 2},
};
constexpr Label resonance_headings[] = {parameters, label_ending_at(label_end_column, 9, circuit)};
constexpr FormResult resonance_results[] = {{10, resistor}, {11, "L1, Inductor (mH)"}, {12, capacitor}};

constexpr FormInput inductance_inputs[] = {
    {4, "Driver Inductance (mH)", {0.01f, 1000}},
    {5, "Driver DC resistance, Re (ohms)", ohms},
};
constexpr FormInput curve_inputs[] = {
    {.row = 4, .label = "Lowest Impedance=R/Min (ohms)", .range = ohms, .label_end = label_end_column - 1},
    {5, "Freq where R=twice R/Min (Hz)", frequency},
};
constexpr Label resistor_capacitor_headings[] = {parameters, label_ending_at(label_end_column, 7, circuit)};
constexpr FormResult resistor_capacitor_results[] = {{8, resistor}, {9, capacitor}};

const FormScreen screens[] = {
    {"Resonance Correction", impedance_menu_escape,
     {correction_section, correction_stroke, resonance_parts},
     {form_style, resonance_headings, resonance_inputs, resonance_results, value_width, 14, resonance_correction}},
    {"Correct Via Impedance Value", impedance_menu_escape,
     {correction_section, correction_stroke, resistor_capacitor_parts},
     {form_style, resistor_capacitor_headings, inductance_inputs, resistor_capacitor_results, value_width, 11,
      inductance_correction}},
    {"Correct Via Impedance Curve", impedance_menu_escape,
     {correction_section, correction_stroke, resistor_capacitor_parts},
     {form_style, resistor_capacitor_headings, curve_inputs, resistor_capacitor_results, value_width, 11,
      curve_correction}},
};

// 1000 / (2 pi) and 10^9 / (4 pi^2) to the digits the program has always used.
constexpr float millihenries_per_ohm_second = 159.155f;
constexpr double microfarad_millihenry_factor = 25330296.0;

}  // namespace

void resonance_correction(std::span<const float> in, std::span<float> out) {
  const float fs = in[0], q = in[1], zfs = in[2], re = in[3];
  const float r1 = rounded(divide(re, zfs - re) * zfs);
  const float l1 = rounded(divide(q * r1, fs) * millihenries_per_ohm_second);
  // Fs^2 * L1 is a single-precision product; only the quotient is formed in
  // double precision, then taken back to single precision.
  const float divisor = fs * fs * l1;
  require(divisor != 0, code::division_by_zero);
  const float c1 = static_cast<float>(microfarad_millihenry_factor / divisor);
  out[0] = r1;
  out[1] = l1;
  out[2] = rounded(c1);
}

void inductance_correction(std::span<const float> in, std::span<float> out) {
  const float le = in[0], re = in[1];
  out[0] = re;
  out[1] = rounded(divide(le, re * re) * 1000);
}

void curve_correction(std::span<const float> in, std::span<float> out) {
  const float rmin = in[0], f2 = in[1];
  out[0] = rmin;
  out[1] = rounded(divide(rmin, rmin * rmin * f2) * 318000);
}

void impedance_menu(Session& s) {
  run_menu(s, impedance_menu_table, [&s](int entry) { run_form_screen(s, screens[entry - 1]); });
}

}  // namespace vela::crossover
