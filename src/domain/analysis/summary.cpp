/*
 * Condenses a model into named figures: cut-offs, derived constants, peaks over a range and the
 * impedance extremes. Each search first samples the curve on a logarithmic grid and then narrows
 * down between neighbouring samples, so a feature narrower than the grid spacing can be missed.
 * summary() drives the searches and keeps the figures in output order.
 */
#include "domain/analysis/summary.h"

#include <cmath>
#include <functional>

namespace vela::analysis {

namespace {

// Points per octave of the scans; the extremes found are then refined.
constexpr int scan_per_octave = 48;
// The cut-off search uses these limits; the peak searches use the caller's range.
constexpr double lowest_hz = 1, highest_hz = 100000;

std::vector<double> scan(double from, double to) {
  // One octave gives 48 steps and so 49 points. At least two are needed, because log_spaced
  // divides by n - 1.
  const int n = std::max(2, static_cast<int>(std::ceil(std::log2(to / from) * scan_per_octave)) + 1);
  return log_spaced(from, to, n);
}

// The frequency between a and b where f is largest (golden section on a
// logarithmic axis; f has one peak there).
double refine_peak(const std::function<double(double)>& f, double a, double b) {
  // With this ratio one of the two inner points can be reused after each cut, so a step costs a
  // single new evaluation of f.
  const double g = (std::sqrt(5.0) - 1) / 2;
  double lo = std::log(a), hi = std::log(b);
  double x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
  double f1 = f(std::exp(x1)), f2 = f(std::exp(x2));
  for (int i = 0; i < 60 && hi - lo > 1e-12; ++i) {
    // The peak lies right of x1 when f1 is the smaller, so the part below x1 is dropped; otherwise
    // the part above x2 goes.
    if (f1 < f2) {
      lo = x1, x1 = x2, f1 = f2;
      x2 = lo + g * (hi - lo), f2 = f(std::exp(x2));
    } else {
      hi = x2, x2 = x1, f2 = f1;
      x1 = hi - g * (hi - lo), f1 = f(std::exp(x1));
    }
  }
  return std::exp((lo + hi) / 2);
}

struct Extreme {
  double hz;
  double value;
};

// The largest value of f over the frequencies, refined between the
// neighbours of the largest point when that lies inside.
Extreme largest(const std::function<double(double)>& f, const std::vector<double>& hz) {
  std::size_t best = 0;
  std::vector<double> v(hz.size());
  for (std::size_t i = 0; i < hz.size(); ++i) {
    v[i] = f(hz[i]);
    if (v[i] > v[best]) best = i;
  }
  // A largest value at either end has no neighbour on one side to bracket it, so the sample itself
  // is returned.
  if (best == 0 || best + 1 == hz.size()) return {hz[best], v[best]};
  const double at = refine_peak(f, hz[best - 1], hz[best + 1]);
  return {at, f(at)};
}

double value_of(const Model& m, Quantity q, double hz) { return at(m.row(hz), q).value_or(NAN); }

}  // namespace

std::vector<double> log_spaced(double from, double to, int n) {
  std::vector<double> hz(static_cast<std::size_t>(n));
  // n must be 2 or more. Both ends are then set exactly, since the exponential may miss them by a
  // rounding error.
  const double step = std::log(to / from) / (n - 1);
  for (int i = 0; i < n; ++i) hz[static_cast<std::size_t>(i)] = from * std::exp(step * i);
  hz.front() = from;
  hz.back() = to;
  return hz;
}

// Finds the lowest frequency at which the response rises to db below the passband level. There is
// no result without a passband level, when the response is already that high at 1 Hz, or when it
// never gets there.
std::optional<double> cut_off(const Model& m, double db) {
  const std::optional<double> passband = m.passband_spl();
  if (!passband) return std::nullopt;
  const double level = *passband - db;
  const std::vector<double> hz = scan(lowest_hz, highest_hz);
  if (m.spl(hz.front()) >= level) return std::nullopt;
  for (std::size_t i = 1; i < hz.size(); ++i) {
    if (m.spl(hz[i]) < level) continue;
    double lo = std::log(hz[i - 1]), hi = std::log(hz[i]);
    // Halving keeps lo below the level and hi at or above it. Returning hi gives the side that has
    // reached the level.
    for (int k = 0; k < 60; ++k) {
      const double mid = (lo + hi) / 2;
      (m.spl(std::exp(mid)) < level ? lo : hi) = mid;
    }
    return std::exp(hi);
  }
  return std::nullopt;
}

std::vector<Figure> summary(const Model& m, double from, double to) {
  std::vector<Figure> figures;
  // Figures without a value are added too, so their names still appear in the list.
  auto add = [&](std::string name, std::optional<double> v) { figures.push_back({std::move(name), v}); };
  const DriverConstants& k = m.driver();
  add("f3_hz", cut_off(m, 3));
  add("f6_hz", cut_off(m, 6));
  add("f10_hz", cut_off(m, 10));
  add("passband_spl_db", m.passband_spl());
  add("fb_hz", m.fb());
  add("port_length_cm", m.port_length());
  add("radiator_resonance_hz", m.radiator_resonance());
  add("qts", k.qts);
  add("bl_tm", k.bl);
  add("mms_g", k.mms ? std::optional(*k.mms * 1000) : std::nullopt);
  add("cms_mm_per_n", k.cms ? std::optional(*k.cms * 1000) : std::nullopt);
  add("rms_kg_s", k.rms);

  const std::vector<double> hz = scan(from, to);
  // The largest value of a quantity over the range and where it lies.
  auto peak = [&](Quantity q, const std::string& name) {
    if (!m.applies(q) || !m.lacking(q).empty()) {
      add(name, std::nullopt);
      // The unit after the last underscore is replaced: peak_excursion_mm is paired with
      // peak_excursion_hz.
      add(name.substr(0, name.rfind('_')) + "_hz", std::nullopt);
      return;
    }
    const Extreme e = largest([&](double f) { return value_of(m, q, f); }, hz);
    add(name, e.value);
    add(name.substr(0, name.rfind('_')) + "_hz", e.hz);
  };
  peak(Quantity::excursion, "peak_excursion_mm");
  peak(Quantity::radiator_excursion, "peak_radiator_excursion_mm");
  peak(Quantity::port_velocity, "max_port_velocity_ms");

  auto magnitude = [&](double f) { return std::abs(m.impedance(f)); };
  // The minimum is sought as the largest negated magnitude, so the sign is turned back when it is
  // stored.
  const Extreme low = largest([&](double f) { return -magnitude(f); }, hz);
  add("impedance_min_ohm", -low.value);
  add("impedance_min_hz", low.hz);
  std::vector<double> z(hz.size());
  for (std::size_t i = 0; i < hz.size(); ++i) z[i] = magnitude(hz[i]);
  int n = 0;
  for (std::size_t i = 1; i + 1 < hz.size(); ++i) {
    // Strictly above the left sample but only level with the right one, so two equal samples at
    // the top count as one peak. The ends of the range are not tested.
    if (!(z[i] > z[i - 1] && z[i] >= z[i + 1])) continue;
    const double at = refine_peak(magnitude, hz[i - 1], hz[i + 1]);
    // Peaks are numbered from 1 in order of rising frequency.
    ++n;
    add("impedance_peak_" + std::to_string(n) + "_hz", at);
    add("impedance_peak_" + std::to_string(n) + "_ohm", magnitude(at));
  }
  return figures;
}

}  // namespace vela::analysis
