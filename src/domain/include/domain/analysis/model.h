#pragma once
// The loudspeaker in its box as the lumped-element analogue of today's
// box-design tools: the driver's electrical, mechanical and acoustic parts
// in one acoustic circuit (circuit.h), driven by the pressure source
// eg Bl / (Sd Re), radiating into half space. Le enters the electrical
// impedance only. Each box type is its wiring of that circuit (box.cpp).
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "domain/analysis/box.h"
#include "domain/analysis/circuit.h"
#include "domain/analysis/design.h"
#include "domain/analysis/quantities.h"

namespace vela::analysis {

// Air at 20 degrees C and the reference of sound pressure levels.
inline constexpr double air_density = 1.20095;    // kg/m3
inline constexpr double speed_of_sound = 343.68;  // m/s
inline constexpr double reference_pressure = 20e-6;
// A port's end correction: its acoustic length is its length plus this many
// diameters (one end flanged, one free).
inline constexpr double port_end_correction = 0.732;

// A design the model cannot work with: values it lacks (named in
// missing()), or values that do not fit together (missing() empty).
class DesignError : public std::runtime_error {
 public:
  explicit DesignError(const std::string& message, std::vector<Value> missing = {})
      : std::runtime_error(message), missing_(std::move(missing)) {}
  const std::vector<Value>& missing() const { return missing_; }

 private:
  std::vector<Value> missing_;
};

// The driver's constants in the circuit, acoustic (per square metre of
// cone), and mechanical where Sd is known.
struct DriverConstants {
  double qes, qms, qts;
  double cas, mas, ras;  // m5/N, kg/m4, N s/m5
  double rae;            // the electrical damping Bl^2 / (Sd^2 Re)
  std::optional<double> cms, mms, rms, bl;  // m/N, kg, kg/s, T m
};

class Model {
 public:
  // Fails with DesignError when the design lacks Fs, Vas, Re, the Qs or the
  // box values of its type, or when its values do not fit together.
  explicit Model(const Design& design);

  BoxType type() const { return design_.box.type; }
  const Design& design() const { return design_; }
  const DriverConstants& driver() const { return driver_; }
  double volts() const { return volts_; }

  // Every quantity at a frequency in Hz (above 0).
  Row row(double hz) const;
  // The sound pressure level alone, and the electrical impedance (complex).
  double spl(double hz) const;
  Complex impedance(double hz) const;

  // Whether the box type has the quantity at all, and the values the design
  // lacks for it (empty when the model gives it).
  bool applies(Quantity q) const;
  std::vector<Value> lacking(Quantity q) const;

  // The level far above resonance, which sealed, vented and radiator boxes
  // tend to; none for a bandpass box.
  std::optional<double> passband_spl() const;
  // The tuning: of the port (vented, bandpass front chamber), or of the
  // radiator's mass on the box and its suspension.
  std::optional<double> fb() const { return fb_; }
  // The resonance of the radiator on its own suspension (the notch).
  std::optional<double> radiator_resonance() const { return radiator_fs_; }
  // The port's length in cm: as given, or from Fb and its diameter (0 or
  // below when that port cannot be so tuned).
  std::optional<double> port_length() const { return port_length_; }

 private:
  struct State {
    Complex pressure;   // at 1 m
    Complex cone;       // volume velocities
    Complex port;
    Complex radiator;
    Complex impedance;  // electrical
  };
  State state(double w, Network::Solution& s) const;

  Design design_;
  DriverConstants driver_{};
  double volts_ = default_volts;
  double re_ = 0, le_ = 0;    // ohms, henries
  double source_ = 0;         // pressure source per volt
  std::optional<double> port_area_;   // m2, all ports
  std::optional<double> fb_, radiator_fs_, port_length_;
  double radiator_area_ = 0;          // m2
  Wiring wiring_;
};

}  // namespace vela::analysis
