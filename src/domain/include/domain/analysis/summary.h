#pragma once
// The figures of a design over a frequency range: its cut-offs, tuning,
// peaks of excursion and port air speed, and the minimum and the peaks of
// its impedance.
#include <optional>
#include <string>
#include <vector>

#include "domain/analysis/model.h"

namespace vela::analysis {

struct Figure {
  std::string name;  // "f3_hz"
  std::optional<double> value;
};

// The lowest frequency from which the level is no longer `db` or more below
// the passband level: the highest frequency below which it stays under that
// level by db. Searched from 1 Hz to 100 kHz; none for a bandpass box or
// when the level is not that low at 1 Hz.
std::optional<double> cut_off(const Model& m, double db);

// Every figure, in a fixed order, the impedance peaks last (as many as lie
// between `from` and `to`, in rising frequency); a figure the design lacks
// or its box type has not is there without a value.
std::vector<Figure> summary(const Model& m, double from, double to);

// n frequencies from `from` to `to`, equally spaced on a logarithmic axis
// (the first and the last exactly those).
std::vector<double> log_spaced(double from, double to, int n);

}  // namespace vela::analysis
