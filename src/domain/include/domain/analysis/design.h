#pragma once
// What a design of the curves model is made of, in the units of the driver
// model record and of today's box-design tools: litres, square metres, ohms,
// millimetres, millihenries, watts, grams. A value not given is nullopt; a
// box loss not given is no loss at all.
#include <optional>
#include <string_view>

namespace vela::analysis {

enum class BoxType { sealed, vented, radiator, bandpass };

struct Driver {
  std::optional<double> fs;    // resonance, Hz
  std::optional<double> qes;   // electrical Q
  std::optional<double> qms;   // mechanical Q
  std::optional<double> qts;   // total Q: with one of Qes, Qms it gives the other
  std::optional<double> vas;   // litres
  std::optional<double> sd;    // cone area, m2
  std::optional<double> re;    // voice coil resistance, ohms
  std::optional<double> le;    // voice coil inductance, mH
  std::optional<double> xmax;  // one-way linear excursion, mm
  std::optional<double> pe;    // thermal power rating, W
};

// The port of a vented box, or of a bandpass box's front chamber: tuned by
// fb, or by its length (with its diameter). Its diameter gives its area for
// the air velocity, and with fb its length.
struct Port {
  std::optional<double> fb;        // Hz
  std::optional<double> diameter;  // mm, of each port
  int count = 1;
  std::optional<double> length;    // cm, of each port
  std::optional<double> qp;        // losses
};

struct Radiator {
  std::optional<double> sd;    // m2
  std::optional<double> mmd;   // moving mass, g
  std::optional<double> madd;  // mass added to it, g
  std::optional<double> cms;   // suspension compliance, mm/N
  std::optional<double> rms;   // mechanical resistance, kg/s
  std::optional<double> xmax;  // mm
};

struct Box {
  BoxType type = BoxType::sealed;
  std::optional<double> vb;  // litres; the sealed rear chamber of a bandpass box
  std::optional<double> vf;  // litres; the vented front chamber of a bandpass box
  std::optional<double> ql;  // leakage losses
  std::optional<double> qa;  // absorption losses
  Port port;
  Radiator radiator;
};

// The drive: a voltage, or the voltage that puts this power into Re.
inline constexpr double default_volts = 2.83;
struct Drive {
  std::optional<double> volts;
  std::optional<double> watts;
};

struct Design {
  Driver driver;
  Box box;
  Drive drive;
};

// The values a design may lack, for messages that name them.
enum class Value {
  fs, qes, qms, vas, sd, re, xmax, pe, vb, vf, tuning, port_diameter, radiator_sd, radiator_mass,
  radiator_cms,
};
std::string_view value_name(Value v);

}  // namespace vela::analysis
