#pragma once
// The quantities the model gives at each frequency, in the order of the
// table's columns, with their column names, curve names and units.
#include <array>
#include <optional>
#include <string_view>

namespace vela::analysis {

enum class Quantity {
  hz, spl, phase, group_delay, excursion, port_velocity, radiator_excursion, impedance, impedance_phase,
  max_spl, max_power,
};
inline constexpr int quantity_count = 11;

struct QuantityInfo {
  std::string_view column;  // "spl_db"
  std::string_view curve;   // "spl"
  std::string_view title;   // "SPL at 1 m"
  std::string_view unit;    // "dB"
};
const QuantityInfo& info(Quantity q);
// The quantity of a curve name, nothing for another name.
std::optional<Quantity> curve_quantity(std::string_view curve);

// One row: every quantity, nullopt where the box type has no such value or
// the design lacks a value it needs.
using Row = std::array<std::optional<double>, quantity_count>;
inline std::optional<double>& at(Row& r, Quantity q) { return r[static_cast<std::size_t>(q)]; }
inline const std::optional<double>& at(const Row& r, Quantity q) { return r[static_cast<std::size_t>(q)]; }

}  // namespace vela::analysis
