#include "driver_files/search_fit_table.h"

#include <cmath>

namespace vela::driver_files {

namespace {

struct AlignmentInfo {
  Alignment alignment;
  std::string_view code;
  std::string_view name;
  int rows_tested;
};

constexpr std::array<AlignmentInfo, 3> alignments = {{
    {Alignment::sealed_b2, "2", "Sealed, B2", fit_rows},
    {Alignment::vented_b4, "4", "Vented, B4", vented_rows},
    {Alignment::vented_b6, "6", "Vented, B6", vented_rows},
}};

const AlignmentInfo& info(Alignment a) {
  for (const AlignmentInfo& i : alignments)
    if (i.alignment == a) return i;
  return alignments[0];
}

// The ideal Fs and Vas of row q, in single precision as the table is kept.
struct Ideal {
  float fs, vas;
};

Ideal ideal_for(Alignment a, float q, float f3, float vb) {
  switch (a) {
    case Alignment::vented_b4:
      return {f3 / std::pow(q, -1.4f) * 3.571429f, vb / (std::pow(q, 3.3f) * 20.0f)};
    case Alignment::vented_b6:
      return {q * f3 * 3.333333f, vb / (q * q) * 0.2439024f};
    case Alignment::sealed_b2:
      break;
  }
  float r = 1.111111f / q;
  return {q * f3 * 1.14482f, (r * r - 1.0f) * vb};
}

// `fraction` is the variance as a fraction, taken once for the whole table:
// at 100 % it is exactly 1, so that every lower bound is exactly 0 and a
// model with missing values can fit.
Bounds widened(float x, float fraction) {
  float spread = x * fraction;
  return {x, x - spread, x + spread};
}

}  // namespace

std::optional<Alignment> alignment_of(std::string_view code) {
  for (const AlignmentInfo& i : alignments)
    if (i.code == code) return i.alignment;
  return std::nullopt;
}

std::string_view alignment_code(Alignment a) { return info(a).code; }
std::string_view alignment_name(Alignment a) { return info(a).name; }

int FitTable::fit_row(float fs, float qts, float vas) const {
  for (int i = 0; i < rows_tested; ++i) {
    const FitRow& row = rows[static_cast<std::size_t>(i)];
    if (row.fs.holds(fs) && row.qts.holds(qts) && row.vas.holds(vas)) return i + 1;
  }
  return 0;
}

FitTable compute_fit_table(const SystemSpecification& spec) {
  Alignment a = spec.alignment.value_or(Alignment::sealed_b2);
  FitTable table;
  table.rows_tested = info(a).rows_tested;
  const float fraction = spec.variance_percent * 0.01f;
  float q = 0.1f;  // advanced by repeated single-precision addition
  for (FitRow& row : table.rows) {
    Ideal ideal = ideal_for(a, q, spec.cutoff_f3, spec.box_volume);
    row.qts = widened(q, fraction);
    row.fs = widened(ideal.fs, fraction);
    row.vas = widened(ideal.vas, fraction);
    q += 0.01f;
  }
  return table;
}

}  // namespace vela::driver_files
