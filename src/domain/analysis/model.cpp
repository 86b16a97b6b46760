/*
 * Turns a design into a solved loudspeaker model. The constructor checks the input, derives the
 * driver's acoustic constants and the box elements in SI units, and has wire() build the network
 * once. After that state() solves the network at one frequency, and spl, impedance and row convert
 * its result into decibels, ohms, millimetres and the like. The const methods keep their working
 * data in a local Solution, so the model is not changed by a query.
 */
#include "domain/analysis/model.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vela::analysis {

namespace {

constexpr double pi = std::numbers::pi;
constexpr double stiffness_of_air = air_density * speed_of_sound * speed_of_sound;  // rho c^2
// The relative step of the frequency for the group delay's derivative.
constexpr double delay_step = 1e-4;

// Litres become cubic metres, and volume over rho c^2 gives the acoustic compliance.
double compliance_of(double litres) { return litres / 1000 / stiffness_of_air; }

// A chamber: its air's compliance with the leakage and absorption losses
// Q / (w C) in parallel.
std::vector<Element> chamber(double c, const Box& b) {
  // The parts are returned unjoined, so that wire() can add a port or radiator before putting them
  // in parallel.
  std::vector<Element> parts{Element{.compliance = c}};
  if (b.ql) parts.push_back(Element{.falling = *b.ql / c});
  if (b.qa) parts.push_back(Element{.falling = *b.qa / c});
  return parts;
}

std::string names_of(const std::vector<Value>& values) {
  std::string text;
  for (Value v : values) text += (text.empty() ? "" : ", ") + std::string(value_name(v));
  return text;
}

// An absent value passes. The comparison is negated so that a NaN, which fails every comparison,
// is rejected too.
void positive(const std::optional<double>& v, const char* what) {
  if (v && !(*v > 0)) throw DesignError(std::string(what) + " must be above 0");
}
void not_negative(const std::optional<double>& v, const char* what) {
  if (v && !(*v >= 0)) throw DesignError(std::string(what) + " must not be below 0");
}

}  // namespace

