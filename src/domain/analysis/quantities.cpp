/*
 * Gives quantities and design values their names for output and messages, and finds a quantity by
 * its curve name. Both tables are indexed directly by enumeration value, so their order has to
 * follow the enumerations.
 */
#include "domain/analysis/quantities.h"

#include "domain/analysis/design.h"

namespace vela::analysis {

namespace {

// The fields are read by position. The frequency has no curve name because it is the axis.
constexpr std::array<QuantityInfo, quantity_count> infos = {{
    {"hz", "", "Frequency", "Hz"},
    {"spl_db", "spl", "SPL at 1 m", "dB"},
    {"phase_deg", "phase", "Phase", "degrees"},
    {"group_delay_ms", "group_delay", "Group delay", "ms"},
    {"excursion_mm", "excursion", "Peak cone excursion", "mm"},
    {"port_velocity_ms", "port_velocity", "Peak port air velocity", "m/s"},
    {"radiator_excursion_mm", "radiator_excursion", "Peak radiator excursion", "mm"},
    {"impedance_ohm", "impedance", "Impedance", "ohm"},
    {"impedance_deg", "impedance_phase", "Impedance phase", "degrees"},
    {"max_spl_db", "max_spl", "Maximum SPL at 1 m", "dB"},
    {"max_power_w", "max_power", "Maximum input power", "W"},
}};

// Nothing ties this table's length to Value: an enumerator added without a name here would index
// past its end.
constexpr std::string_view value_names[] = {
    "Fs", "Qes", "Qms", "Vas", "Sd", "Re", "Xmax", "Pe", "Vb", "Vf", "Fb or the port length", "the port diameter",
    "the radiator's Sd", "the radiator's Mmd", "the radiator's Cms",
};

}  // namespace

const QuantityInfo& info(Quantity q) { return infos[static_cast<std::size_t>(q)]; }

std::optional<Quantity> curve_quantity(std::string_view curve) {
  // Starting at 1 skips the frequency, so an empty name does not match its empty curve field.
  for (int i = 1; i < quantity_count; ++i)
    if (infos[static_cast<std::size_t>(i)].curve == curve) return static_cast<Quantity>(i);
  return std::nullopt;
}

std::string_view value_name(Value v) { return value_names[static_cast<std::size_t>(v)]; }

}  // namespace vela::analysis
