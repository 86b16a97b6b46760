#pragma once
// The box search's fit table: ideal (Qts, Fs, Vas) triples over a range of
// Qts for a wanted box volume, cut-off and alignment, each widened by the
// parameter variance, and the test whether a model falls inside a row.
#include <array>
#include <optional>
#include <string_view>

namespace vela::driver_files {

// The three alignments by their typed codes.
enum class Alignment { sealed_b2, vented_b4, vented_b6 };

// "2", "4" or "6" exactly; anything else is no alignment.
std::optional<Alignment> alignment_of(std::string_view code);
std::string_view alignment_code(Alignment a);
// "Sealed, B2", "Vented, B4", "Vented, B6".
std::string_view alignment_name(Alignment a);

struct SystemSpecification {
  float box_volume = 0;      // litres
  float cutoff_f3 = 0;       // hertz
  std::optional<Alignment> alignment;
  float variance_percent = 0;
};

struct Bounds {
  float ideal = 0, lower = 0, upper = 0;
  bool holds(float x) const { return lower <= x && x <= upper; }
};

struct FitRow {
  Bounds qts, fs, vas;
};

inline constexpr int fit_rows = 81;
// Rows tested for a vented alignment: q up to 0.60.
inline constexpr int vented_rows = 51;

struct FitTable {
  std::array<FitRow, fit_rows> rows{};
  int rows_tested = fit_rows;

  // The row (1 up) at which a model with these values first fits, or 0.
  int fit_row(float fs, float qts, float vas) const;
  bool fits(float fs, float qts, float vas) const { return fit_row(fs, qts, vas) != 0; }
};

// All 81 rows for the alignment of the criteria (which must be set).
FitTable compute_fit_table(const SystemSpecification& spec);

}  // namespace vela::driver_files