// The steps depend on their order: ranges first, then the derived Qs, then the list of missing
// values. Everything after that list dereferences the required optionals without testing them.
Model::Model(const Design& design) : design_(design) {
  const Driver& d = design_.driver;
  const Box& b = design_.box;
  for (auto [v, what] : {std::pair{d.fs, "Fs"}, {d.qes, "Qes"}, {d.qms, "Qms"}, {d.qts, "Qts"}, {d.vas, "Vas"},
                         {d.sd, "Sd"}, {d.re, "Re"}, {d.xmax, "Xmax"}, {d.pe, "Pe"}, {b.vb, "Vb"}, {b.vf, "Vf"},
                         {b.ql, "Ql"}, {b.qa, "Qa"}, {b.port.fb, "Fb"}, {b.port.diameter, "the port diameter"},
                         {b.port.length, "the port length"}, {b.port.qp, "Qp"}, {b.radiator.sd, "the radiator's Sd"},
                         {b.radiator.mmd, "the radiator's Mmd"}, {b.radiator.cms, "the radiator's Cms"},
                         {b.radiator.xmax, "the radiator's Xmax"}, {design_.drive.volts, "the voltage"},
                         {design_.drive.watts, "the power"}})
    positive(v, what);
  not_negative(d.le, "Le");
  not_negative(b.radiator.madd, "the radiator's Madd");
  not_negative(b.radiator.rms, "the radiator's Rms");
  if (b.port.count < 1) throw DesignError("the port count must be 1 or more");

  // The two Qs: given, or one of them from Qts.
  std::optional<double> qes = d.qes, qms = d.qms;
  // This solves Qts = Qes Qms / (Qes + Qms) for the missing Q: Qts 0.4 with Qes 0.5 gives Qms =
  // 0.2 / 0.1 = 2. Qts at or above the given Q would make the divisor zero or negative.
  if (d.qts && qes && !qms) {
    if (*d.qts >= *qes) throw DesignError("Qts must be below Qes");
    qms = *d.qts * *qes / (*qes - *d.qts);
  } else if (d.qts && qms && !qes) {
    if (*d.qts >= *qms) throw DesignError("Qts must be below Qms");
    qes = *d.qts * *qms / (*qms - *d.qts);
  }

  // Missing values are gathered first, so that one error names them all.
  std::vector<Value> missing;
  auto need = [&](bool have, Value v) {
    if (!have) missing.push_back(v);
  };
  need(d.fs.has_value(), Value::fs);
  need(qes.has_value(), Value::qes);
  need(qms.has_value(), Value::qms);
  need(d.vas.has_value(), Value::vas);
  need(d.re.has_value(), Value::re);
  need(b.vb.has_value(), Value::vb);
  const bool ported = b.type == BoxType::vented || b.type == BoxType::bandpass;
  if (b.type == BoxType::bandpass) need(b.vf.has_value(), Value::vf);
  if (ported) {
    need(b.port.fb || b.port.length, Value::tuning);
    // A port tuned by Fb can do without a diameter; only its length and air velocity then stay
    // unknown.
    if (b.port.length) need(b.port.diameter.has_value(), Value::port_diameter);
  }
  if (b.type == BoxType::radiator) {
    need(b.radiator.sd.has_value(), Value::radiator_sd);
    need(b.radiator.mmd.has_value(), Value::radiator_mass);
    need(b.radiator.cms.has_value(), Value::radiator_cms);
  }
  if (!missing.empty()) throw DesignError("the design lacks " + names_of(missing), missing);
  if (b.port.fb && b.port.length) throw DesignError("the port is tuned by Fb or by its length, not both");

  // The driver.
  const double ws = 2 * pi * *d.fs;
  DriverConstants& k = driver_;
  k.qes = *qes;
  k.qms = *qms;
  // Qts is computed afresh from the two Qs, so when all three are given the entered Qts has no
  // effect.
  k.qts = k.qes * k.qms / (k.qes + k.qms);
  // Acoustic constants follow from Vas, Fs and the Qs alone: the mass is the one that resonates
  // with the compliance at ws, and each resistance is ws times that mass over its Q. No cone area
  // is needed.
  k.cas = compliance_of(*d.vas);
  k.mas = 1 / (ws * ws * k.cas);
  k.ras = ws * k.mas / k.qms;
  k.rae = ws * k.mas / k.qes;
  // Volume flow is velocity times area, so a mass or resistance takes a factor Sd squared and a
  // compliance is divided by it. Without Sd these mechanical values are not set.
  if (d.sd) {
    const double sd2 = *d.sd * *d.sd;
    k.cms = k.cas / sd2;
    k.mms = k.mas * sd2;
    k.rms = k.ras * sd2;
    k.bl = std::sqrt(ws * *k.mms * *d.re / k.qes);
  }
  re_ = *d.re;
  // Le is entered in millihenries.
  le_ = d.le.value_or(0) / 1000;
  // A given power takes precedence over a given voltage and is referred to Re: 1 W into 6.25 ohm
  // is 2.5 V.
  volts_ = design_.drive.watts ? std::sqrt(*design_.drive.watts * re_) : design_.drive.volts.value_or(default_volts);
  // Since rae equals Bl^2 / (Sd^2 Re), this root gives the source factor even when Sd is unknown.
  source_ = std::sqrt(k.rae / re_);  // Bl / (Sd Re)

  // The box.
  BoxElements e;
  // The electrical damping is part of the cone's resistance here; state() has to take it out again
  // for the electrical impedance.
  e.cone = Element{.r = k.rae + k.ras, .mass = k.mas, .compliance = k.cas};
  const double cab = compliance_of(*b.vb);
  e.chamber = chamber(cab, b);
  if (ported) {
    // The port of a bandpass box works on the front chamber, so Vf sets its tuning instead of Vb.
    const double vented_c = b.type == BoxType::bandpass ? compliance_of(*b.vf) : cab;
    if (b.type == BoxType::bandpass) e.front = chamber(vented_c, b);
    if (b.port.diameter) {
      const double d_m = *b.port.diameter / 1000;
      // The diameter is in millimetres, and the area is that of all the ports together.
      port_area_ = b.port.count * pi * d_m * d_m / 4;
    }
    double map;
    if (b.port.length) {
      // Air mass is density times effective length over area. The length is in centimetres, and
      // the end correction adds a multiple of the diameter.
      map = air_density * (*b.port.length / 100 + port_end_correction * *b.port.diameter / 1000) / *port_area_;
      fb_ = 1 / (2 * pi * std::sqrt(map * vented_c));
      port_length_ = b.port.length;
    } else {
      const double wb = 2 * pi * *b.port.fb;
      map = 1 / (wb * wb * vented_c);
      fb_ = b.port.fb;
      // The same formula solved for the length, in centimetres; it needs the area and so a
      // diameter.
      if (port_area_)
        port_length_ = (map * *port_area_ / air_density - port_end_correction * *b.port.diameter / 1000) * 100;
    }
    // The loss is a resistance of w map / Qp, growing with frequency, and 0 if no Qp is given.
    e.port = Element{.rising = b.port.qp ? map / *b.port.qp : 0, .mass = map};
  }
  if (b.type == BoxType::radiator) {
    const Radiator& r = b.radiator;
    radiator_area_ = *r.sd;
    const double s2 = radiator_area_ * radiator_area_;
    // Grams become kilograms here, and millimetres per newton become metres per newton on the next
    // line.
    const double map = (*r.mmd + r.madd.value_or(0)) / 1000 / s2;
    const double cap = *r.cms / 1000 * s2;
    e.radiator = Element{.r = r.rms.value_or(0) / s2, .mass = map, .compliance = cap};
    // The box air and the radiator's suspension act as two springs on one mass. With equal
    // compliances the effective one is half, which puts fb at 1.41 times the radiator's own
    // resonance.
    fb_ = 1 / (2 * pi * std::sqrt(map * cab * cap / (cab + cap)));
    radiator_fs_ = 1 / (2 * pi * std::sqrt(map * cap));
  }
  wiring_ = wire(b.type, e);
}

// Solves at the angular frequency w and leaves the node results in s. The caller may pass the same
// s again, because the returned State holds its own copies.
Model::State Model::state(double w, Network::Solution& s) const {
  wiring_.network.solve(w, source_ * volts_, s);
  State st;
  Complex radiated(0);
  for (auto [part, sign] : wiring_.radiating) radiated += sign * s.flow[static_cast<std::size_t>(part)];
  // The pressure at 1 m from a source radiating into half space, hence 2 pi and not 4 pi.
  st.pressure = air_density * Complex(0, w) * radiated / (2 * pi);
  st.cone = s.flow[static_cast<std::size_t>(wiring_.cone)];
  if (wiring_.port >= 0) st.port = s.flow[static_cast<std::size_t>(wiring_.port)];
  if (wiring_.radiator >= 0) st.radiator = s.flow[static_cast<std::size_t>(wiring_.radiator)];
  // The cone's branch less the electrical damping, with the box behind it,
  // seen from the voice coil.
  st.impedance = Complex(re_, w * le_);
  // The last node is the whole network. Taking rae off its impedance leaves the moving parts and
  // the box, and rae Re over that is the motional impedance. An open network does not move and
  // adds nothing.
  if (!s.open.back()) st.impedance += driver_.rae * re_ / (s.impedance.back() - driver_.rae);
  return st;
}

double Model::spl(double hz) const {
  Network::Solution s;
  return 20 * std::log10(std::abs(state(2 * pi * hz, s).pressure) / reference_pressure);
}

Complex Model::impedance(double hz) const {
  Network::Solution s;
  return state(2 * pi * hz, s).impedance;
}

Row Model::row(double hz) const {
  Row r;
  Network::Solution s;
  const double w = 2 * pi * hz;
  const State st = state(w, s);
  // Values that are not finite are left out of the row, such as the level of a zero pressure.
  auto put = [&r](Quantity q, double v) {
    if (std::isfinite(v)) at(r, q) = v;
  };
  put(Quantity::hz, hz);
  const double p = std::abs(st.pressure);
  put(Quantity::spl, 20 * std::log10(p / reference_pressure));
  if (p > 0) put(Quantity::phase, std::arg(st.pressure) * 180 / pi);
  // The phase of the quotient is the phase difference between two close frequencies, so a wrap at
  // 180 degrees between them does no harm. These calls overwrite s, but st was taken before.
  const Complex above = state(w * (1 + delay_step), s).pressure;
  const Complex below = state(w * (1 - delay_step), s).pressure;
  put(Quantity::group_delay, -std::arg(above / below) / (2 * delay_step * w) * 1000);
  put(Quantity::impedance, std::abs(st.impedance));
  put(Quantity::impedance_phase, std::arg(st.impedance) * 180 / pi);

  const Driver& d = design_.driver;
  std::optional<double> excursion, radiator_excursion;  // mm
  // Flow over w and area gives the displacement; the root of 2 turns RMS into peak.
  if (d.sd) put(Quantity::excursion, *(excursion = std::sqrt(2.0) * std::abs(st.cone) / (w * *d.sd) * 1000));
  if (port_area_) put(Quantity::port_velocity, std::sqrt(2.0) * std::abs(st.port) / *port_area_);
  if (type() == BoxType::radiator)
    put(Quantity::radiator_excursion,
        *(radiator_excursion = std::sqrt(2.0) * std::abs(st.radiator) / (w * radiator_area_) * 1000));

  // The most the driver takes: the voltage at which the cone (or the
  // radiator) reaches its Xmax, or the one that puts Pe into Re.
  if (excursion && d.xmax && d.pe) {
    // Excursion grows in proportion to voltage: at 2 V and 0.5 mm, an Xmax of 5 mm is reached at
    // 20 V. The smallest of the limits counts.
    double limit = std::sqrt(*d.pe * re_);
    if (*excursion > 0) limit = std::min(limit, volts_ * *d.xmax / *excursion);
    const std::optional<double>& rx = design_.box.radiator.xmax;
    if (radiator_excursion && rx && *radiator_excursion > 0)
      limit = std::min(limit, volts_ * *rx / *radiator_excursion);
    put(Quantity::max_power, limit * limit / re_);
    // Pressure scales with voltage as well, so p is raised by limit / volts_ without solving
    // again.
    if (p > 0) put(Quantity::max_spl, 20 * std::log10(p * limit / volts_ / reference_pressure));
  }
  return r;
}

bool Model::applies(Quantity q) const {
  switch (q) {
    case Quantity::port_velocity:
      return type() == BoxType::vented || type() == BoxType::bandpass;
    case Quantity::radiator_excursion:
      return type() == BoxType::radiator;
    default:
      return true;
  }
}

// An empty list is also returned for a quantity that does not apply to the box, so callers must
// ask applies() as well.
std::vector<Value> Model::lacking(Quantity q) const {
  const Driver& d = design_.driver;
  std::vector<Value> missing;
  if (!applies(q)) return missing;
  switch (q) {
    case Quantity::excursion:
      if (!d.sd) missing.push_back(Value::sd);
      break;
    case Quantity::port_velocity:
      if (!port_area_) missing.push_back(Value::port_diameter);
      break;
    case Quantity::max_spl:
    case Quantity::max_power:
      if (!d.sd) missing.push_back(Value::sd);
      if (!d.xmax) missing.push_back(Value::xmax);
      if (!d.pe) missing.push_back(Value::pe);
      break;
    default:
      break;
  }
  return missing;
}

std::optional<double> Model::passband_spl() const {
  if (type() == BoxType::bandpass) return std::nullopt;
  // Far above resonance the cone's mass alone holds back the source.
  const double p = air_density * source_ * volts_ / (2 * pi * driver_.mas);
  return 20 * std::log10(p / reference_pressure);
}

}  // namespace vela::analysis
